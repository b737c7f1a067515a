/*
 * Sets up a node's effect grid and brackets the node's drawing with it. initWithSize either makes
 * a zero-filled texture the size of the window or takes a given one, then rejects sizes the mesh
 * cannot hold, attaches a grabber and asks the subclass to build its vertices. beforeDraw saves
 * the projection and viewport, switches to a 2D projection and sends drawing into the texture.
 * afterDraw ends the capture, sets the 3D projection, orientation and camera, draws the texture
 * through the subclass's blit and restores what beforeDraw saved, so the two calls must come in
 * pairs. The mesh hooks throw here and are left to subclasses.
 */
#include "KxGridBase.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/core/KxCamera.h"
#include "engine/core/KxNode.h"
#include "engine/graphics/KxTexture2D.h"
#include "engine/platform/EAGLView.h"
#include "engine/platform/KxDirectorIOS.h"
#include "engine/support/KxContentScale.h"
#include "engine/support/KxDescription.h"
#include "engine/support/KxException.h"
#include "engine/support/KxPointExtension.h"
#include "platform/KxLog.h"

namespace {

// 16-bit indices address at most this many vertices.
constexpr long kMaxVertices = 65536;

// Shared body of the three mesh hooks; it is noreturn because it throws every time.
[[noreturn]] void abstractCall()
{
    throw KxException("GridBase", "Abstract class needs implementation");
}

}  // namespace

KxGridBase::~KxGridBase()
{
    // Goes through setActive so that the director's projection is put back as well.
    if (active_)
        setActive(false);
}

bool KxGridBase::initWithSize(kxGridSize gridSize)
{
    KxDirector* director = KxDirector::sharedDirector();
    KxSize size = director->winSizeInPixels();
    // Example: a 480 x 320 window gives a 512 x 512 texture.
    uint32_t width = kxNextPOT(uint32_t(size.width));
    uint32_t height = kxNextPOT(uint32_t(size.height));
    EAGLView* view = director->openGLView();
    // A 16-bit RGB565 view gets an RGB565 texture; any other view, or no view at all, gets
    // RGBA8888.
    KxTexture2DPixelFormat format = view && view->pixelFormat() == kEAGLColorFormatRGB565
                                        ? kKxTexture2DPixelFormat_RGB565
                                        : kKxTexture2DPixelFormat_RGBA8888;
    // Four bytes per pixel are allocated whatever the format; for 512 x 512 that is 1,048,576 zero
    // bytes.
    std::vector<uint8_t> zeros(size_t(width) * height * 4, 0);
    auto texture = kxMake<KxTexture2D>();
    // The unpadded window size becomes the content size, so the step below divides the window and
    // not the padded texture.
    if (!texture->initWithData(zeros.data(), format, width, height, size)) {
        KXLOGERROR("GridBase: no texture of %u x %u pixels for the grid", width, height);
        return false;
    }
    return initWithSize(gridSize, texture.get(), false);
}

bool KxGridBase::initWithSize(kxGridSize gridSize, KxTexture2D* texture, bool flippedTexture)
{
    // vertexCount is virtual and is called after construction, so a subclass's count applies; the
    // base counts 0 and fails only on sizes below 1. A failed check leaves every field as it was.
    if (gridSize.x < 1 || gridSize.y < 1 || vertexCount(gridSize) > kMaxVertices) {
        KXLOGERROR("GridBase: a grid of %d x %d cells is not supported", gridSize.x, gridSize.y);
        return false;
    }
    active_ = false;
    reuseGrid_ = 0;
    gridSize_ = gridSize;
    texture_ = texture;
    isTextureFlipped_ = flippedTexture;
    KxSize content = texture->contentSizeInPixels();
    // Example: 480 x 320 content in a 10 x 8 grid gives cells of 48 x 40 pixels.
    step_ = kxp(content.width / float(gridSize.x), content.height / float(gridSize.y));
    grabber_ = kxMake<KxGrabber>();
    grabber_->grab(texture);
    // The mesh is built last because it reads the size, step, texture and flip that were set just
    // above.
    calculateVertexPoints();
    return true;
}

