// KxSplitRows slides the rows of the picture out sideways, odd rows to the right and even rows
// to the left, by the window's width at t = 1; KxSplitCols slides the columns out vertically,
// odd columns up and even columns down, by the window's height.
#pragma once

#include "engine/effects/KxGridAction.h"
#include "platform/KxGeometry.h"

class KxSplitRows : public KxTiledGrid3DAction {
public:
    // A grid 1 across and `rows` up.
    KxSplitRows(int rows, float duration);
    static KxRef<KxSplitRows> actionWithRows(int rows, float duration);

    // Also takes the window size in pixels.
    void startWithTarget(KxNode* target) override;
    void update(float t) override;
    KxRef<KxAction> copy() const override;

private:
    int rows_ = 0;
    KxSize winSize_;
};

class KxSplitCols : public KxTiledGrid3DAction {
public:
    // A grid `cols` across and 1 up.
    KxSplitCols(int cols, float duration);
    static KxRef<KxSplitCols> actionWithCols(int cols, float duration);

    // Also takes the window size in pixels.
    void startWithTarget(KxNode* target) override;
    void update(float t) override;
    KxRef<KxAction> copy() const override;

private:
    int cols_ = 0;
    KxSize winSize_;
};
