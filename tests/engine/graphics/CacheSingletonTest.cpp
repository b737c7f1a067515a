/*
 * Runs one singleton check against the texture, sprite-frame and animation caches. Each row of a
 * table gives a cache's label, its shared accessor, its purge function and a direct construction.
 * For each row, a direct construction must assert with the exact singleton message. Afterwards the
 * accessor must still return the same pointer it returned before the attempt.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/graphics/KxAnimationCache.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/graphics/KxTextureCache.h"
#include "platform/KxAssert.h"

namespace {

// Each cache refuses a second instance while its shared one lives, and makes a fresh shared
// one once that is purged.
TEST(CacheSingletons, ASecondInstanceBesideTheSharedOneIsRefused)
{
    const struct {
        const char* cache;
        std::function<KxObject*()> shared;
        std::function<void()> purge;
        std::function<void()> makeSecond;
    } caches[] = {
        {"texture cache", [] { return KxTextureCache::sharedTextureCache(); }, KxTextureCache::purgeSharedTextureCache,
         [] { kxMake<KxTextureCache>(); }},
        {"sprite-frame cache", [] { return KxSpriteFrameCache::sharedSpriteFrameCache(); },
         KxSpriteFrameCache::purgeSharedSpriteFrameCache, [] { kxMake<KxSpriteFrameCache>(); }},
        {"animation cache", [] { return KxAnimationCache::sharedAnimationCache(); },
         KxAnimationCache::purgeSharedAnimationCache, [] { kxMake<KxAnimationCache>(); }},
    };
    for (const auto& c : caches) {
        SCOPED_TRACE(c.cache);
        // Purging first means the check starts from a shared instance made here, whatever earlier
        // tests left behind.
        c.purge();
        KxObject* first = c.shared();
        try {
            c.makeSecond();
            ADD_FAILURE() << "no assertion";
        } catch (const KxAssertionError& e) {
            EXPECT_STREQ(e.what(), "Attempted to allocate a second instance of a singleton.");
        }
        EXPECT_EQ(c.shared(), first);
        c.purge();
        EXPECT_NO_THROW(c.shared());
        // The final purge leaves no shared instance for the tests that follow.
        c.purge();
    }
}

} // namespace
