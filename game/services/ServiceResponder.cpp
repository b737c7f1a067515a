/*
 * Queues scripted errors per call name, which answer hands out oldest first; every call's text is
 * also logged so tests can count exact matches.
 */
#include "ServiceResponder.h"

#include <algorithm>

void ServiceResponder::failNext(const std::string& call, const ServiceError& error, int times)
{
    for (int i = 0; i < times; ++i)
        failures_[call].push_back(error);
}

std::optional<ServiceError> ServiceResponder::answer(const std::string& call, const std::string& argument)
{
    calls_.push_back(argument.empty() ? call : call + " " + argument);
    // Failures are keyed by the call alone, so a queued "unlockAchievement" error fails the next
    // unlock whatever its identifier.
    auto found = failures_.find(call);
    if (found == failures_.end() || found->second.empty())
        return std::nullopt;
    ServiceError error = found->second.front();
    found->second.pop_front();
    return error;
}

size_t ServiceResponder::count(const std::string& text) const
{
    return size_t(std::count(calls_.begin(), calls_.end(), text));
}
