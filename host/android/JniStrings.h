#pragma once
// Text between the game (UTF-8) and Java (UTF-16). JNI's own "UTF" calls use a modified
// UTF-8 that garbles characters outside the BMP, so the conversion is done here.
#include <jni.h>

#include <string>
#include <string_view>

namespace tg::jni {

// Invalid UTF-8 sequences become U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

// A new local Java string; null text gives an empty string. Null only if the VM is out of memory.
jstring newJavaString(JNIEnv* env, const char* utf8);
// The text of a Java string ("" for null); does not release `text`.
std::string toUtf8(JNIEnv* env, jstring text);

}  // namespace tg::jni
