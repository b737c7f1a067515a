// The generated resources as the game loads them: through the engine's texture and sprite-frame
// caches and its bitmap-font reader, at both content scales (scale 2 picks the "-hd" files),
// and the sounds through the mixer the game plays them with.
#include "tools/assetgen/Catalogue.h"

#include "engine/graphics/KxAnimationCache.h"
#include "engine/labels/KxBMFontConfiguration.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/graphics/KxTextureCache.h"
#include "engine/support/KxContentScale.h"
#include "platform/Bundle.h"
#include "platform/SdlAudio.h"
#include "tests/support/GLTestContext.h"

#include <gtest/gtest.h>

namespace assetgen {
namespace {

class AssetgenFrameCache : public GLTest {
 protected:
  void TearDown() override {
    purge();
    kxContentScaleFactor = 1;
    GLTest::TearDown();
  }
  static void purge() {
    KxAnimationCache::purgeSharedAnimationCache();
    KxSpriteFrameCache::purgeSharedSpriteFrameCache();
    KxTextureCache::purgeSharedTextureCache();
  }
};

TEST_F(AssetgenFrameCache, EveryFrameLoadsThroughTheEngineAtBothScales) {
  for (int scale : {1, 2}) {
    purge();
    kxContentScaleFactor = static_cast<float>(scale);
    KxSpriteFrameCache* cache = KxSpriteFrameCache::sharedSpriteFrameCache();
    // In the game's order: a later sheet would win a name clash.
    for (SheetId sheet : sheets()) {
      const std::string name = sheetName(sheet);
      cache->addSpriteFramesWithFile(name + ".plist", name + ".pvr.kxz");
    }
    std::size_t expected = 0;
    for (const FrameEntry& f : frameCatalogue()) {
      ++expected;
      KxSpriteFrame* frame = cache->spriteFrameByName(f.name);
      ASSERT_NE(frame, nullptr) << f.name << " at scale " << scale;
      EXPECT_EQ(frame->rect().size.width, static_cast<float>(f.width)) << f.name << " at scale " << scale;
      EXPECT_EQ(frame->rect().size.height, static_cast<float>(f.height)) << f.name << " at scale " << scale;
      // The "-hd" sheet was chosen at scale 2: twice the pixels for the same points.
      EXPECT_EQ(frame->rectInPixels().size.width, static_cast<float>(f.width * scale)) << f.name;
      EXPECT_FALSE(frame->rotated()) << f.name;
      ASSERT_NE(frame->texture(), nullptr);
    }
    EXPECT_EQ(cache->count(), expected);
  }
}

TEST_F(AssetgenFrameCache, EveryFontLoadsThroughTheEngineWithEveryCharacterAtBothScales) {
  for (int scale : {1, 2}) {
    kxContentScaleFactor = static_cast<float>(scale);
    for (const FontEntry& entry : fontCatalogue()) {
      KxRef<KxBMFontConfiguration> font = KxBMFontConfiguration::configurationWithFNTFile(entry.file + ".fnt");
      ASSERT_TRUE(font) << entry.file << " at scale " << scale;
      EXPECT_GT(font->commonHeight(), 0u) << entry.file;
      for (unsigned char ch : fontCharacters()) {
        EXPECT_GT(font->definition(ch).xAdvance, 0) << entry.file << " lacks '" << ch << "' at scale " << scale;
      }
    }
  }
}

TEST(AssetgenSounds, EverySoundDecodesInTheMixer) {
  platform::SdlAudio audio;
  ASSERT_TRUE(audio.hasDevice()) << "the tests run with SDL's dummy audio driver";
  for (const SoundEntry& sound : soundCatalogue()) {
    const std::string path = platform::Bundle::mainBundle().pathForResource(sound.file, "", "");
    ASSERT_FALSE(path.empty()) << sound.file;
    platform::SoundId id = 0;
    EXPECT_EQ(audio.createSystemSound(path, &id), 0) << sound.file;
    audio.disposeSystemSound(id);
    EXPECT_TRUE(audio.createPlayer(path)) << sound.file;
  }
}

}  // namespace
}  // namespace assetgen
