// Grid actions: timed actions that give their target an effect grid when they start and move
// its vertices or tiles on every update. Starting installs a new grid of the action's kind,
// unless the target's grid was told to be reused (KxReuseGrid): then that grid must be active,
// of this size and kind, and the action starts from its current deformation. The grid stays
// on the node after the action ends, until KxStopGrid or another grid action.
// KxGrid3DAction works on a KxGrid3D, KxTiledGrid3DAction on a KxTiledGrid3D.
#pragma once

#include "engine/actions/KxActionInterval.h"
#include "engine/effects/KxGrid3D.h"
#include "engine/effects/KxTiledGrid3D.h"

// Pi as a 32-bit float, as the effects' formulas use it.
inline constexpr float kxGridPI = 3.1415927f;

class KxGridAction : public KxActionInterval {
public:
    KxGridAction(kxGridSize gridSize, float duration);
    static KxRef<KxGridAction> actionWithSize(kxGridSize gridSize, float duration);

    // A new grid for this action; throws "GridBase" / "Abstract class needs implementation"
    // here. Null when the grid cannot be made.
    virtual KxRef<KxGridBase> grid() const;
    // Throws "GridBase" / "Cannot reuse grid" when reuse is asked for but the target's grid is
    // inactive, of another size or of another kind.
    void startWithTarget(KxNode* target) override;
    // Without a grid (it could not be made) the action ends at once and changes nothing.
    void step(float dt) override;
    KxRef<KxFiniteTimeAction> reverse() const override;
    KxRef<KxAction> copy() const override;

    kxGridSize gridSize() const { return gridSize_; }
    void setGridSize(kxGridSize gridSize) { gridSize_ = gridSize; }

protected:
    // Whether the grid is of the kind this action installs.
    virtual bool isOwnKind(const KxGridBase* grid) const;

    kxGridSize gridSize_;
};

class KxGrid3DAction : public KxGridAction {
public:
    using KxGridAction::KxGridAction;

    KxRef<KxGridBase> grid() const override;

    // The target's grid, forwarded.
    kxVertex3F vertex(kxGridSize pos) const;
    kxVertex3F originalVertex(kxGridSize pos) const;
    void setVertex(kxGridSize pos, kxVertex3F vertex);

protected:
    bool isOwnKind(const KxGridBase* grid) const override;
    KxGrid3D* targetGrid() const;
};

class KxTiledGrid3DAction : public KxGridAction {
public:
    using KxGridAction::KxGridAction;

    KxRef<KxGridBase> grid() const override;

    // The target's grid, forwarded.
    kxQuad3 tile(kxGridSize pos) const;
    kxQuad3 originalTile(kxGridSize pos) const;
    void setTile(kxGridSize pos, const kxQuad3& coords);

protected:
    bool isOwnKind(const KxGridBase* grid) const override;
    KxTiledGrid3D* targetGrid() const;
};
