// The online services over the game's screens: the screen fixture (menu running, landscape,
// fake clock, fresh folders, URL opener recording) plus a loopback HTTP server standing in for
// the maker's server ("server.base" points at it), the internet reachable, an empty overlay
// and a fresh news controller configured as the game configures it.
#pragma once

#include <string>

#include "platform/Image.h"
#include "platform/Touch.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/support/LoopbackHttpServer.h"

class OnlineTest : public ScreenTest {
protected:
    explicit OnlineTest(float scale = 1) : ScreenTest(scale) {}
    void SetUp() override;
    void TearDown() override;

    // Waits for the download threads, then runs what they handed to the main run loop.
    void settle();
    // A touch down and up at a GL point of the landscape game space, through the overlay.
    // True when a view over the game took it.
    bool tapOverlay(KxPoint glPoint);
    // The last frame with the overlay's views drawn over it, as the window shows it.
    platform::Image screenWithOverlay();

    // A PNG of one colour.
    static std::string png(int width, int height, uint8_t r, uint8_t g, uint8_t b);
    // Requests the server has had for the path.
    size_t requestsFor(const std::string& path) const;

    LoopbackHttpServer server_;
};
