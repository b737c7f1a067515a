// AnimationsManager: the game's store of named frame animations. The themes register theirs
// here (their names carry the theme prefix, so both themes' animations live side by side);
// the theme layer and the blocks look them up by name. Main thread only.
#pragma once

#include <map>
#include <string>

#include "engine/graphics/KxAnimation.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"

class AnimationsManager : public KxObject {
public:
    static AnimationsManager* getSingleton();
    // Drops the store, so that tests start clean.
    static void purgeSingleton();

    // Stores the animation under its name, replacing one of the same name.
    void addAnimation(KxAnimation* animation);
    // Null when no animation of that name is stored.
    KxAnimation* getAnimationByTag(const std::string& name) const;
    KxAnimation* getAnimation(const std::string& name) const { return getAnimationByTag(name); }
    void purgeObjects() { animations_.clear(); }

    size_t count() const { return animations_.size(); }

private:
    std::map<std::string, KxRef<KxAnimation>, std::less<>> animations_;
};
