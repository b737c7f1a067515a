/*
 * Answers the reachability flags of the default route from /proc/net/route and the interface list
 * of getifaddrs, unless a test override is active. defaultRouteFlags looks at the shared override
 * under its mutex first; otherwise it reads the table and the up interfaces and hands both to
 * flagsFromRouteTable, which does all the choosing and can be fed a table directly. overrideFlags
 * and clearOverride only change the override state.
 */
#include "Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

namespace platform {

namespace {

// Bits of the table's hexadecimal flags column: the route is up, and the route goes through a
// gateway.
constexpr unsigned kRouteUp = 0x1;
constexpr unsigned kRouteGateway = 0x2;

// active is kept apart from flags because an active override of nullopt means the flags are
// unreadable, not that there is no override.
struct OverrideState {
    std::mutex mutex;
    bool active = false;
    std::optional<uint32_t> flags;
};

OverrideState& overrideState()
{
    // A function-local static, built once on first use, even with several threads calling.
    static OverrideState state;
    return state;
}

bool isDialUp(const std::string& interface)
{
    return interface.rfind("ppp", 0) == 0 || interface.rfind("wwan", 0) == 0;
}

std::optional<std::set<std::string>> upInterfaces()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return std::nullopt;
    std::set<std::string> names;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // Loopback is left out so its routes never count as reaching out.
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK))
            names.insert(entry->ifa_name);
    }
    freeifaddrs(list);
    return names;
}

} // namespace

uint32_t Reachability::flagsFromRouteTable(const std::string& table,
                                           const std::function<bool(const std::string&)>& isUp)
{
    std::istringstream lines(table);
    std::string line;
    // The first line holds the column names and is discarded.
    std::getline(lines, line); // the column names
    uint32_t best = 0;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string interface, destination, gateway, flagText, refCount, use, metric, mask;
        // A line with fewer than eight fields is skipped.
        if (!(fields >> interface >> destination >> gateway >> flagText >> refCount >> use >> metric >> mask))
            continue;
        // A default route has destination and mask both zero, written in hex.
        if (destination != "00000000" || mask != "00000000" || !isUp(interface))
            continue;
        const unsigned routeFlags = unsigned(std::strtoul(flagText.c_str(), nullptr, 16));
        if (!(routeFlags & kRouteUp))
            continue;
        uint32_t flags = kReachable;
        // Without the gateway bit, or with a zero gateway, the route is a direct link.
        if (!(routeFlags & kRouteGateway) || gateway == "00000000")
            flags |= kIsDirect;
        if (isDialUp(interface))
            flags |= kTransientConnection;
        // A route through a gateway wins over a direct link.
        if (!best || ((best & kIsDirect) && !(flags & kIsDirect)))
            best = flags;
    }
    return best;
}

std::optional<uint32_t> Reachability::defaultRouteFlags()
{
    {
        OverrideState& state = overrideState();
        std::lock_guard lock(state.mutex);
        // The lock is released at the end of this block, before the file is read.
        if (state.active)
            return state.flags;
    }
    std::ifstream file("/proc/net/route");
    if (!file)
        return std::nullopt;
    std::ostringstream table;
    table << file.rdbuf();
    const std::optional<std::set<std::string>> up = upInterfaces();
    if (!up)
        return std::nullopt;
    // The lambda holds up by reference and is used only during this call.
    return flagsFromRouteTable(table.str(), [&](const std::string& name) { return up->count(name) > 0; });
}

void Reachability::overrideFlags(std::optional<uint32_t> flags)
{
    OverrideState& state = overrideState();
    std::lock_guard lock(state.mutex);
    state.active = true;
    state.flags = flags;
}

void Reachability::clearOverride()
{
    OverrideState& state = overrideState();
    std::lock_guard lock(state.mutex);
    state.active = false;
    state.flags.reset();
}

} // namespace platform