void KxGridBase::setActive(bool active)
{
    active_ = active;
    if (!active) {
        KxDirector* director = KxDirector::sharedDirector();
        // Reapplying the director's current projection undoes the projection state the grid used
        // while drawing.
        director->setProjection(director->projection());
    }
}

void KxGridBase::setTexture(KxTexture2D* texture)
{
    texture_ = texture;
}

void KxGridBase::setGrabber(KxGrabber* grabber)
{
    grabber_ = grabber;
}

void KxGridBase::setIsTextureFlipped(bool flipped)
{
    // An unchanged value returns early, so the mesh is not rebuilt.
    if (isTextureFlipped_ == flipped)
        return;
    isTextureFlipped_ = flipped;
    calculateVertexPoints();
}

void KxGridBase::beforeDraw()
{
    // Saved here, before set2DProjection overwrites them; afterDraw loads them back.
    glGetFloatv(GL_PROJECTION_MATRIX, savedProjection_);
    glGetIntegerv(GL_VIEWPORT, savedViewport_);
    set2DProjection();
    grabber_->beforeRender(texture_.get());
}

void KxGridBase::afterDraw(KxNode* target)
{
    // Capture has to end before anything is drawn to the screen.
    grabber_->afterRender(texture_.get());
    set3DProjection();
    applyLandscape();
    KxCamera* camera = target->camera();
    // Only a dirty camera is applied. It is located between a translation to the anchor and back,
    // so it turns about the node's anchor point and not about the origin.
    if (camera->dirty()) {
        KxPoint anchor = target->anchorPointInPixels();
        glTranslatef(anchor.x, anchor.y, 0);
        camera->locate();
        glTranslatef(-anchor.x, -anchor.y, 0);
    }
    // kxGridBlit draws with whatever texture is bound, so the grid's texture is bound first.
    glBindTexture(GL_TEXTURE_2D, texture_->name());
    blit();

    // The node's visit pops the model-view matrix; the projection is ours to put back.
    glViewport(savedViewport_[0], savedViewport_[1], savedViewport_[2], savedViewport_[3]);
    // Ends in model-view mode, the mode the node's visit continues in.
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(savedProjection_);
    glMatrixMode(GL_MODELVIEW);
}

void KxGridBase::blit()
{
    abstractCall();
}

void KxGridBase::reuse()
{
    abstractCall();
}

void KxGridBase::calculateVertexPoints()
{
    abstractCall();
}

void KxGridBase::set2DProjection()
{
    // Resets the current matrix, sets a viewport covering the whole window and an orthographic
    // projection of one unit per pixel with depth -1024 to 1024, then returns to model-view mode.
    KxSize size = KxDirector::sharedDirector()->winSizeInPixels();
    glLoadIdentity();
    glViewport(0, 0, GLsizei(size.width), GLsizei(size.height));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0, size.width, 0, size.height, -1024, 1024);
    glMatrixMode(GL_MODELVIEW);
}

void KxGridBase::set3DProjection()
{
    KxDirector* director = KxDirector::sharedDirector();
    director->apply3DProjection(director->displaySizeInPixels());
}

void KxGridBase::applyLandscape()
{
    // Only the iOS director has an orientation transform; with any other director nothing is
    // applied.
    auto* director = dynamic_cast<KxDirectorIOS*>(KxDirector::sharedDirector());
    if (!director)
        return;
    KxDirectorIOS::applyOrientationTransform(director->deviceOrientation(), director->displaySizeInPixels());
}

std::string KxGridBase::description() const
{
    char text[256];
    // The address is printed as eight hex digits taken from its low 32 bits.
    std::snprintf(text, sizeof text, "<%s = %08X | Dimensions = %ix%i>", kxClassName(this).c_str(),
                  unsigned(uintptr_t(this)), gridSize_.x, gridSize_.y);
    return text;
}
