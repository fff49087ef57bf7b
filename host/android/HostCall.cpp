/*
 * Looks up the host class and method for one call and turns each failure into a null method plus a
 * single warning. The call template tests for that null before calling and asks for pending
 * exceptions to be cleared afterwards.
 */
#include "host/android/HostCall.h"

#include <mutex>
#include <set>
#include <string>

#include "engine/base/Log.h"

namespace tg::jni {
namespace {
// An older host may lack a method the game calls every frame; say so once, not every frame.
void warnOnce(const std::string& what) {
    static std::mutex mutex;
    static std::set<std::string> warned;
    // The set is shared by all threads that call the host.
    std::lock_guard lock(mutex);
    if (warned.insert(what).second) tg::log::warn("jni: %s", what.c_str());
}
}  // namespace

HostMethod::HostMethod(const char* name, const char* signature) : name_(name) {
    env_ = currentEnv();
    if (!env_) {
        warnOnce("no Java VM; host calls return defaults");
        return;
    }
    class_ = env_->FindClass(kHostClass);
    if (!class_) {
        // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        env_->ExceptionClear();
        warnOnce(std::string("host class ") + kHostClass + " not found");
        return;
    }
    method_ = env_->GetStaticMethodID(class_, name, signature);
    if (!method_) {
        env_->ExceptionClear();
        warnOnce(std::string("host method ") + name + signature + " not found");
    }
}

HostMethod::~HostMethod() {
    // Frees the reference now, since a long-running native thread may not return to Java to have
    // it freed.
    if (class_) env_->DeleteLocalRef(class_);
}

bool HostMethod::clearException() const {
    if (!env_->ExceptionCheck()) return false;
    env_->ExceptionClear();
    warnOnce(std::string("host method ") + name_ + " threw; using the default result");
    return true;
}

}  // namespace tg::jni
