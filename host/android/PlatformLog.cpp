/*
 * Writes one debug message whose text is never read as a format string: __android_log_write takes
 * none, and the engine log gets it through %s.
 */
#include "host/android/PlatformLog.h"

#ifdef __ANDROID__
#include <android/log.h>
#else
#include "engine/base/Log.h"
#endif

namespace tg::jni {

void platformDebugLog(const char* tag, const char* text) {
#ifdef __ANDROID__
    __android_log_write(ANDROID_LOG_DEBUG, tag, text);
#else
    tg::log::debug("%s: %s", tag, text);
#endif
}

}  // namespace tg::jni
