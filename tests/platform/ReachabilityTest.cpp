/*
 * Tests Reachability::flagsFromRouteTable on route tables made of a header line and tab-separated
 * rows, with a callback deciding which interfaces are up. It also tests the process-wide override
 * of the flags.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Reachability.h"

using platform::Reachability;

namespace {

const char* kHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// By default eth0, wlan0 and ppp0 count as up. The lambda captures up by reference, which outlives
// the call.
uint32_t flagsFor(const std::string& rows, const std::set<std::string>& up = {"eth0", "wlan0", "ppp0"})
{
    return Reachability::flagsFromRouteTable(kHeader + rows, [&](const std::string& name) { return up.count(name) > 0; });
}

TEST(ReachabilityTest, FlagsFollowTheDefaultRoute)
{
    const std::string gatewayRoute = "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
    const std::string directRoute = "wlan0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n";
    const std::string localNet = "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
    const std::string dialUp = "ppp0\t00000000\t0100000A\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    // Only a default route, with destination and mask both zero, makes the host reachable. A local
    // network row alone gives 0.
    EXPECT_EQ(flagsFor(gatewayRoute + localNet), Reachability::kReachable);
    // A default route with a zero gateway adds kIsDirect, and the ppp0 row adds
    // kTransientConnection.
    EXPECT_EQ(flagsFor(directRoute), Reachability::kReachable | Reachability::kIsDirect);
    // With both a direct and a gateway default route present, kIsDirect is not set.
    EXPECT_EQ(flagsFor(directRoute + gatewayRoute), Reachability::kReachable);
    EXPECT_EQ(flagsFor(dialUp), Reachability::kReachable | Reachability::kTransientConnection);
    EXPECT_EQ(flagsFor(localNet), 0u);
    // A default route whose interface is down gives 0.
    EXPECT_EQ(flagsFor(gatewayRoute, {"wlan0"}), 0u);
    // Rows that cannot be read give 0 rather than failing.
    EXPECT_EQ(flagsFor("garbage\n\n"), 0u);
}

TEST(ReachabilityTest, OverrideReplacesTheSystemsAnswerUntilCleared)
{
    // overrideFlags can force a value or force no answer with nullopt. clearOverride goes back to
    // the system's answer, which the test expects to exist.
    Reachability::overrideFlags(Reachability::kReachable);
    EXPECT_EQ(Reachability::defaultRouteFlags(), Reachability::kReachable);
    Reachability::overrideFlags(std::nullopt);
    EXPECT_EQ(Reachability::defaultRouteFlags(), std::nullopt);
    Reachability::clearOverride();
    EXPECT_TRUE(Reachability::defaultRouteFlags().has_value());
    Reachability::overrideFlags(0u);
}

} // namespace
