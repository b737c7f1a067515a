// ServiceResponder: the script a service stand-in follows. By default every call succeeds; a
// test (or a tool) scripts failures for the next uses of a named call, in order. The responder
// also records every call made, with its argument, so that tests can check what the game asked
// of the service.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ServiceError.h"

class ServiceResponder {
public:
    // The next `times` uses of the call fail with the error.
    void failNext(const std::string& call, const ServiceError& error, int times = 1);
    // Records the call and gives its scripted answer: an error, or none for success.
    std::optional<ServiceError> answer(const std::string& call, const std::string& argument = {});

    // "call" or "call argument", oldest first.
    const std::vector<std::string>& calls() const { return calls_; }
    // How many recorded calls have this exact text.
    size_t count(const std::string& text) const;
    void clearCalls() { calls_.clear(); }

private:
    std::map<std::string, std::deque<ServiceError>> failures_;
    std::vector<std::string> calls_;
};
