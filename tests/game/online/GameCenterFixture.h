// Game Center headless: the game fixture's sheets plus the banner's picture, the recording
// audio backend with the game's sounds, the main run loop on its fake clock, documents and settings in fresh folders, and a fresh service stand-in and
// handler. answers() lets the service's answers arrive; restart() is the next start of the
// program (the settings read again from their file, a new service and handler).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/online/GameCenterHandler.h"
#include "game/services/GameCenterService.h"
#include "platform/Clock.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/RecordedSound.h"
#include "tests/support/TempDir.h"

class GameCenterTest : public GameTest {
protected:
    static constexpr const char* kPack1 = "com.vantor.quorbitGildra.a.pack1finished";
    static constexpr const char* kPack2 = "com.vantor.quorbitGildra.a.pack2finished";

    void SetUp() override;
    void TearDown() override;

    GameCenterService& service() { return GameCenterService::sharedService(); }
    GameCenterHandler* handler() { return GameCenterHandler::getSingleton(); }
    ServiceResponder& responder() { return service().responder(); }

    // Runs the service's answers and whatever they post, without moving the clock.
    void answers();
    // Moves the clock, running what falls due.
    void wait(double seconds);
    // Writes the player's progress as Game Center holds it, before the service starts.
    void storeProgress(const std::string& identifier, double percent);
    // Start-up with a player who authenticates: both caches loaded; the calls cleared.
    void startAuthenticated();
    void restart();
    // The queue as stored in the user defaults' file: identifier -> percentage.
    std::map<std::string, float> storedQueue() const;

    std::optional<RecordedSound> sound_;
    std::shared_ptr<platform::FakeClock> clock_;
    TempDir documents_;
    TempDir config_;
};
