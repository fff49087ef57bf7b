#pragma once
// Intrusive reference counting: a Ref starts at count 1 and is owned by the RefPtr that
// adopts it. A parent node holds its children through RefPtr; plain pointers are
// back-pointers into a tree that outlives them.
#include <cassert>
#include <cstdint>
#include <utility>

namespace tg {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }
    void release() {
        assert(refCount_ > 0 && "release() on a dead Ref: a plain pointer outlived its owner");
        if (--refCount_ == 0) delete this;
    }
    uint32_t referenceCount() const { return refCount_; }

private:
    uint32_t refCount_ = 1;
};

// Shared owner of a Ref. `adopt` takes the initial count of a freshly new'd object.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Shares ownership of an object someone else already owns.
    explicit RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : p_(o.get()) { if (p_) p_->retain(); }
    template <class U>
    RefPtr(RefPtr<U>&& o) noexcept : p_(o.leak()) {}
    ~RefPtr() { if (p_) p_->release(); }

    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    // Takes over the count of 1 that a new object starts with.
    static RefPtr adopt(T* p) { RefPtr r; r.p_ = p; return r; }

    T* get() const { return p_; }
    T* operator->() const { assert(p_ && "dereferencing a null RefPtr"); return p_; }
    T& operator*() const { assert(p_ && "dereferencing a null RefPtr"); return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Gives up ownership without releasing; used by converting moves.
    T* leak() { return std::exchange(p_, nullptr); }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.p_ == b.p_; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.p_ == b; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.p_ == nullptr; }

private:
    T* p_ = nullptr;
};

// new T(args...) owned by a RefPtr.
template <class T, class... Args>
RefPtr<T> makeRef(Args&&... args) {
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

// The engine's create() idiom: construct, run init(args...), null when init fails.
template <class T, class... Args>
RefPtr<T> createWithInit(Args&&... args) {
    auto obj = RefPtr<T>::adopt(new T());
    if (!obj->init(std::forward<Args>(args)...)) return nullptr;
    return obj;
}

}  // namespace tg
