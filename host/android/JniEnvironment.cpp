/*
 * Hands out the calling thread's JNI environment, using one VM pointer shared by the whole
 * library. currentEnv() asks the VM first and attaches the thread only if it is detached, leaving
 * a thread-local note that makes the thread detach as it ends. setJavaVM() has to come first:
 * until then currentEnv() returns null.
 */
#include "host/android/JniEnvironment.h"

#include <atomic>

#include "engine/base/Log.h"

namespace tg::jni {
namespace {
std::atomic<JavaVM*> g_vm{nullptr};

// Detaches a thread that this library attached, when that thread ends.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

jint attachThread(JavaVM* vm, JNIEnv** env) {
#ifdef __ANDROID__
    return vm->AttachCurrentThread(env, nullptr);  // Android's header takes JNIEnv**
#else
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
#endif
}
}  // namespace

void setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* javaVM() { return g_vm.load(); }

JNIEnv* currentEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    // Attaching can only help a detached thread; any other state is logged and gives null.
    if (state != JNI_EDETACHED) {
        tg::log::error("jni: GetEnv failed (%d)", static_cast<int>(state));
        return nullptr;
    }
    JNIEnv* attached = nullptr;
    if (attachThread(vm, &attached) != JNI_OK) {
        tg::log::error("jni: cannot attach the thread to the Java VM");
        return nullptr;
    }
    // Set on this path alone, so a thread that was already attached elsewhere is not detached from
    // here.
    t_attached.vm = vm;
    return attached;
}

}  // namespace tg::jni
