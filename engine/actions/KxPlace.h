// KxPlace: puts its target at a point (in points) at once.
#pragma once

#include "engine/actions/KxActionInstant.h"
#include "platform/KxGeometry.h"

class KxPlace : public KxActionInstant {
public:
    explicit KxPlace(KxPoint position);
    static KxRef<KxPlace> actionWithPosition(KxPoint position);

    void startWithTarget(KxNode* target) override;
    KxRef<KxAction> copy() const override;

private:
    KxPoint position_;
};
