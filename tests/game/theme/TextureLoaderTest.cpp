/*
 * Tests the TextureLoader singleton: themed lookups that fall back to the doodle frame, theme
 * sprites that reload under a new theme, full names resolved as a frame before an image file,
 * images turned into frames, the animation store's replacement rule, and the name-prefixing
 * helpers. shows() is false for a null sprite, so a failed creation fails the check instead of
 * crashing.
 */
#include <gtest/gtest.h>

#include "engine/graphics/KxSpriteFrameCache.h"
#include "game/core/gData.h"
#include "game/theme/AnimationsManager.h"
#include "game/theme/TextureLoader.h"
#include "game/theme/ThemeIds.h"
#include "tests/game/support/GameFixture.h"

namespace {

class TextureLoaderTest : public GameTest {
protected:
    static TextureLoader* loader() { return TextureLoader::getSingleton(); }
    static KxSpriteFrameCache* frames() { return KxSpriteFrameCache::sharedSpriteFrameCache(); }
    static bool shows(KxSprite* sprite, const std::string& frameName)
    {
        return sprite && sprite->isFrameDisplayed(frames()->spriteFrameByName(frameName));
    }
};

TEST_F(TextureLoaderTest, APlainNameTakesTheCurrentThemesFrameOrTheDoodleOne)
{
    useTheme(kThemeIdFactory);
    EXPECT_EQ(loader()->themeGetSpriteFrame("star.png"), frames()->spriteFrameByName("factory_star.png"));
    // With the factory frame removed, themeAdd falls back to doodle_star.png while the sprite
    // keeps the plain name it was asked for.
    frames()->removeSpriteFrameByName("factory_star.png");
    auto node = KxNode::node();
    KxRef<ThemeSprite> star = loader()->themeAdd("star.png", node.get());
    ASSERT_TRUE(star);
    EXPECT_TRUE(shows(star.get(), "doodle_star.png"));
    EXPECT_EQ(star->spriteName(), "star.png");
    EXPECT_EQ(star->parent(), node.get());

    EXPECT_FALSE(loader()->themeGetSpriteFrame("nothing.png"));
    // A name with neither a themed nor a doodle frame gives null and adds no child, so the node
    // still holds only the star.
    EXPECT_FALSE(loader()->themeAdd("nothing.png", node.get()));
    EXPECT_EQ(node->children()->count(), 1u);
}

TEST_F(TextureLoaderTest, ReloadingShowsTheNewThemesPictureOrKeepsTheFallback)
{
    useTheme(kThemeIdDoodle);
    auto node = KxNode::node();
    KxRef<ThemeSprite> bar = loader()->themeAdd("topbar.png", node.get(), 3);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->zOrder(), 3);
    useTheme(kThemeIdFactory);
    // reloadSprite resolves the stored plain name again under the current theme.
    bar->reloadSprite();
    EXPECT_TRUE(shows(bar.get(), "factory_topbar.png"));
    frames()->removeSpriteFrameByName("factory_topbar.png");
    // Without the factory frame the reload falls back to the doodle picture.
    bar->reloadSprite();
    EXPECT_TRUE(shows(bar.get(), "doodle_topbar.png"));
    bar->setSpriteName("nothing.png");
    bar->reloadSprite();
    // For a name with no frame at all the reload keeps the frame already displayed.
    EXPECT_TRUE(shows(bar.get(), "doodle_topbar.png"));
}

TEST_F(TextureLoaderTest, AFullNameIsAFrameFirstAndAnImageFileOtherwise)
{
    // A frame named like an image file wins over the file.
    frames()->addSpriteFrame(frames()->spriteFrameByName("doodle_star.png"), "Loading.png");
    KxRef<KxSprite> framed = loader()->getSprite("Loading.png");
    EXPECT_TRUE(shows(framed.get(), "doodle_star.png"));
    frames()->removeSpriteFrameByName("Loading.png");

    auto node = KxNode::node();
    KxRef<KxSprite> file = loader()->add("doodle_particle2.png", node.get(), 2);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->zOrder(), 2);
    // A sprite made from an image file covers the whole texture.
    EXPECT_EQ(file->textureRect().size, file->texture()->contentSize());
    EXPECT_FALSE(loader()->add("no-such-picture.png", node.get()));
    EXPECT_EQ(node->children()->count(), 1u);

    // Given a sheet, getSprite takes the named frame's rect; an unknown name gives a zero rect.
    KxRef<KxSprite> sheet = loader()->getSprite("doodle_exit_00.png", "anim.pvr.kxz");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->textureRect(), loader()->getTextureRectForSpriteNamed("doodle_exit_00.png"));
    EXPECT_EQ(loader()->getTextureRectForSpriteNamed("nothing.png"), KxRectZero);
    KxRef<ThemeSprite> themed = loader()->themeGetSprite("exit_00.png", "anim.pvr.kxz");
    ASSERT_TRUE(themed);
    // The themed sprite keeps the plain name, without the prefix.
    EXPECT_EQ(themed->spriteName(), "exit_00.png");
}

TEST_F(TextureLoaderTest, AnImageBecomesAFrameUnderItsFileName)
{
    EXPECT_FALSE(loader()->fetchSpriteFrame("infoWindow.png"));
    loader()->addImageToSpriteFrameCache("infoWindow.png");
    // The image becomes a frame under its own file name, covering its whole texture from the
    // origin.
    KxSpriteFrame* frame = loader()->fetchSpriteFrame("infoWindow.png");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->rect().origin, KxPointZero);
    EXPECT_EQ(frame->rect().size, frame->texture()->contentSize());
    EXPECT_TRUE(loader()->getSprite("infoWindow.png"));
}

TEST_F(TextureLoaderTest, TheAnimationStoreKeepsTheLastAnimationOfAName)
{
    EXPECT_EQ(AnimationsManager::getSingleton(), AnimationsManager::getSingleton());
    EXPECT_EQ(TextureLoader::getSingleton(), TextureLoader::getSingleton());
    AnimationsManager* store = AnimationsManager::getSingleton();
    auto first = KxAnimation::animationWithName("spin", 0.1f);
    auto second = KxAnimation::animationWithName("spin", 0.2f);
    store->addAnimation(first.get());
    // Adding a second animation under the same name replaces the first for both lookups;
    // purgeObjects empties the store.
    store->addAnimation(second.get());
    EXPECT_EQ(store->getAnimation("spin"), second.get());
    EXPECT_EQ(store->getAnimationByTag("spin"), second.get());
    EXPECT_FALSE(store->getAnimation("walk"));
    store->purgeObjects();
    EXPECT_FALSE(store->getAnimation("spin"));
}

TEST_F(TextureLoaderTest, NamesAreBuiltFromTheThemeCurrentWhenTheyAreUsed)
{
    // The prefix comes from the theme current at the call: doodle by default, factory after the
    // switch.
    EXPECT_EQ(TextureLoader::themedName("player.png"), "doodle_player.png");
    useTheme(kThemeIdFactory);
    EXPECT_EQ(TextureLoader::themedName("player.png"), "factory_player.png");
    EXPECT_EQ(TextureLoader::themedAnimationName("player_idle"), "factory_animation_player_idle");
}

}  // namespace
