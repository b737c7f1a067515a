// KxSelector: a callback method of a KxObject subclass taking the time in seconds, wrapped so
// that two selectors of the same method compare equal (timers are unscheduled by selector).
#pragma once

#include <type_traits>

#include "platform/KxObject.h"

class KxSelector {
public:
    using Method = void (KxObject::*)(float);

    KxSelector() = default;
    template <class T>
        requires std::is_base_of_v<KxObject, T>
    KxSelector(void (T::*method)(float)) : method_(static_cast<Method>(method))
    {
    }

    explicit operator bool() const { return method_ != nullptr; }
    friend bool operator==(const KxSelector&, const KxSelector&) = default;

    // The target must be an object of the class the method was taken from.
    void operator()(KxObject* target, float dt) const { (target->*method_)(dt); }

private:
    Method method_ = nullptr;
};
