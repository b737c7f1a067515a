// KxActionTween: moves a named float property of its target (KxNode::setValue) from one value
// to another over its duration, writing it on every update. It starts from the stored from
// value, not the property's current one. A name the target does not know is logged once per
// run and otherwise ignored.
#pragma once

#include <string>

#include "engine/actions/KxActionInterval.h"

class KxActionTween : public KxActionInterval {
public:
    KxActionTween(float duration, std::string key, float from, float to);
    static KxRef<KxActionTween> actionWithDuration(float duration, const std::string& key, float from, float to);

    void startWithTarget(KxNode* target) override;
    // Writes to - delta x (1 - t): exactly to at t = 1.
    void update(float t) override;
    // From to back to from over the same duration.
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

private:
    std::string key_;
    float from_ = 0;
    float to_ = 0;
    float delta_ = 0;
    bool unknownKeyLogged_ = false;
};
