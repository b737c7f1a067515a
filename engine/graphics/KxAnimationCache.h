// KxAnimationCache: the registry of animations by name (a singleton).
#pragma once

#include <map>
#include <string>

#include "engine/graphics/KxAnimation.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"

class KxAnimationCache : public KxObject {
public:
    // A second instance beside the shared one is refused (an assertion).
    KxAnimationCache();

    static KxAnimationCache* sharedAnimationCache();
    static void purgeSharedAnimationCache();

    // Replaces an animation of the same name.
    void addAnimation(KxAnimation* animation, const std::string& name);
    void removeAnimationByName(const std::string& name);
    // Null for an unknown name.
    KxAnimation* animationByName(const std::string& name) const;

    std::string description() const;

private:
    std::map<std::string, KxRef<KxAnimation>, std::less<>> animations_;
};
