/*
 * Sets up and tears down the list screens' test fixture and gives their tests small helpers:
 * touches that move the test clock on before they land, runs of frames, label lookup among a
 * node's direct children, and in-place edits of a pack's progress file. The level loader, gesture
 * manager and Game Center handler are purged both before the base setup and after the base
 * teardown, so no test sees another test's instances.
 */
#include "ListFixture.h"

#include "game/core/GameLayer.h"
#include "game/core/GestureManager.h"
#include "game/levels/FileReader.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/PackFormat.h"
#include "game/online/GameCenterHandler.h"
#include "game/theme/TextureLoader.h"

void ListTest::SetUp()
{
    // Purged before the base setup runs, so whatever that setup creates finds none left from an
    // earlier test.
    GestureManager::purgeSingleton();
    LevelLoader::purgeInstance();
    GameCenterHandler::purgeSingleton();
    ScreenTest::SetUp();
    // The pack list reports to Game Center, whose banner shows this picture.
    TextureLoader::getSingleton()->addImageToSpriteFrameCache("infoWindow.png");
    // Scrolling is counted in frames: exactly one per frame() here.
    director_->stopAnimation();
}

void ListTest::TearDown()
{
    // A test that started a level leaves it loaded, so it is destroyed while the game layer still
    // exists, before the base teardown.
    if (GameLayer* game = data()->gameLayer())
        game->destroyLevel();
    ScreenTest::TearDown();
    // Purged again after teardown, so the next fixture of any kind starts without them.
    GestureManager::purgeSingleton();
    LevelLoader::purgeInstance();
    GameCenterHandler::purgeSingleton();
}

void ListTest::frames(int count)
{
    for (int i = 0; i < count; ++i)
        frame();
}

void ListTest::show(KxScene* scene)
{
    director_->replaceScene(scene);
    frame();
}

void ListTest::down(float x, float y, float dt)
{
    // The clock moves before the touch, so the gesture code sees dt elapsed since the previous
    // step. With down's default dt of 0, a touch starts at the current time.
    clock().advance(dt);
    touchDown(x, y);
}

void ListTest::move(float x, float y, float dt)
{
    clock().advance(dt);
    touchMove(x, y);
}

void ListTest::up(float x, float y, float dt)
{
    clock().advance(dt);
    touchUp(x, y);
}

void ListTest::press(float x, float y)
{
    // The up also passes 0, so between the two touches the clock moves only by whatever frame()
    // itself does.
    down(x, y);
    frame();
    up(x, y, 0);
}

Rgba ListTest::pixelAt(const platform::Image& image, float x, float y) const
{
    // Points are scaled to pixels, and y is flipped because GL counts up from the bottom while
    // image rows count down from the top. At scale 2 in a 960-pixel-high image, point y 150 reads
    // row 959 - 300 = 659.
    const uint8_t* p = image.pixel(int(x * scale_), image.height() - 1 - int(y * scale_));
    return {p[0], p[1], p[2], p[3]};
}

std::vector<KxLabelBMFont*> ListTest::labelsIn(KxNode* node)
{
    std::vector<KxLabelBMFont*> labels;
    // Only direct children are scanned. A node with no children array gives an empty list.
    if (KxArray* children = node->children())
        for (uint32_t i = 0; i < children->count(); ++i)
            if (auto* label = kxCast<KxLabelBMFont>(static_cast<KxNode*>(children->objectAtIndex(i))))
                labels.push_back(label);
    return labels;
}

KxLabelBMFont* ListTest::labelWithText(KxNode* node, const std::string& text)
{
    for (KxLabelBMFont* label : labelsIn(node))
        if (label->string() == text)
            return label;
    return nullptr;
}

void ListTest::editProgress(int pack, int level, const std::function<void(KxValue& entry)>& edit)
{
    FileReader* reader = FileReader::getSingleton();
    // The entry is edited on a copy and then set back into the levels map, and that map into the
    // progress value, before the whole value is written to the pack's on-device file.
    KxValue progress = reader->performNecessaryUpdates(pack);
    KxValue levels = progress["levels"];
    KxValue entry = levels[pack::levelKey(level)];
    edit(entry);
    levels.set(pack::levelKey(level), entry);
    progress.set("levels", levels);
    // ASSERT_TRUE in a void helper only returns from the helper on failure. The calling test goes
    // on unless it checks for a fatal failure.
    ASSERT_TRUE(progress.writeToFile(reader->getPathForFile(reader->fetchOnDevicePackFilename(pack))));
}
