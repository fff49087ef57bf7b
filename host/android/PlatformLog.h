#pragma once
// The device's own log (logcat on Android; the engine log elsewhere).
namespace tg::jni {

void platformDebugLog(const char* tag, const char* text);

}  // namespace tg::jni
