/*
 * Tests the GraphicTheme base and its factory and doodle subclasses on a live play layer: ids,
 * prefixes and batch z orders, background and top bar sprites, sprite creation failures, player
 * shadows, the player's z order against tunnels, the teleport, fire and victory particle emitters,
 * and reloading a theme onto blocks that already exist. enter() exits any current theme, loads and
 * enters the new one, puts a fresh GameLayer in gData and adds a player at cell (5, 5), which sits
 * at (110, 110). TearDown exits whichever theme is current.
 */
#include <gtest/gtest.h>

#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/particles/KxParticlePresets.h"
#include "game/core/GameLayer.h"
#include "game/core/blocks/DoorBlock.h"
#include "game/core/blocks/PlayerBlock.h"
#include "game/core/blocks/TunnelBlock.h"
#include "game/core/blocks/WallBlock.h"
#include "game/core/gData.h"
#include "game/theme/DoodleTheme.h"
#include "game/theme/FactoryTheme.h"
#include "game/theme/TextureLoader.h"
#include "game/theme/ThemeIds.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// A play layer with a player at (5, 5), in gData.
class GraphicThemeTest : public GameTest {
protected:
    GraphicTheme* enter(int themeId)
    {
        // The old theme is exited first because some tests call enter() again inside a loop, once
        // per theme.
        if (GraphicTheme* old = gData::getSingleton()->currTheme())
            old->onExit();
        GraphicTheme* theme = useTheme(themeId);
        theme->onEnter();
        layer_ = GameLayer::node();
        gData::getSingleton()->setGameLayer(layer_.get());
        player_ = makeBlock<PlayerBlock>();
        layer_->addBlock(player_.get(), KxPointMake(5, 5));
        return theme;
    }
    void TearDown() override
    {
        if (GraphicTheme* theme = gData::getSingleton()->currTheme())
            theme->onExit();
        GameTest::TearDown();
    }
    static bool shows(KxSprite* sprite, const std::string& frameName)
    {
        return sprite->isFrameDisplayed(KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName));
    }

    KxRef<GameLayer> layer_;
    KxRef<PlayerBlock> player_;
};

TEST_F(GraphicThemeTest, ANewThemeTakesItsIdAndPrefixAfterTheBase)
{
    auto base = GraphicTheme::node();
    // The base theme uses the doodle prefix; its three batches sit at z 5 for blocks, 1 for
    // backgrounds and 2 for the GUI sheet.
    EXPECT_EQ(base->themeId(), kThemeIdBase);
    EXPECT_EQ(base->themePrefix(), "doodle");
    EXPECT_EQ(FactoryTheme::node()->themeId(), kThemeIdFactory);
    EXPECT_EQ(FactoryTheme::node()->themePrefix(), "factory");
    EXPECT_EQ(DoodleTheme::node()->themeId(), kThemeIdDoodle);
    EXPECT_EQ(base->imgMgr()->zOrder(), 5);
    EXPECT_EQ(base->imgMgrBackgrounds()->zOrder(), 1);
    EXPECT_EQ(base->sheetGUI()->zOrder(), 2);
}

TEST_F(GraphicThemeTest, BackgroundsAndTopBarsGoToTheBatchOfTheirOwnSheet)
{
    GraphicTheme* theme = enter(kThemeIdFactory);
    theme->addGameBackground();
    theme->addMenuBackground();
    // Each call adds one background to the background batch and one top bar to the GUI batch,
    // hence two children in each.
    ASSERT_EQ(theme->imgMgrBackgrounds()->children()->count(), 2u);
    ASSERT_EQ(theme->sheetGUI()->children()->count(), 2u);
    auto* background = static_cast<KxSprite*>(theme->imgMgrBackgrounds()->children()->objectAtIndex(0));
    // The background is centred on the 480 x 320 screen.
    EXPECT_EQ(background->position(), KxPointMake(240, 160));
    EXPECT_TRUE(shows(background, "factory_game_background.png"));
    auto* bar = static_cast<KxSprite*>(theme->sheetGUI()->children()->objectAtIndex(0));
    EXPECT_TRUE(shows(bar, "factory_topbar.png"));
    // The bar's centre plus half its height is 320, so its top edge lies on the top of the screen.
    EXPECT_FLOAT_EQ(bar->position().y + bar->contentSize().height / 2, 320);

    // This factory theme is built but never loaded or made current: addBackground anchors its
    // background at the corner, and its top bar shows the doodle picture.
    auto factory = FactoryTheme::node();
    factory->addBackground();
    auto* anchored = static_cast<KxSprite*>(factory->imgMgrBackgrounds()->children()->objectAtIndex(0));
    EXPECT_EQ(anchored->anchorPoint(), KxPointZero);
    EXPECT_TRUE(shows(static_cast<KxSprite*>(factory->sheetGUI()->children()->objectAtIndex(0)), "doodle_topbar.png"));
}

