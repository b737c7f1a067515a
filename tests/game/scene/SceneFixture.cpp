/*
 * Builds the headless play screen for each scene test and drives it one frame at a time. SetUp
 * makes the recording sound backend first and takes its audio and fake clock, points documents and
 * settings at temporary folders, purges the shared singletons, then makes and enters the play
 * scene. frame moves the fake clock on, runs due run-loop work up to the new time and then ticks
 * the scheduler; settle and wait are loops of it. TearDown exits and cleans up the scene, destroys
 * any level, purges the singletons again and clears the folders before it drops the sound backend.
 */
#include "SceneFixture.h"

#include <filesystem>

#include "engine/core/KxDirector.h"
#include "engine/core/KxScheduler.h"
#include "game/core/GestureManager.h"
#include "game/core/gData.h"
#include "game/levels/FileReader.h"
#include "game/levels/LevelLoader.h"
#include "game/screens/EditorLayer.h"
#include "game/screens/GUILayer.h"
#include "game/sound/soundManager.h"
#include "game/theme/TextureLoader.h"
#include "game/theme/ThemeIds.h"
#include "platform/Folders.h"
#include "platform/Overlay.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"

namespace {

// A won level reports to Game Center, which keeps what it cannot send in the user defaults,
// and to the social-gaming service.
void purgeOnline()
{
    purgeOnlineHandlers();
    platform::UserDefaults::resetStandardUserDefaults();
}

} // namespace

void SceneTest::SetUp()
{
    GameTest::SetUp();
    // audio_ is borrowed from sound_ and clock_ is shared with it, so both must be taken after
    // this line and are valid only until TearDown resets sound_.
    sound_.emplace();
    audio_ = sound_->audio();
    clock_ = sound_->clock();
    platform::setDocumentsFolder(documents_.path());
    platform::setConfigFolder(config_.path());
    // Purged after the folders are set, so no singleton kept from an earlier test still holds that
    // test's progress or paths.
    for (auto purge : {&GestureManager::purgeSingleton, &FileReader::purgeSingleton, &LevelLoader::purgeInstance,
                       &purgeOnline, &platform::Overlay::purgeShared})
        purge();
    KxDirector::purgeSharedDirector();
    TextureLoader::getSingleton()->addImageToSpriteFrameCache("infoWindow.png");

    theme_ = useTheme(kThemeIdDoodle);
    scene_ = GameScene::node();
    scene_->onEnter();
    // Drops the sounds played while the scene entered, so a test sees only the sounds of its own
    // actions.
    clearRecords();
}

void SceneTest::TearDown()
{
    scene_->onExit();
    scene_->cleanup();
    // Guarded because layer() comes from gData and can be null when no play layer was registered.
    if (GameLayer* playLayer = layer())
        playLayer->destroyLevel();
    scene_ = nullptr;
    for (auto purge : {&soundManager::purgeSingleton, &GestureManager::purgeSingleton, &FileReader::purgeSingleton,
                       &LevelLoader::purgeInstance, &purgeOnline, &platform::Overlay::purgeShared})
        purge();
    KxDirector::purgeSharedDirector();
    GameTest::TearDown();
    // The fixture's end saves progress, so the folders are cleared only after GameTest::TearDown
    // and the purges have run.
    platform::setDocumentsFolder("");
    platform::setConfigFolder("");
    sound_.reset();
}

void SceneTest::frame(float dt)
{
    clock_->advance(dt);
    // Due delayed calls run before the scheduler tick, so a call timed for this moment acts within
    // the same frame.
    platform::RunLoop::mainRunLoop().runUntil(clock_->now());
    KxScheduler::sharedScheduler()->tick(dt);
}

bool SceneTest::settle(int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        PlayerBlock* current = player();
        gData* data = gData::getSingleton();
        // Tested before each frame: a player already at rest returns true with no frame run, and
        // so does a missing player. The default of 3000 frames is 50 s of game time.
        if (!current || data->tempLevelFinished() || data->tempLevelLost() ||
            (!current->isMoving() && !current->teleporting()))
            return true;
        frame();
    }
    return false;
}

void SceneTest::wait(float seconds)
{
    // Runs at least seconds × 60 frames, rounded up: wait(0.05f) runs 3, or one more when the
    // float sum lands just short of 0.05.
    for (float t = 0; t < seconds; t += 1.0f / 60)
        frame();
}

BlockType* SceneTest::place(int type, int x, int y, int state)
{
    KxRef<BlockType> block = layer()->getBlockOfType(type);
    layer()->addBlock(block.get(), KxPointMake(float(x), float(y)));
    block->setState(state);
    return block.get();
}

BlockType* SceneTest::placeRecorded(int type, int x, int y, int state)
{
    BlockType* block = place(type, x, y, state);
    KxRef<BlockDescriptor> record = BlockDescriptor::descriptor();
    record->setMyType(type);
    record->setPosX(x);
    record->setPosY(y);
    record->setMyState(state);
    layer()->editorLayer()->currEdition().push_back(record);
    return block;
}

void SceneTest::swipe(int direction)
{
    GUILayer* gui = layer()->guiLayer();
    switch (direction) {
    // Directions 1 to 4 are left, right, up and down. Any other value is ignored, so no move is
    // made.
    case 1: gui->moveLeft(); break;
    case 2: gui->moveRight(); break;
    case 3: gui->moveUp(); break;
    case 4: gui->moveDown(); break;
    default: break;
    }
}

std::vector<std::string> SceneTest::sounds() const
{
    return sound_->sounds();
}

void SceneTest::clearRecords()
{
    audio_->clearCalls();
}

bool SceneTest::played(const std::string& name) const
{
    const std::vector<std::string> all = sounds();
    return std::find(all.begin(), all.end(), name) != all.end();
}

KxPoint SceneTest::playerCell() const
{
    const KxPoint p = player()->mySprite()->position();
    // Pixels divided by the cell size of 20 and truncated: a sprite at (50, 39) is in cell (2, 1).
    return KxPointMake(float(int(p.x / 20)), float(int(p.y / 20)));
}
