// The visibility switches: KxShow and KxHide (each the other's reverse) and KxToggleVisibility.
#pragma once

#include "engine/actions/KxActionInstant.h"

// An instant action that makes its target visible; its reverse is a KxHide.
class KxShow : public KxActionInstant {
public:
    static KxRef<KxShow> action();

    void startWithTarget(KxNode* target) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;
};

// An instant action that hides its target; its reverse is a KxShow.
class KxHide : public KxActionInstant {
public:
    static KxRef<KxHide> action();

    void startWithTarget(KxNode* target) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;
};

// An instant action that inverts its target's visibility when it starts; it declares no reverse of
// its own.
class KxToggleVisibility : public KxActionInstant {
public:
    static KxRef<KxToggleVisibility> action();

    void startWithTarget(KxNode* target) override;
    KxRef<KxAction> copy() const override;
};
