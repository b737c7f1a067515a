/*
 * Keeps animations by name in one shared instance, made and purged through KxSingleton. The map
 * holds a counted reference to each animation, so an added animation stays alive at least until it
 * is removed or replaced.
 */
#include "KxAnimationCache.h"

#include <cstdio>

#include "platform/KxAssert.h"
#include "platform/KxSingleton.h"

KxAnimationCache* KxAnimationCache::sharedAnimationCache()
{
    return KxSingleton<KxAnimationCache>::shared();
}

void KxAnimationCache::purgeSharedAnimationCache()
{
    KxSingleton<KxAnimationCache>::purge();
}

KxAnimationCache::KxAnimationCache()
{
    // Constructing one directly after the shared instance exists fails this assertion.
    KXAssert(!KxSingleton<KxAnimationCache>::exists(),
             "Attempted to allocate a second instance of a singleton.");
}

void KxAnimationCache::addAnimation(KxAnimation* animation, const std::string& name)
{
    // operator[] replaces any animation already stored under the name and drops the cache's
    // reference to it.
    animations_[name] = animation;
}

void KxAnimationCache::removeAnimationByName(const std::string& name)
{
    // Erasing an unknown name does nothing.
    animations_.erase(name);
}

KxAnimation* KxAnimationCache::animationByName(const std::string& name) const
{
    auto found = animations_.find(name);
    // The raw pointer stays valid while the entry stays in the map, unless something else also
    // holds the animation.
    return found == animations_.end() ? nullptr : found->second.get();
}

std::string KxAnimationCache::description() const
{
    char text[96];
    std::snprintf(text, sizeof text, "<%s = %08X | num of animations =  %i>", "KxAnimationCache",
                  unsigned(uintptr_t(this)), int(animations_.size()));
    return text;
}
