// KxRef<T>: the owning pointer of a KxObject. Copying retains, destruction releases.
// kxMake<T>(...) makes a new object and hands its first reference to the KxRef.
#pragma once

#include <cstddef>
#include <utility>

template <class T>
class KxRef {
public:
    KxRef() = default;
    KxRef(std::nullptr_t) {}
    // Retains: the pointer stays owned by whoever else holds it too.
    KxRef(T* p) : p_(p) { if (p_) p_->retain(); }
    KxRef(const KxRef& o) : KxRef(o.p_) {}
    KxRef(KxRef&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    KxRef(const KxRef<U>& o) : KxRef(static_cast<T*>(o.get())) {}
    template <class U>
    KxRef(KxRef<U>&& o) noexcept : p_(static_cast<T*>(o.detach())) {}
    ~KxRef() { if (p_) p_->release(); }

    KxRef& operator=(KxRef o) noexcept { std::swap(p_, o.p_); return *this; }

    // Takes over a reference the caller already owns (a fresh object's first one).
    static KxRef adopt(T* p) { KxRef r; r.p_ = p; return r; }
    // Gives up ownership without releasing.
    T* detach() { return std::exchange(p_, nullptr); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

private:
    T* p_ = nullptr;
};

template <class T, class... Args>
KxRef<T> kxMake(Args&&... args)
{
    return KxRef<T>::adopt(new T(std::forward<Args>(args)...));
}

// Downcast that yields null when the object is not a T (the platform's isKindOfClass:).
template <class T, class U>
T* kxCast(U* p)
{
    return dynamic_cast<T*>(p);
}
