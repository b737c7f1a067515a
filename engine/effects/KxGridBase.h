// KxGridBase: a node's effect grid. While the grid is active the node's visit lets it capture
// the node's drawing into a window-sized texture (beforeDraw) and draw that texture back
// through a mesh under a perspective projection (afterDraw). Grid actions move the mesh's
// vertices; KxGrid3D (a sheet of shared vertices) and KxTiledGrid3D (separate tiles) are the
// meshes. Positions are in pixels. A grid belongs to one node, which retains it.
#pragma once

#include <string>

#include "engine/effects/KxGrabber.h"
#include "engine/graphics/KxTexture2D.h"
#include "engine/support/KxTypes.h"
#include "platform/KxGeometry.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"

class KxNode;

class KxGridBase : public KxObject {
public:
    KxGridBase() = default;
    // Switches the grid off (restoring the director's projection) when it is on.
    ~KxGridBase() override;

    // Renders into a texture of its own, the window's size in pixels (padded to powers of
    // two). False, with a logged error, when the texture cannot be made or the size is not
    // one the mesh can hold (at least 1x1, at most 65,536 vertices).
    bool initWithSize(kxGridSize gridSize);
    // Inactive, no reuse; computes the step, attaches the texture to a grabber (which throws
    // "Frame Grabber" when it cannot) and builds the mesh.
    bool initWithSize(kxGridSize gridSize, KxTexture2D* texture, bool flippedTexture);

    // Virtual so that the node's hooks can be observed with a stand-in grid.
    virtual bool active() const { return active_; }
    // Switching off puts the director's projection back.
    void setActive(bool active);
    int reuseGrid() const { return reuseGrid_; }
    void setReuseGrid(int reuseGrid) { reuseGrid_ = reuseGrid; }
    kxGridSize gridSize() const { return gridSize_; }
    // One cell in pixels.
    KxPoint step() const { return step_; }
    void setStep(KxPoint step) { step_ = step; }
    KxTexture2D* texture() const { return texture_.get(); }
    void setTexture(KxTexture2D* texture);
    KxGrabber* grabber() const { return grabber_.get(); }
    void setGrabber(KxGrabber* grabber);
    bool isTextureFlipped() const { return isTextureFlipped_; }
    // A change rebuilds the mesh.
    void setIsTextureFlipped(bool flipped);

    // Keeps the projection and viewport in place; 2D projection over the window, then drawing
    // goes to the texture.
    virtual void beforeDraw();
    // Back to the screen, 3D projection, the device orientation and the node's camera, then
    // the texture through the mesh; then the projection and viewport beforeDraw found, so that
    // the nodes drawn after it (and, next frame, before it) keep the director's projection.
    virtual void afterDraw(KxNode* target);

    // The meshes: abstract here (throw "GridBase" / "Abstract class needs implementation").
    virtual void blit();
    // When reuseGrid > 0: the current shape becomes the base shape, and reuseGrid drops by 1.
    virtual void reuse();
    virtual void calculateVertexPoints();

    void set2DProjection();
    void set3DProjection();
    void applyLandscape();

    // "<class = address | Dimensions = XxY>"
    std::string description() const;

protected:
    // A new grid of kind T, or null when it cannot be made.
    template <class T>
    static KxRef<T> makeGrid(kxGridSize gridSize)
    {
        auto grid = kxMake<T>();
        return grid->initWithSize(gridSize) ? grid : nullptr;
    }
    template <class T>
    static KxRef<T> makeGrid(kxGridSize gridSize, KxTexture2D* texture, bool flippedTexture)
    {
        auto grid = kxMake<T>();
        return grid->initWithSize(gridSize, texture, flippedTexture) ? grid : nullptr;
    }
    // The number of vertices the mesh needs for the size (none in the abstract base).
    virtual long vertexCount(kxGridSize) const { return 0; }

    bool active_ = false;
    int reuseGrid_ = 0;
    kxGridSize gridSize_;
    KxRef<KxTexture2D> texture_;
    KxPoint step_;
    KxRef<KxGrabber> grabber_;
    bool isTextureFlipped_ = false;

private:
    GLfloat savedProjection_[16] = {};
    GLint savedViewport_[4] = {};
};