TEST_F(GraphicThemeTest, AFrameOfNoSheetGivesNoSpriteAndALoggedError)
{
    GraphicTheme* theme = enter(kThemeIdDoodle);
    // With its frame removed the wall gets no sprite, keeps the frame name it asked for, and an
    // error naming that frame is logged.
    KxSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrameByName("doodle_wall_idle_00.png");
    LogCapture log;
    auto wall = makeBlock<WallBlock>();
    EXPECT_FALSE(wall->mySprite());
    EXPECT_EQ(wall->mySpriteName(), "doodle_wall_idle_00.png");
    EXPECT_TRUE(log.hasError("doodle_wall_idle_00.png"));

    // A frame of a picture outside the theme's sheets never reaches a batch of another sheet.
    TextureLoader::getSingleton()->addImageToSpriteFrameCache("infoWindow.png");
    KxSpriteFrameCache* frames = KxSpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFrame(frames->spriteFrameByName("infoWindow.png"), "doodle_door.png");
    log.clear();
    auto door = makeBlock<DoorBlock>();
    EXPECT_FALSE(door->mySprite());
    EXPECT_TRUE(log.hasError("belongs to no sheet"));
    // The refused door sprite never reaches the block batch, which holds only the player's sprite.
    EXPECT_EQ(theme->imgMgr()->children()->count(), 1u);  // the player's
}

TEST_F(GraphicThemeTest, ShadowsFollowTheMoveAndGoWhenTheirFadeIsOver)
{
    for (int themeId : {kThemeIdDoodle, kThemeIdFactory}) {
        GraphicTheme* theme = enter(themeId);
        // The player has not moved yet, so no shadow is made.
        theme->addPlayerShadowAtPos(KxPointMake(110, 110));
        EXPECT_TRUE(theme->shadowArray().empty());

        player_->setCurrMovement(3);
        theme->addPlayerShadowAtPos(KxPointMake(110, 110));
        ASSERT_EQ(theme->shadowArray().size(), 1u);
        KxRef<KxSprite> shadow = theme->shadowArray()[0];
        // Movement 3 selects an upward frame, 02 in the doodle theme and 03 in the factory one;
        // the shadow is half opaque at the given position in the block batch.
        EXPECT_TRUE(shows(shadow.get(), themeId == kThemeIdDoodle ? "doodle_player_up_02.png" : "factory_player_up_03.png"));
        EXPECT_EQ(shadow->opacity(), 128);
        EXPECT_EQ(shadow->position(), KxPointMake(110, 110));
        EXPECT_EQ(shadow->parent(), theme->imgMgr());

        tick(0);
        tick(0.125f);
        // After 0.125 s the fade is not over and update keeps the shadow.
        theme->update(0.125f);
        EXPECT_EQ(theme->shadowArray().size(), 1u);
        tick(0.125f);
        EXPECT_EQ(shadow->opacity(), 0);
        // At 0.25 s the opacity has reached 0, and the next update drops the shadow from the array
        // and from its parent.
        theme->update(0.125f);
        EXPECT_TRUE(theme->shadowArray().empty());
        EXPECT_EQ(shadow->parent(), nullptr);
    }
}

TEST_F(GraphicThemeTest, ThePlayerComesToTheFrontOfTheTunnels)
{
    GraphicTheme* theme = enter(kThemeIdFactory);
    auto tunnel = makeBlock<TunnelBlock>();
    // A tunnel starts above the player; bringPlayerToFront lifts the player to z 555 without
    // moving it to another parent.
    EXPECT_GT(tunnel->mySprite()->zOrder(), player_->mySprite()->zOrder());
    theme->bringPlayerToFront();
    EXPECT_EQ(player_->mySprite()->zOrder(), 555);
    EXPECT_EQ(player_->mySprite()->parent(), theme->imgMgr());
}

