/*
 * Plays a KxAnimation on a sprite target, where the frame index is the progress times the frame
 * count. stop can put back the frame that was shown at start. reverse builds a new animation from
 * copies of the frames in reverse order.
 */
#include "KxAnimate.h"

#include <algorithm>
#include <utility>

#include "engine/graphics/KxSprite.h"
#include "platform/KxAssert.h"

namespace {
KxAnimation* checked(KxAnimation* animation)
{
    // Both constructors check the animation; the first reads its frames to get the duration, so
    // the check runs inside that computation.
    KXAssert(animation, "Animate: argument Animation must be non-nil");
    return animation;
}

float framesDuration(KxAnimation* animation)
{
    return float(checked(animation)->frames().size()) * animation->delay();
}

KxSprite* spriteOf(KxNode* node)
{
    auto* sprite = dynamic_cast<KxSprite*>(node);
    KXAssert(sprite, "Animate: target must be a sprite");
    return sprite;
}
}  // namespace

KxAnimate::KxAnimate(KxAnimation* animation, bool restoreOriginalFrame)
    : KxActionInterval(framesDuration(animation)), animation_(animation), restoreOriginalFrame_(restoreOriginalFrame)
{
}

KxAnimate::KxAnimate(float duration, KxAnimation* animation, bool restoreOriginalFrame)
    : KxActionInterval(duration), animation_(checked(animation)), restoreOriginalFrame_(restoreOriginalFrame)
{
}

KxRef<KxAnimate> KxAnimate::actionWithAnimation(KxAnimation* animation, bool restoreOriginalFrame)
{
    return kxMake<KxAnimate>(animation, restoreOriginalFrame);
}

KxRef<KxAnimate> KxAnimate::actionWithDuration(float duration, KxAnimation* animation, bool restoreOriginalFrame)
{
    return kxMake<KxAnimate>(duration, animation, restoreOriginalFrame);
}

void KxAnimate::startWithTarget(KxNode* target)
{
    // Checked before the base start, so a target that is not a sprite asserts before the action
    // records it.
    KxSprite* sprite = spriteOf(target);
    KxActionInterval::startWithTarget(target);
    // The frame is kept only when it will be restored; a null frame means stop restores nothing.
    origFrame_ = restoreOriginalFrame_ ? sprite->displayedFrame() : nullptr;
}

void KxAnimate::update(float t)
{
    const KxAnimation::Frames& frames = animation_->frames();
    // Example: with 4 frames, t 0.5 gives frame 2 and t 0.99 gives frame 3 (3.96 truncated); the
    // min caps any rounding at the last frame.
    size_t count = frames.size();
    if (count == 0)
        return;
    // Progress outside 0..1 (from an ease) shows the first or the last frame.
    size_t index = t <= 0 ? 0 : t >= 1 ? count - 1 : std::min(size_t(float(count) * t), count - 1);
    KxSprite* sprite = spriteOf(target_);
    if (!sprite->isFrameDisplayed(frames[index]))
        sprite->setDisplayFrame(frames[index]);
}

void KxAnimate::stop()
{
    // target_ is null after a stop, so a second stop restores nothing.
    if (restoreOriginalFrame_ && target_ && origFrame_)
        spriteOf(target_)->setDisplayFrame(origFrame_);
    KxActionInterval::stop();
}

KxRef<KxFiniteTimeAction> KxAnimate::reverse() const
{
    KxAnimation::Frames reversed;
    for (auto frame = animation_->frames().rbegin(); frame != animation_->frames().rend(); ++frame)
        reversed.push_back((*frame)->copy());
    return actionWithDuration(duration_, KxAnimation::animationWithFrames(reversed, animation_->delay()),
                              restoreOriginalFrame_);
}

KxRef<KxAction> KxAnimate::copy() const
{
    return actionWithDuration(duration_, animation_, restoreOriginalFrame_);
}
