// KxAnimate: plays an animation's frames on a sprite, each an equal share of the duration
// (by default the frame count times the animation's delay), and with restoreOriginalFrame
// shows the sprite's frame from before the start again when it is stopped. A frame is set only
// when it changes. An animation without frames shows nothing. Removed before it finishes, it
// is not stopped and restores nothing.
#pragma once

#include "engine/actions/KxActionInterval.h"
#include "engine/graphics/KxAnimation.h"
#include "engine/graphics/KxSpriteFrame.h"

class KxAnimate : public KxActionInterval {
public:
    // Assert "Animate: argument Animation must be non-nil".
    explicit KxAnimate(KxAnimation* animation, bool restoreOriginalFrame = true);
    KxAnimate(float duration, KxAnimation* animation, bool restoreOriginalFrame);
    static KxRef<KxAnimate> actionWithAnimation(KxAnimation* animation, bool restoreOriginalFrame = true);
    static KxRef<KxAnimate> actionWithDuration(float duration, KxAnimation* animation, bool restoreOriginalFrame);

    KxAnimation* animation() const { return animation_.get(); }
    void setAnimation(KxAnimation* animation) { animation_ = animation; }

    // Asserts that the target is a sprite.
    void startWithTarget(KxNode* target) override;
    void update(float t) override;
    void stop() override;
    // The frames (copies) in reverse order, same delay, duration and restore flag.
    KxRef<KxFiniteTimeAction> reverse() const override;
    // The same animation object.
    KxRef<KxAction> copy() const override;

private:
    KxRef<KxAnimation> animation_;
    KxRef<KxSpriteFrame> origFrame_;
    bool restoreOriginalFrame_ = false;
};
