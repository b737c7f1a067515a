/*
 * Tests Device's identifier, which is kept in a device-id file in the folder given, and Screen's
 * scale. The identifier is 40 lowercase hex characters. It is read back when valid, replaced with
 * a logged error when not, and stays the same for one Device object even when it cannot be saved.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Device.h"
#include "platform/KxAssert.h"
#include "platform/Screen.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using platform::Device;
using platform::Screen;

namespace {

TEST(Device, IdentifierIsMadeOnceAndKept)
{
    TempDir dir;
    std::string first = Device(dir.path()).uniqueIdentifier();
    EXPECT_EQ(first.size(), 40u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Device(dir.path()).uniqueIdentifier(), first);
    // A fresh folder yields a different identifier.
    EXPECT_NE(Device(TempDir().path()).uniqueIdentifier(), first);
}

TEST(Device, MalformedIdentifierIsReplacedWithALoggedError)
{
    TempDir dir;
    std::ofstream(dir.file("device-id")) << "not an identifier\n";
    LogCapture log;
    std::string made = Device(dir.path()).uniqueIdentifier();
    EXPECT_EQ(made.size(), 40u);
    EXPECT_TRUE(log.hasError("device-id"));
    // The replacement was saved: a new Device reads it back.
    EXPECT_EQ(Device(dir.path()).uniqueIdentifier(), made);
}

TEST(Device, UnwritableFolderStillGivesAnIdentifierForTheRun)
{
    LogCapture log;
    Device device("/nonexistent/quorbit-test");
    std::string id = device.uniqueIdentifier();
    EXPECT_EQ(id.size(), 40u);
    EXPECT_EQ(device.uniqueIdentifier(), id);
    EXPECT_FALSE(log.errors().empty());
}

TEST(Device, ReportsTheSystemVersionTheGameWasMadeFor)
{
    // The version is a fixed value, and an empty folder is enough to ask for it.
    EXPECT_EQ(Device("").systemVersion(), "4.2.1");
    EXPECT_NE(Device("").model(), "iPad");
}

TEST(Screen, ScaleIsOneOrTwo)
{
    Screen& screen = Screen::mainScreen();
    // Scale 2 doubles the 320 by 480 bounds to 640 by 960 pixels. A scale of 3 throws and leaves 2
    // in place. The screen is shared, so the test ends back at scale 1.
    screen.setScale(2);
    EXPECT_EQ(screen.pixelWidth(), 640);
    EXPECT_EQ(screen.pixelHeight(), 960);
    EXPECT_THROW(screen.setScale(3), KxAssertionError);
    EXPECT_EQ(screen.scale(), 2);
    screen.setScale(1);
    EXPECT_EQ(screen.bounds(), KxRectMake(0, 0, 320, 480));
}

} // namespace
