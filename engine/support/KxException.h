// KxException: the engine's named exception, raised by a few classes on misuse that ends the
// program (nothing catches it): a name saying who raised it and a fixed reason.
#pragma once

#include <stdexcept>
#include <string>

class KxException : public std::runtime_error {
public:
    KxException(std::string name, std::string reason)
        : std::runtime_error(name + ": " + reason), name_(std::move(name)), reason_(std::move(reason))
    {
    }

    const std::string& name() const { return name_; }
    const std::string& reason() const { return reason_; }

private:
    std::string name_;
    std::string reason_;
};
