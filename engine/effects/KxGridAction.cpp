/*
 * Grid actions install a grid on their target when they start and then edit it through typed
 * accessors. startWithTarget reuses the target's grid while that grid's reuse count is positive;
 * otherwise it replaces it with a fresh grid from grid(). step ends the action at once when the
 * target has no grid. KxGrid3DAction and KxTiledGrid3DAction supply the grid kind and forward
 * vertex or tile calls to the target's grid.
 */
#include "KxGridAction.h"

#include "engine/actions/KxReverseTime.h"
#include "engine/core/KxNode.h"
#include "engine/support/KxException.h"
#include "platform/KxLog.h"

KxGridAction::KxGridAction(kxGridSize gridSize, float duration) : KxActionInterval(duration), gridSize_(gridSize) {}

KxRef<KxGridAction> KxGridAction::actionWithSize(kxGridSize gridSize, float duration)
{
    return kxMake<KxGridAction>(gridSize, duration);
}

KxRef<KxGridBase> KxGridAction::grid() const
{
    // The base has no grid kind, so starting a plain KxGridAction throws here.
    throw KxException("GridBase", "Abstract class needs implementation");
}

bool KxGridAction::isOwnKind(const KxGridBase*) const
{
    // No grid matches the base kind, so a plain grid action is always refused reuse.
    return false;
}

void KxGridAction::startWithTarget(KxNode* target)
{
    KxActionInterval::startWithTarget(target);
    // grid() is called before the reuse check, so for the base class it throws in either case.
    KxRef<KxGridBase> newGrid = grid();
    KxGridBase* targetGrid = target->grid();
    if (targetGrid && targetGrid->reuseGrid() > 0) {
        // Reuse needs an active grid of the same size and kind; anything else throws, for example
        // a 3D effect following a tiled one.
        if (!targetGrid->active() || !(targetGrid->gridSize() == gridSize_) || !isOwnKind(targetGrid))
            throw KxException("GridBase", "Cannot reuse grid");
        // The reused grid keeps its current shape as the new base and stays on the node, so this
        // start installs nothing.
        targetGrid->reuse();
        return;
    }
    if (targetGrid && targetGrid->active())
        targetGrid->setActive(false);
    if (!newGrid)
        KXLOGERROR("GridAction: no grid of %d x %d cells; the effect is skipped", gridSize_.x, gridSize_.y);
    // The grid is set even when null, which clears the node's grid so that step finishes the
    // action.
    target->setGrid(newGrid.get());
    if (newGrid)
        newGrid->setActive(true);
}

void KxGridAction::step(float dt)
{
    // Without a grid, the action jumps to its end without calling update, since update reaches the
    // grid through targetGrid.
    if (!target_->grid()) {
        elapsed_ = duration_;
        return;
    }
    KxActionInterval::step(dt);
}

KxRef<KxFiniteTimeAction> KxGridAction::reverse() const
{
    return KxReverseTime::actionWithAction(kxCopy(this).get());
}

KxRef<KxAction> KxGridAction::copy() const
{
    return actionWithSize(gridSize_, duration_);
}

KxRef<KxGridBase> KxGrid3DAction::grid() const
{
    return KxGrid3D::gridWithSize(gridSize_);
}

bool KxGrid3DAction::isOwnKind(const KxGridBase* grid) const
{
    return dynamic_cast<const KxGrid3D*>(grid) != nullptr;
}

KxGrid3D* KxGrid3DAction::targetGrid() const
{
    // The static_cast relies on startWithTarget having left a grid of this action's own kind on
    // the node, either through grid() or through the isOwnKind check on reuse.
    return static_cast<KxGrid3D*>(target_->grid());
}

kxVertex3F KxGrid3DAction::vertex(kxGridSize pos) const
{
    return targetGrid()->vertex(pos);
}

kxVertex3F KxGrid3DAction::originalVertex(kxGridSize pos) const
{
    return targetGrid()->originalVertex(pos);
}

void KxGrid3DAction::setVertex(kxGridSize pos, kxVertex3F vertex)
{
    targetGrid()->setVertex(pos, vertex);
}

KxRef<KxGridBase> KxTiledGrid3DAction::grid() const
{
    return KxTiledGrid3D::gridWithSize(gridSize_);
}

bool KxTiledGrid3DAction::isOwnKind(const KxGridBase* grid) const
{
    return dynamic_cast<const KxTiledGrid3D*>(grid) != nullptr;
}

KxTiledGrid3D* KxTiledGrid3DAction::targetGrid() const
{
    return static_cast<KxTiledGrid3D*>(target_->grid());
}

kxQuad3 KxTiledGrid3DAction::tile(kxGridSize pos) const
{
    return targetGrid()->tile(pos);
}

kxQuad3 KxTiledGrid3DAction::originalTile(kxGridSize pos) const
{
    return targetGrid()->originalTile(pos);
}

void KxTiledGrid3DAction::setTile(kxGridSize pos, const kxQuad3& coords)
{
    targetGrid()->setTile(pos, coords);
}
