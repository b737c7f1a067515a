/*
 * On each update, every tile asks testFunc for its distance from the moving front and is then
 * turned off, shrunk or restored. Subclasses change only testFunc and, for the vertical sweeps,
 * transformTile; the update loop is shared. Tiles are always rebuilt from originalTile, so each
 * frame starts from the undisturbed grid and no change accumulates.
 */
#include "KxFadeOutTiles.h"

#include <cmath>

#include "engine/core/KxNode.h"

KxRef<KxFadeOutTRTiles> KxFadeOutTRTiles::actionWithSize(kxGridSize gridSize, float duration)
{
    return kxMake<KxFadeOutTRTiles>(gridSize, duration);
}

KxRef<KxAction> KxFadeOutTRTiles::copy() const
{
    return actionWithSize(gridSize_, duration_);
}

float KxFadeOutTRTiles::testFunc(kxGridSize pos, float time) const
{
    // s is the sweep front measured in sums of tile indices. In a 4 x 3 grid at t = 0.5, s = 3.5:
    // tile (1, 1) gets (2 / 3.5)^6, about 0.035, and is shrunk almost to nothing, while tile (3,
    // 2) gets (5 / 3.5)^6, above 1, and stays whole.
    float s = float(gridSize_.x) * time + float(gridSize_.y) * time;
    // At t = 0 the front has not moved, so every tile is reported whole instead of dividing by
    // zero.
    if (s == 0)
        return 1;
    // The power of 6 makes the change from whole to gone steep near the front. Tile (0, 0) gives 0
    // for any t > 0 and is switched off at once.
    return powf(float(pos.x + pos.y) / s, 6);
}

void KxFadeOutTRTiles::turnOnTile(kxGridSize pos)
{
    setTile(pos, originalTile(pos));
}

void KxFadeOutTRTiles::turnOffTile(kxGridSize pos)
{
    // The tile's corners are replaced by a default quad; restoring the tile later needs only
    // originalTile.
    setTile(pos, kxQuad3{});
}

void KxFadeOutTRTiles::transformTile(kxGridSize pos, float distance)
{
    kxQuad3 coords = originalTile(pos);
    KxPoint step = target_->grid()->step();
    // Each corner moves inwards by half a step scaled by (1 - distance). At distance 0.5 with a
    // 20-point step, the corners move 5 points in x, leaving the tile half its width.
    float hx = step.x / 2 * (1 - distance);
    float hy = step.y / 2 * (1 - distance);
    coords.bl.x += hx;
    coords.bl.y += hy;
    coords.br.x -= hx;
    coords.br.y += hy;
    coords.tl.x += hx;
    coords.tl.y -= hy;
    coords.tr.x -= hx;
    coords.tr.y -= hy;
    setTile(pos, coords);
}

void KxFadeOutTRTiles::update(float t)
{
    for (int i = 0; i < gridSize_.x; ++i) {
        for (int j = 0; j < gridSize_.y; ++j) {
            float distance = testFunc({i, j}, t);
            // Only an exact 0 turns a tile off; a tiny positive distance still goes through
            // transformTile.
            if (distance == 0)
                turnOffTile({i, j});
            else if (distance < 1)
                transformTile({i, j}, distance);
            else
                turnOnTile({i, j});
        }
    }
}

KxRef<KxFadeOutBLTiles> KxFadeOutBLTiles::actionWithSize(kxGridSize gridSize, float duration)
{
    return kxMake<KxFadeOutBLTiles>(gridSize, duration);
}

KxRef<KxAction> KxFadeOutBLTiles::copy() const
{
    return actionWithSize(gridSize_, duration_);
}

float KxFadeOutBLTiles::testFunc(kxGridSize pos, float time) const
{
    // Tile (0, 0) would divide by zero here, so it is always reported whole.
    if (pos.x + pos.y == 0)
        return 1;
    // At t = 1, s is 0, so every other tile gets 0 and turns off. At t = 0 in a 4 x 3 grid, s = 7
    // and every tile has i + j <= 5, so all tiles stay whole.
    float s = float(gridSize_.x) * (1 - time) + float(gridSize_.y) * (1 - time);
    return powf(s / float(pos.x + pos.y), 6);
}

KxRef<KxFadeOutUpTiles> KxFadeOutUpTiles::actionWithSize(kxGridSize gridSize, float duration)
{
    return kxMake<KxFadeOutUpTiles>(gridSize, duration);
}

KxRef<KxAction> KxFadeOutUpTiles::copy() const
{
    return actionWithSize(gridSize_, duration_);
}

float KxFadeOutUpTiles::testFunc(kxGridSize pos, float time) const
{
    // Only the row index counts, so whole rows shrink together; row 0 gives 0 for any t > 0 and
    // goes first.
    float s = float(gridSize_.y) * time;
    if (s == 0)
        return 1;
    return powf(float(pos.y) / s, 6);
}

void KxFadeOutUpTiles::transformTile(kxGridSize pos, float distance)
{
    kxQuad3 coords = originalTile(pos);
    // Only the y coordinates move, so tiles keep their full width while their height shrinks.
    float hy = target_->grid()->step().y / 2 * (1 - distance);
    coords.bl.y += hy;
    coords.br.y += hy;
    coords.tl.y -= hy;
    coords.tr.y -= hy;
    setTile(pos, coords);
}

KxRef<KxFadeOutDownTiles> KxFadeOutDownTiles::actionWithSize(kxGridSize gridSize, float duration)
{
    return kxMake<KxFadeOutDownTiles>(gridSize, duration);
}

KxRef<KxAction> KxFadeOutDownTiles::copy() const
{
    return actionWithSize(gridSize_, duration_);
}

float KxFadeOutDownTiles::testFunc(kxGridSize pos, float time) const
{
    // The bottom row has j = 0 and is always kept whole. Higher rows have larger j, so they reach
    // 0 first.
    if (pos.y == 0)
        return 1;
    return powf(float(gridSize_.y) * (1 - time) / float(pos.y), 6);
}
