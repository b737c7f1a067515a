/*
 * Keeps the shared table of named animations: the singleton calls wrap KxSingleton, adding files
 * each non-null animation under its own name, and lookup returns a raw pointer or null.
 */
#include "AnimationsManager.h"

#include "platform/KxSingleton.h"

AnimationsManager* AnimationsManager::getSingleton()
{
    return KxSingleton<AnimationsManager>::shared();
}

void AnimationsManager::purgeSingleton()
{
    KxSingleton<AnimationsManager>::purge();
}

void AnimationsManager::addAnimation(KxAnimation* animation)
{
    if (animation)
        animations_[animation->name()] = animation;
}

KxAnimation* AnimationsManager::getAnimationByTag(const std::string& name) const
{
    auto found = animations_.find(name);
    return found == animations_.end() ? nullptr : found->second.get();
}
