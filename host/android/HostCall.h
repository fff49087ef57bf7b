#pragma once
// The one way the JNI bridge calls the host: a static method of the host class, found by
// name and JNI signature, with the game's arguments converted to Java and the Java result
// converted back. A missing class or method, or a Java exception, gives the default result.
#include <jni.h>

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

#include "host/android/JniEnvironment.h"
#include "host/android/JniStrings.h"

namespace tg::jni {

inline constexpr const char* kHostClass = "com/quillmoor/gameengine/CommonFunction";

// The host class and one of its static methods, resolved for the calling thread; releases
// the class reference when it goes away. False when anything is missing (logged once).
class HostMethod {
public:
    HostMethod(const char* name, const char* signature);
    ~HostMethod();
    HostMethod(const HostMethod&) = delete;
    HostMethod& operator=(const HostMethod&) = delete;

    explicit operator bool() const { return method_ != nullptr; }
    JNIEnv* env() const { return env_; }
    jclass hostClass() const { return class_; }
    jmethodID method() const { return method_; }
    // Clears an exception the call left pending (logged once per method); true if there was one.
    bool clearException() const;

private:
    const char* name_;
    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID method_ = nullptr;
};

// The Java strings made for one call's arguments, released after the call.
class LocalStrings {
public:
    explicit LocalStrings(JNIEnv* env) : env_(env) {}
    ~LocalStrings() {
        for (size_t i = 0; i < count_; ++i) env_->DeleteLocalRef(made_[i]);
    }
    LocalStrings(const LocalStrings&) = delete;
    LocalStrings& operator=(const LocalStrings&) = delete;

    static constexpr size_t kCapacity = 8;  // no host method takes more arguments

    jstring make(const char* utf8) {
        jstring s = newJavaString(env_, utf8);
        if (s) made_[count_++] = s;
        else failed_ = true;
        return s;
    }
    // A string could not be made (the VM is out of memory and an exception is pending).
    bool failed() const { return failed_; }

private:
    JNIEnv* env_;
    std::array<jstring, kCapacity> made_{};
    size_t count_ = 0;
    bool failed_ = false;
};

inline jvalue toJava(LocalStrings& strings, const char* text) { jvalue v; v.l = strings.make(text); return v; }
inline jvalue toJava(LocalStrings& strings, const std::string& text) { return toJava(strings, text.c_str()); }
inline jvalue toJava(LocalStrings&, int number) { jvalue v; v.i = number; return v; }
inline jvalue toJava(LocalStrings&, bool flag) { jvalue v; v.z = flag ? JNI_TRUE : JNI_FALSE; return v; }
inline jvalue toJava(LocalStrings&, float number) { jvalue v; v.f = number; return v; }

// Calls the host's static method `name` with JNI `signature`. R picks the call form:
// void, bool (Z), int (I), int64_t (J) or std::string (Ljava/lang/String;).
template <class R, class... Args>
R callHost(const char* name, const char* signature, const Args&... args) {
    static_assert(std::is_void_v<R> || std::is_same_v<R, bool> || std::is_same_v<R, int> ||
                  std::is_same_v<R, int64_t> || std::is_same_v<R, std::string>);
    static_assert(sizeof...(Args) <= LocalStrings::kCapacity);
    HostMethod host(name, signature);
    if (!host) return R();
    JNIEnv* env = host.env();
    LocalStrings strings(env);
    [[maybe_unused]] const std::array<jvalue, sizeof...(Args)> values{toJava(strings, args)...};
    if (strings.failed()) {
        host.clearException();
        return R();
    }
    const jvalue* argv = values.data();
    if constexpr (std::is_void_v<R>) {
        env->CallStaticVoidMethodA(host.hostClass(), host.method(), argv);
        host.clearException();
    } else if constexpr (std::is_same_v<R, bool>) {
        const jboolean result = env->CallStaticBooleanMethodA(host.hostClass(), host.method(), argv);
        return !host.clearException() && result != JNI_FALSE;
    } else if constexpr (std::is_same_v<R, int>) {
        const jint result = env->CallStaticIntMethodA(host.hostClass(), host.method(), argv);
        return host.clearException() ? 0 : static_cast<int>(result);
    } else if constexpr (std::is_same_v<R, int64_t>) {
        const jlong result = env->CallStaticLongMethodA(host.hostClass(), host.method(), argv);
        return host.clearException() ? 0 : static_cast<int64_t>(result);
    } else {
        auto result = static_cast<jstring>(env->CallStaticObjectMethodA(host.hostClass(), host.method(), argv));
        if (host.clearException()) return {};
        std::string text = toUtf8(env, result);
        if (result) env->DeleteLocalRef(result);
        return text;
    }
}

}  // namespace tg::jni
