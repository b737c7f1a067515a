// Reachability: whether the internet can be reached, the stand-in of the platform's
// reachability flags for the default route (the address 0.0.0.0).
//
// The flags are read afresh at each call from the system's routing table and interfaces:
//   - a default route through a gateway on an interface that is up: kReachable;
//   - a default route with no gateway (a direct link): kReachable | kIsDirect;
//   - such a route on a dial-up style interface ("ppp", "wwan"): kTransientConnection too;
//   - no default route on an up, non-loopback interface: 0.
// Tests replace the answer with overrideFlags(); an override of nullopt means the flags
// cannot be read.
//
// Thread-safe.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

class Reachability {
public:
    static constexpr uint32_t kTransientConnection = 0x1;
    static constexpr uint32_t kReachable = 0x2;
    static constexpr uint32_t kIsDirect = 0x20000;

    // The flags of the default route, or nullopt when they cannot be read.
    static std::optional<uint32_t> defaultRouteFlags();

    // From now on defaultRouteFlags() answers flags (nullopt: unreadable).
    static void overrideFlags(std::optional<uint32_t> flags);
    // Back to the system's answer.
    static void clearOverride();

    // The flags for the contents of a routing table in the format of /proc/net/route, with
    // the interfaces that are up (exposed for tests).
    static uint32_t flagsFromRouteTable(const std::string& table,
                                        const std::function<bool(const std::string&)>& isUp);
};

} // namespace platform
