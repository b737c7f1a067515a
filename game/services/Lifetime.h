// Lifetime: a token an object holds so that callbacks it hands out (service answers, posted
// work) do nothing once the object has ended. guard(f) wraps f; the wrapper may outlive the
// object and be called any number of times.
#pragma once

#include <memory>
#include <utility>

class Lifetime {
public:
    template <class F>
    auto guard(F function) const
    {
        return [alive = std::weak_ptr<const int>(token_), function = std::move(function)](auto&&... args) {
            if (!alive.expired())
                function(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};
