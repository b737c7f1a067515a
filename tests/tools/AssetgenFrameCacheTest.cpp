// The generated sheets as the game loads them: through the engine's texture and sprite-frame
// caches, at both content scales (scale 2 picks the "-hd" files), every catalogue frame is
// found with its size in points.
#include "tools/assetgen/Catalogue.h"

#include "engine/graphics/KxAnimationCache.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/graphics/KxTextureCache.h"
#include "engine/support/KxContentScale.h"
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

}  // namespace
}  // namespace assetgen