TEST_F(GraphicThemeTest, TheTeleportEmitterWaitsOffScreenAndFollowsTheTeleportingPlayer)
{
    GraphicTheme* theme = enter(kThemeIdDoodle);
    // Until a teleport starts, the emitter is inactive and parked at (-100, -100), off the screen.
    KxParticleSystemPoint* emitter = theme->emitter();
    ASSERT_TRUE(emitter);
    EXPECT_FALSE(emitter->active());
    EXPECT_EQ(emitter->position(), KxPointMake(-100, -100));
    EXPECT_EQ(emitter->totalParticles(), 50u);
    EXPECT_FLOAT_EQ(emitter->emissionRate(), 100);
    EXPECT_EQ(emitter->zOrder(), 10);
    EXPECT_FALSE(emitter->blendAdditive());

    // Starting a teleport activates the emitter on the player's sprite, and each update moves it
    // to wherever that sprite is now.
    theme->startTeleportFor(0.4f);
    EXPECT_TRUE(emitter->active());
    EXPECT_EQ(emitter->position(), KxPointMake(110, 110));
    player_->mySprite()->setPosition(KxPointMake(150, 110));
    theme->update(0.1f);
    EXPECT_EQ(emitter->position(), KxPointMake(150, 110));
    theme->stopTeleport();
    EXPECT_FALSE(emitter->active());
    EXPECT_FALSE(theme->teleportOn());

    // Held here, so that the new emitter cannot take the old one's address.
    KxRef<KxParticleSystemPoint> old(emitter);
    theme->onExit();
    EXPECT_FALSE(theme->emitter());
    // A retain count of 1 means the reference above is the only holder left after onExit.
    EXPECT_EQ(old->retainCount(), 1u) << "the theme let its emitter go";
    // Entering again builds a new emitter, parked at the same rest position.
    theme->onEnter();
    ASSERT_TRUE(theme->emitter());
    EXPECT_NE(theme->emitter(), old.get());
    EXPECT_EQ(theme->emitter()->position(), KxPointMake(-100, -100));
}

TEST_F(GraphicThemeTest, TheFireEmitterFollowsOnlyAPlayerWithTheFireball)
{
    GraphicTheme* theme = enter(kThemeIdDoodle);
    KxRef<KxParticleSun> fire = KxParticleSun::node();
    theme->setFireEmitter(fire.get());
    fire->setPosition(KxPointZero);
    // Without the fireball the fire emitter stays where it was put.
    theme->update(0);
    EXPECT_EQ(fire->position(), KxPointZero);
    player_->setHasFireball(true);
    theme->update(0);
    // With the fireball it follows the player, offset by (10, 5) from the sprite at (110, 110).
    EXPECT_EQ(fire->position(), KxPointMake(120, 115));
}

TEST_F(GraphicThemeTest, TheVictoryBurstFillsWithinItsFirstTenthOfASecond)
{
    GraphicTheme* theme = enter(kThemeIdFactory);
    theme->makeVictoryExplosion(player_.get());
    KxParticleExplosion* burst = nullptr;
    // The burst is added as a child of the theme, so the test finds it by type among the children.
    for (uint32_t i = 0; i < theme->children()->count(); ++i)
        if (auto* found = dynamic_cast<KxParticleExplosion*>(theme->children()->objectAtIndex(i)))
            burst = found;
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->zOrder(), 100);
    EXPECT_FLOAT_EQ(burst->emissionRate(), 1000);
    EXPECT_EQ(burst->totalParticles(), 100u);
    EXPECT_FLOAT_EQ(burst->duration(), 0.2f);
    EXPECT_TRUE(burst->autoRemoveOnFinish());
    // The burst appears 14 points above the player's sprite at (110, 110).
    EXPECT_EQ(burst->position(), KxPointMake(110, 124));
    KxRef<KxParticleExplosion> keep = burst;
    tick(0);
    // Seven frames of 1/60 s are about 0.117 s; at 1000 particles a second, 0.1 s already emits
    // all 100.
    for (int i = 0; i < 7; ++i)
        tick(1.0f / 60);
    EXPECT_EQ(burst->particleCount(), 100u);
    // 150 more frames are 2.5 s: the 0.2 s burst and its particles are over, and it removed itself
    // from the theme.
    for (int i = 0; i < 150; ++i)
        tick(1.0f / 60);
    EXPECT_EQ(burst->parent(), nullptr);
}

TEST_F(GraphicThemeTest, LoadingAThemeGivesEveryBlockOfThePlayLayerANewSprite)
{
    GraphicTheme* doodle = enter(kThemeIdDoodle);
    auto wall = makeBlock<WallBlock>();
    layer_->addBlock(wall.get(), KxPointMake(1, 1));
    KxRef<KxSprite> old = wall->mySprite();
    // The factory theme is made current and loaded while the doodle one is still entered, so
    // loading must rebuild the sprites of blocks already on the layer.
    auto factory = FactoryTheme::node();
    factory->loadThemeAnimations();
    // The reference keeps the doodle theme alive after the factory theme replaces it as current,
    // so it can still be exited at the end.
    KxRef<GraphicTheme> keep = doodle;
    gData::getSingleton()->setCurrTheme(factory.get());
    factory->loadTheme();
    EXPECT_NE(wall->mySprite(), old.get());
    EXPECT_EQ(wall->mySprite()->parent(), factory->imgMgr());
    EXPECT_EQ(wall->mySpriteName(), "factory_wall_idle_00.png");
    EXPECT_EQ(factory->parent(), layer_.get());
    layer_->removeChild(factory.get(), true);
    // TearDown exits only the current theme, which is now the factory one, so the doodle theme
    // entered at the start is exited here.
    keep->onExit();
}

}  // namespace
