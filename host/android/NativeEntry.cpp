// The native entry point the host activity calls once, after loading the library and
// before the engine starts: com.quillmoor.gameengine.GameActivity#nativeInit().
#include <jni.h>

#include "engine/base/Random.h"
#include "engine/platform/Clock.h"
#include "host/android/AppFactory.h"
#include "host/android/PlatformLog.h"
#include "host/android/PluginJniHelper.h"

extern "C" JNIEXPORT void JNICALL Java_com_quillmoor_gameengine_GameActivity_nativeInit(JNIEnv* env,
                                                                                      jobject /*activity*/) {
    tg::jni::platformDebugLog("main", __func__);
    // The game's generator is seeded once, here, before the engine launches the game.
    tg::random::seed(tg::clock::now());
    createApplicationDelegate();
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) == JNI_OK) PluginJniHelper::setJavaVM(vm);
}
