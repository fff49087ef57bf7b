// The library's load hook: remember the VM and put the JNI bridge in place before any
// game code asks for it.
#include <jni.h>

#include <memory>

#include "host/android/JniCommonFunction.h"
#include "host/android/JniEnvironment.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    tg::jni::setJavaVM(vm);
    CommonFunction::install(std::make_unique<JniCommonFunction>());
    return JNI_VERSION_1_6;
}
