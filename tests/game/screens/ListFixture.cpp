#include "ListFixture.h"

#include "engine/core/KxScheduler.h"
#include "engine/core/KxTouchDispatcher.h"
#include "engine/platform/EAGLView.h"
#include "engine/platform/ES1Renderer.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/GestureManager.h"
#include "game/levels/FileReader.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/PackFormat.h"
#include "game/screens/MenuScene.h"
#include "game/sound/soundManager.h"
#include "game/theme/ThemeIds.h"
#include "platform/Folders.h"
#include "platform/RunLoop.h"
#include "platform/Screenshot.h"

namespace {

void purgeGame()
{
    for (auto purge : {&GestureManager::purgeSingleton, &FileReader::purgeSingleton, &LevelLoader::purgeInstance})
        purge();
    KxDirector::purgeSharedDirector();
    KxTouchDispatcher::purgeSharedDispatcher();
}

enum { kBegan, kMoved, kEnded };

}  // namespace

void ListTest::SetUp()
{
    GameTest::SetUp();
    sound_.emplace();
    clock_ = sound_->clock();
    platform::setDocumentsFolder(documents_.path());
    purgeGame();

    director_ = static_cast<KxDirectorIOS*>(KxDirector::sharedDirector());
    director_->setProjection(kKxProjection2D);
    director_->setPixelFormat(kKxPixelFormatRGBA8);
    director_->setDeviceOrientation(kKxDeviceOrientationLandscapeLeft);
    director_->setContentScaleFactor(scale_);
    ASSERT_TRUE(director_->attachInView(&gl->context(), KxRectMake(0, 0, 320, 480)));
    platform::RunLoop::mainRunLoop().runOnce();

    useTheme(kThemeIdDoodle);
    gData* data = gData::getSingleton();
    data->setupSpinnerForView();
    data->setGameScene(GameScene::node().get());
    data->setMenuScene(MenuScene::node().get());
    director_->runWithScene(data->menuScene());
    // Frames are drawn by hand, one per step of the clock.
    director_->stopAnimation();
    frame();
}

void ListTest::TearDown()
{
    if (director_ && director_->runningScene())
        director_->end();
    if (gData::exists() && gData::getSingleton()->gameLayer())
        gData::getSingleton()->gameLayer()->destroyLevel();
    touch_ = nullptr;
    purgeGame();
    soundManager::purgeSingleton();
    GameTest::TearDown();
    platform::setDocumentsFolder("");
    sound_.reset();
}

void ListTest::frame(float dt)
{
    clock_->advance(dt);
    platform::RunLoop::mainRunLoop().runUntil(clock_->now());
    director_->drawScene();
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

void ListTest::touch(int phase, float x, float y, float dt)
{
    clock_->advance(dt);
    const KxPoint view = director_->convertToUI(KxPointMake(x, y));
    const double now = clock_->now();
    const platform::Event event;
    KxTouchDispatcher* dispatcher = KxTouchDispatcher::sharedDispatcher();
    switch (phase) {
    case kBegan:
        touch_ = kxMake<platform::Touch>(view, now);
        dispatcher->touchesBegan({touch_}, event);
        break;
    case kMoved:
        touch_->move(view, now);
        dispatcher->touchesMoved({touch_}, event);
        break;
    default:
        touch_->end(view, now);
        dispatcher->touchesEnded({touch_}, event);
        touch_ = nullptr;
        break;
    }
}

void ListTest::down(float x, float y, float dt)
{
    touch(kBegan, x, y, dt);
}

void ListTest::move(float x, float y, float dt)
{
    touch(kMoved, x, y, dt);
}

void ListTest::up(float x, float y, float dt)
{
    touch(kEnded, x, y, dt);
}

void ListTest::tap(float x, float y)
{
    down(x, y);
    frame();
    up(x, y, 0);
}

platform::Image ListTest::screen() const
{
    return platform::screenshot(*director_->openGLView()->renderer()->surface());
}

Rgba ListTest::pixelAt(const platform::Image& image, float x, float y) const
{
    const uint8_t* p = image.pixel(int(x * scale_), image.height() - 1 - int(y * scale_));
    return {p[0], p[1], p[2], p[3]};
}

std::vector<KxLabelBMFont*> ListTest::labelsIn(KxNode* node)
{
    std::vector<KxLabelBMFont*> labels;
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

std::string ListTest::texts(KxNode* node)
{
    std::string all;
    for (KxLabelBMFont* label : labelsIn(node))
        all += label->string() + "|";
    return all;
}

void ListTest::editProgress(int pack, int level, const std::function<void(KxValue& entry)>& edit)
{
    FileReader* reader = FileReader::getSingleton();
    KxValue progress = reader->performNecessaryUpdates(pack);
    KxValue levels = progress["levels"];
    KxValue entry = levels[pack::levelKey(level)];
    edit(entry);
    levels.set(pack::levelKey(level), entry);
    progress.set("levels", levels);
    ASSERT_TRUE(progress.writeToFile(reader->getPathForFile(reader->fetchOnDevicePackFilename(pack))));
}
