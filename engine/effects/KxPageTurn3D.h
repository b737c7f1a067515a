// KxPageTurn3D: the sheet rolls up like a page turned from its bottom-right corner, about a
// cone whose apex moves down as the turn goes on; the page never sinks below z 0.5, the page
// beneath.
#pragma once

#include "engine/effects/KxGridAction.h"

class KxPageTurn3D : public KxGrid3DAction {
public:
    using KxGrid3DAction::KxGrid3DAction;
    static KxRef<KxPageTurn3D> actionWithSize(kxGridSize gridSize, float duration);

    void update(float t) override;
    KxRef<KxAction> copy() const override;
};
