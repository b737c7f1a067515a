// KxFlipX and KxFlipY: mirror their sprite horizontally or vertically at once (or undo it);
// each reverses to the opposite flag.
#pragma once

#include "engine/actions/KxActionInstant.h"

class KxFlipX : public KxActionInstant {
public:
    explicit KxFlipX(bool flipX);
    static KxRef<KxFlipX> actionWithFlipX(bool flipX);

    // Asserts that the target is a sprite.
    void startWithTarget(KxNode* target) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

private:
    bool flipX_ = false;
};

class KxFlipY : public KxActionInstant {
public:
    explicit KxFlipY(bool flipY);
    static KxRef<KxFlipY> actionWithFlipY(bool flipY);

    // Asserts that the target is a sprite.
    void startWithTarget(KxNode* target) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

private:
    bool flipY_ = false;
};
