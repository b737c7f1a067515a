/*
 * Splits the picture into strips with a tiled grid one cell wide or one cell tall. Alternate
 * strips slide in opposite directions, linearly with t, by the window size taken in pixels at
 * start.
 */
#include "KxSplit.h"

#include "engine/core/KxDirector.h"

namespace {

// +1 for odd, -1 for even.
float sideOf(int index)
{
    return index % 2 == 1 ? 1.0f : -1.0f;
}

// A pointer to member picks the axis, so rows and columns share one mover.
void moveTile(kxQuad3& coords, float kxVertex3F::*axis, float by)
{
    for (kxVertex3F* c : {&coords.bl, &coords.br, &coords.tl, &coords.tr})
        c->*axis += by;
}

}  // namespace

KxSplitRows::KxSplitRows(int rows, float duration) : KxTiledGrid3DAction({1, rows}, duration), rows_(rows) {}

KxRef<KxSplitRows> KxSplitRows::actionWithRows(int rows, float duration)
{
    return kxMake<KxSplitRows>(rows, duration);
}

void KxSplitRows::startWithTarget(KxNode* target)
{
    KxTiledGrid3DAction::startWithTarget(target);
    // The window is read at start, so a resize during the action does not change the distance.
    winSize_ = KxDirector::sharedDirector()->winSizeInPixels();
}

void KxSplitRows::update(float t)
{
    for (int j = 0; j < gridSize_.y; ++j) {
        kxQuad3 coords = originalTile({0, j});
        // Row 0 moves left and row 1 right; at t = 0.5 on a 960-pixel window, each row is 480
        // pixels out.
        moveTile(coords, &kxVertex3F::x, sideOf(j) * winSize_.width * t);
        setTile({0, j}, coords);
    }
}

KxRef<KxAction> KxSplitRows::copy() const
{
    return actionWithRows(rows_, duration_);
}

KxSplitCols::KxSplitCols(int cols, float duration) : KxTiledGrid3DAction({cols, 1}, duration), cols_(cols) {}

KxRef<KxSplitCols> KxSplitCols::actionWithCols(int cols, float duration)
{
    return kxMake<KxSplitCols>(cols, duration);
}

void KxSplitCols::startWithTarget(KxNode* target)
{
    KxTiledGrid3DAction::startWithTarget(target);
    winSize_ = KxDirector::sharedDirector()->winSizeInPixels();
}

void KxSplitCols::update(float t)
{
    for (int i = 0; i < gridSize_.x; ++i) {
        kxQuad3 coords = originalTile({i, 0});
        moveTile(coords, &kxVertex3F::y, sideOf(i) * winSize_.height * t);
        setTile({i, 0}, coords);
    }
}

KxRef<KxAction> KxSplitCols::copy() const
{
    return actionWithCols(cols_, duration_);
}
