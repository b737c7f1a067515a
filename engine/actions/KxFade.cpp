/*
 * Fade actions write an opacity byte computed from the progress through the target's colour
 * protocol; In and Out reverse into each other, and FadeTo reads its start opacity when started.
 */
#include "KxFade.h"

#include "engine/actions/KxActionColor.h"
#include "engine/support/KxRGBAProtocol.h"

KxRef<KxFadeIn> KxFadeIn::actionWithDuration(float duration)
{
    return kxMake<KxFadeIn>(duration);
}

void KxFadeIn::update(float t)
{
    kxColorTarget(target_)->setOpacity(kxColorByte(255 * t));
}

KxRef<KxFiniteTimeAction> KxFadeIn::reverse() const
{
    return KxFadeOut::actionWithDuration(duration_);
}

KxRef<KxAction> KxFadeIn::copy() const
{
    return actionWithDuration(duration_);
}

KxRef<KxFadeOut> KxFadeOut::actionWithDuration(float duration)
{
    return kxMake<KxFadeOut>(duration);
}

void KxFadeOut::update(float t)
{
    kxColorTarget(target_)->setOpacity(kxColorByte(255 * (1 - t)));
}

KxRef<KxFiniteTimeAction> KxFadeOut::reverse() const
{
    return KxFadeIn::actionWithDuration(duration_);
}

KxRef<KxAction> KxFadeOut::copy() const
{
    return actionWithDuration(duration_);
}

KxFadeTo::KxFadeTo(float duration, uint8_t opacity) : KxActionInterval(duration), toOpacity_(opacity) {}

KxRef<KxFadeTo> KxFadeTo::actionWithDuration(float duration, uint8_t opacity)
{
    return kxMake<KxFadeTo>(duration, opacity);
}

void KxFadeTo::startWithTarget(KxNode* target)
{
    KxRGBAProtocol* rgba = kxColorTarget(target);
    KxActionInterval::startWithTarget(target);
    // Read once at start, so updates interpolate from the opacity the target had when the action
    // began.
    fromOpacity_ = rgba->opacity();
}

void KxFadeTo::update(float t)
{
    // uint8_t operands promote to int, so fading down gives a negative step rather than a wrapped
    // one: going from 200 to 50 at t = 0.5 gives 200 - 75 = 125.
    kxColorTarget(target_)->setOpacity(kxColorByte(float(fromOpacity_) + float(toOpacity_ - fromOpacity_) * t));
}

KxRef<KxAction> KxFadeTo::copy() const
{
    // Only the target opacity is copied; the copy reads its own start opacity.
    return actionWithDuration(duration_, toOpacity_);
}
