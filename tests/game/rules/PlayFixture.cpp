#include "PlayFixture.h"

#include "game/core/gData.h"
#include "game/sound/soundManager.h"
#include "game/theme/ThemeIds.h"
#include "platform/RunLoop.h"

void PlayTest::SetUp()
{
    GameTest::SetUp();
    auto recording = std::make_unique<platform::RecordingAudio>();
    audio = recording.get();
    previousAudio_ = platform::Audio::setShared(std::move(recording));
    platform::RunLoop::purgeMainRunLoop();
    platform::RunLoop::mainRunLoop().setClock(clock);
    soundManager::purgeSingleton();
    soundManager::getSingleton()->loadSounds();
    audio->clearCalls();

    theme = useTheme(kThemeIdDoodle);
    theme->onEnter();
    layer = GameLayer::node();
    gui = kxMake<CountingGUILayer>();
    gData::getSingleton()->setGameLayer(layer.get());
    gData::getSingleton()->setGuiLayer(gui.get());
    tick(0);
}

void PlayTest::TearDown()
{
    theme->onExit();
    layer = nullptr;
    gData::purgeSingleton();
    soundManager::purgeSingleton();
    platform::RunLoop::purgeMainRunLoop();
    platform::Audio::setShared(std::move(previousAudio_));
    GameTest::TearDown();
}

void PlayTest::step(int frames)
{
    const float dt = 1.0f / 60;
    for (int i = 0; i < frames; ++i) {
        gData::getSingleton()->setDelta(dt);
        if (PlayerBlock* player = layer->player())
            player->update(dt);
        theme->update(dt);
        tick(dt);
        time_ += dt;
        platform::RunLoop::mainRunLoop().runUntil(time_);
    }
}

void PlayTest::slide(float seconds)
{
    for (int i = 0; i < int(seconds * 60) && layer->player() &&
                    (layer->player()->isMoving() || layer->player()->teleporting());
         ++i)
        step();
}

std::vector<std::string> PlayTest::takeSounds()
{
    std::vector<std::string> names;
    for (const auto& call : audio->callsOf("playSystemSound"))
        names.push_back(call.path.substr(call.path.find_last_of('/') + 1));
    audio->clearCalls();
    return names;
}

KxPoint PlayTest::playerCell() const
{
    KxPoint p = layer->player()->mySprite()->position();
    return KxPointMake(float(int(p.x / 20)), float(int(p.y / 20)));
}
