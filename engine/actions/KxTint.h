// Colour over time, on a target with the colour protocol: KxTintTo from the colour at the
// start to a given one; KxTintBy by signed channel deltas (a channel pushed past 0..255
// wraps round), reversed by negating them.
#pragma once

#include <cstdint>

#include "engine/actions/KxActionInterval.h"
#include "engine/support/KxTypes.h"

class KxTintTo : public KxActionInterval {
public:
    KxTintTo(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static KxRef<KxTintTo> actionWithDuration(float duration, uint8_t red, uint8_t green, uint8_t blue);

    void startWithTarget(KxNode* target) override;
    void update(float t) override;
    KxRef<KxAction> copy() const override;

private:
    kxColor3B to_;
    kxColor3B from_;
};

class KxTintBy : public KxActionInterval {
public:
    KxTintBy(float duration, int16_t red, int16_t green, int16_t blue);
    static KxRef<KxTintBy> actionWithDuration(float duration, int16_t red, int16_t green, int16_t blue);

    void startWithTarget(KxNode* target) override;
    void update(float t) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

private:
    int16_t deltaR_ = 0;
    int16_t deltaG_ = 0;
    int16_t deltaB_ = 0;
    int16_t fromR_ = 0;
    int16_t fromG_ = 0;
    int16_t fromB_ = 0;
};
