/*
 * Sets up and tears down the online fixture on top of the screen fixture. SetUp points the server
 * setting at the loopback server, reports the internet as reachable, and gives each test an empty
 * overlay and a fresh news controller. TearDown waits for detached threads before purging those
 * shared objects.
 */
#include "OnlineFixture.h"

#include "game/online/MakerServer.h"
#include "game/online/NewsHandler.h"
#include "platform/Overlay.h"
#include "platform/Reachability.h"
#include "platform/RunLoop.h"
#include "platform/Screenshot.h"
#include "platform/Thread.h"
#include "platform/UserDefaults.h"

void OnlineTest::SetUp()
{
    ScreenTest::SetUp();
    platform::UserDefaults::standardUserDefaults().setObject(server_.baseUrl(), MakerServer::kBaseSetting);
    platform::Reachability::overrideFlags(platform::Reachability::kReachable);
    platform::Overlay::purgeShared();
    NewsHandler::purgeSingleton();
    NewsHandler::getSingleton()->initWithVC(nullptr, false, true, true);
}

void OnlineTest::TearDown()
{
    // No download may still be running when the news controller it reports to is purged.
    platform::Thread::waitForDetachedThreads();
    NewsHandler::purgeSingleton();
    platform::Overlay::purgeShared();
    // Back to the tests' usual answer: offline.
    platform::Reachability::overrideFlags(0u);
    ScreenTest::TearDown();
}

void OnlineTest::settle()
{
    // Waiting first means every result the threads hand over is already queued when the loop runs
    // once.
    platform::Thread::waitForDetachedThreads();
    platform::RunLoop::mainRunLoop().runOnce();
}

bool OnlineTest::tapOverlay(KxPoint glPoint)
{
    // Landscape left: the portrait view's x runs up the game space, its y to the right.
    const KxPoint view{glPoint.y, glPoint.x};
    platform::Overlay& overlay = platform::Overlay::shared();
    // For example, GL point (240, 300) becomes view point (300, 240). Ended is sent whatever Began
    // returned, so the overlay is not left holding a touch, and only Began's answer is reported.
    const bool taken = overlay.handleTouch(platform::TouchPhase::Began, view);
    overlay.handleTouch(platform::TouchPhase::Ended, view);
    return taken;
}

platform::Image OnlineTest::screenWithOverlay()
{
    platform::Overlay::shared().draw(gl->surface());
    return platform::screenshot(gl->surface());
}

std::string OnlineTest::png(int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> rgba;
    // Four bytes per pixel with alpha always 255, so a 2 by 3 image gives 24 bytes before PNG
    // encoding.
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {r, g, b, 255});
    const std::vector<uint8_t> bytes = platform::Image(width, height, rgba, false).encodePNG();
    return {bytes.begin(), bytes.end()};
}

size_t OnlineTest::requestsFor(const std::string& path) const
{
    size_t count = 0;
    for (const auto& request : server_.requests())
        count += request.path == path;
    return count;
}
