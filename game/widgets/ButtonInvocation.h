// What a button's click runs: a method of a target object with up to two object arguments,
// fixed when the button is made. The target is not kept alive (it is the screen that owns the
// button); the arguments are. An argument that was not given reaches the method as null.
//
//     ButtonInvocation(this, &OptionsLayer::back)
//     ButtonInvocation(this, &PackLayer::openPack, packNumber)
#pragma once

#include <functional>
#include <type_traits>

#include "platform/KxObject.h"
#include "platform/KxRef.h"

// A method of a KxObject subclass taking no, one or two object arguments.
class ButtonSelector {
public:
    using Call = std::function<void(KxObject* target, KxObject* arg1, KxObject* arg2)>;

    ButtonSelector() = default;
    ButtonSelector(std::nullptr_t) {}
    template <class U>
        requires std::is_base_of_v<KxObject, U>
    ButtonSelector(void (U::*method)())
    {
        if (method)
            call_ = [method](KxObject* target, KxObject*, KxObject*) { (static_cast<U*>(target)->*method)(); };
    }
    template <class U>
        requires std::is_base_of_v<KxObject, U>
    ButtonSelector(void (U::*method)(KxObject*))
    {
        if (method)
            call_ = [method](KxObject* target, KxObject* arg1, KxObject*) {
                (static_cast<U*>(target)->*method)(arg1);
            };
    }
    template <class U>
        requires std::is_base_of_v<KxObject, U>
    ButtonSelector(void (U::*method)(KxObject*, KxObject*))
    {
        if (method)
            call_ = [method](KxObject* target, KxObject* arg1, KxObject* arg2) {
                (static_cast<U*>(target)->*method)(arg1, arg2);
            };
    }

    explicit operator bool() const { return bool(call_); }
    // The target must be an object of the class the method was taken from.
    void operator()(KxObject* target, KxObject* arg1, KxObject* arg2) const { call_(target, arg1, arg2); }

private:
    Call call_;
};

class ButtonInvocation {
public:
    ButtonInvocation() = default;
    // Empty unless both the target and the method are given.
    ButtonInvocation(KxObject* target, ButtonSelector selector, KxObject* arg1 = nullptr, KxObject* arg2 = nullptr)
    {
        if (target && selector) {
            target_ = target;
            selector_ = std::move(selector);
            arg1_ = arg1;
            arg2_ = arg2;
        }
    }

    explicit operator bool() const { return target_ != nullptr; }
    KxObject* target() const { return target_; }
    void invoke() const
    {
        if (target_)
            selector_(target_, arg1_.get(), arg2_.get());
    }

private:
    KxObject* target_ = nullptr;
    ButtonSelector selector_;
    KxRef<KxObject> arg1_;
    KxRef<KxObject> arg2_;
};
