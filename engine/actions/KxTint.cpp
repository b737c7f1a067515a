/*
 * Implements the two tint actions. Each one reads the target's colour through kxColorTarget when
 * it starts and keeps it as the start. On every update it sets the colour to the start plus the
 * change times the progress t, turning each channel into a byte with kxColorByte. KxTintTo's
 * change is the target colour minus the start, and KxTintBy's change is its stored signed delta.
 */
#include "KxTint.h"

#include "engine/actions/KxActionColor.h"
#include "engine/support/KxRGBAProtocol.h"

namespace {
// One channel at progress t: with from 100, change 50 and t 0.5 it passes 125 to kxColorByte.
uint8_t channel(float from, float change, float t)
{
    return kxColorByte(from + change * t);
}
}  // namespace

KxTintTo::KxTintTo(float duration, uint8_t red, uint8_t green, uint8_t blue)
    : KxActionInterval(duration), to_{red, green, blue}
{
}

KxRef<KxTintTo> KxTintTo::actionWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    return kxMake<KxTintTo>(duration, red, green, blue);
}

void KxTintTo::startWithTarget(KxNode* target)
{
    KxRGBAProtocol* rgba = kxColorTarget(target);
    KxActionInterval::startWithTarget(target);
    // The start colour is taken on each start, so every run tints from wherever the target is at
    // that moment.
    from_ = rgba->color();
}

void KxTintTo::update(float t)
{
    // The change is computed in int from the byte channels, so a fall from 200 to 50 gives -150
    // rather than wrapping; at t 1 the sum equals to_.
    kxColorTarget(target_)->setColor({channel(from_.r, float(to_.r - from_.r), t),
                                      channel(from_.g, float(to_.g - from_.g), t),
                                      channel(from_.b, float(to_.b - from_.b), t)});
}

KxRef<KxAction> KxTintTo::copy() const
{
    // The copy holds only the duration and the target colour; its start colour is read again when
    // it starts.
    return actionWithDuration(duration_, to_.r, to_.g, to_.b);
}

KxTintBy::KxTintBy(float duration, int16_t red, int16_t green, int16_t blue)
    : KxActionInterval(duration), deltaR_(red), deltaG_(green), deltaB_(blue)
{
}

KxRef<KxTintBy> KxTintBy::actionWithDuration(float duration, int16_t red, int16_t green, int16_t blue)
{
    return kxMake<KxTintBy>(duration, red, green, blue);
}

void KxTintBy::startWithTarget(KxNode* target)
{
    KxRGBAProtocol* rgba = kxColorTarget(target);
    KxActionInterval::startWithTarget(target);
    kxColor3B color = rgba->color();
    // The start is kept per channel as int16_t, alongside the signed deltas.
    fromR_ = color.r;
    fromG_ = color.g;
    fromB_ = color.b;
}

void KxTintBy::update(float t)
{
    // The deltas are not bounded by the start: a start of 200 with a delta of 100 reaches 300 at t
    // 1, and kxColorByte turns that into the byte that is set.
    kxColorTarget(target_)->setColor(
        {channel(fromR_, deltaR_, t), channel(fromG_, deltaG_, t), channel(fromB_, deltaB_, t)});
}

KxRef<KxFiniteTimeAction> KxTintBy::reverse() const
{
    // Runs the negated deltas over the same duration, undoing the change this action made.
    return actionWithDuration(duration_, int16_t(-deltaR_), int16_t(-deltaG_), int16_t(-deltaB_));
}

KxRef<KxAction> KxTintBy::copy() const
{
    return actionWithDuration(duration_, deltaR_, deltaG_, deltaB_);
}
