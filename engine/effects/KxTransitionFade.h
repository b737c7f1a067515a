// Transitions that fade: through a colour (the colour covers the outgoing scene, the scenes
// are swapped under it, and it uncovers the incoming scene), or across (a picture of the
// outgoing scene fades out over a picture of the incoming one; the live scenes are not drawn
// meanwhile).
#pragma once

#include "engine/effects/KxTransitionScene.h"
#include "engine/support/KxTypes.h"

// The tag of the layer a fade adds over the scenes.
inline constexpr int kKxSceneFadeTag = int(0xFADEFADE);

class KxTransitionFade : public KxTransitionScene {
public:
    // Through black.
    static KxRef<KxTransitionFade> transitionWithDuration(float duration, KxScene* scene);
    static KxRef<KxTransitionFade> transitionWithDuration(float duration, KxScene* scene, kxColor3B color);
    using KxTransitionScene::initWithDuration;
    void initWithDuration(float duration, KxScene* scene, kxColor3B color);

    // The colour's alpha byte stays 0: the layer starts transparent.
    kxColor4B color() const { return color_; }
    void onEnter() override;
    void onExit() override;

private:
    kxColor4B color_;
};

class KxTransitionCrossFade : public KxTransitionScene {
public:
    static KxRef<KxTransitionCrossFade> transitionWithDuration(float duration, KxScene* scene);
    void onEnter() override;
    void onExit() override;
    // Only the pictures are drawn.
    void draw() override {}
};
