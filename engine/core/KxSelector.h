// KxCallbackSelector: a method of a KxObject subclass, kept so that it can be called on such an
// object later. Two selectors of the same method compare equal (timers are unscheduled by
// selector). The name, given where the selector is made, only shows in descriptions.
// KxSelector is the kind the scheduler calls: a method taking the time in seconds.
#pragma once

#include <type_traits>

#include "platform/KxObject.h"

template <class... Args>
class KxCallbackSelector {
public:
    using Method = void (KxObject::*)(Args...);

    KxCallbackSelector() = default;
    template <class T>
        requires std::is_base_of_v<KxObject, T>
    KxCallbackSelector(void (T::*method)(Args...), const char* name = "")
        : method_(static_cast<Method>(method)), name_(name)
    {
    }

    explicit operator bool() const { return method_ != nullptr; }
    friend bool operator==(const KxCallbackSelector& a, const KxCallbackSelector& b) { return a.method_ == b.method_; }
    const char* name() const { return name_; }

    // The target must be an object of the class the method was taken from.
    void operator()(KxObject* target, Args... args) const { (target->*method_)(args...); }

private:
    Method method_ = nullptr;
    const char* name_ = "";
};

using KxSelector = KxCallbackSelector<float>;
