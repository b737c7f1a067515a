/*
 * Implements the solid colour layer. The constructors set the colour and opacity, fill the vertex
 * colours and then size the quad. setContentSize writes the far vertex coordinates in pixels,
 * while the near ones stay at 0. Every colour or opacity change rewrites all four vertex colours
 * through the virtual updateColor, and draw switches texturing off for its untextured quad and
 * back on afterwards.
 */
#include "KxLayerColor.h"

#include "engine/core/KxDirector.h"
#include "engine/support/KxContentScale.h"
#include "engine/support/KxDrawCalls.h"

KxLayerColor::KxLayerColor(kxColor4B color, float width, float height)
    : opacity_(color.a), color_{color.r, color.g, color.b}
{
    // Called from a constructor, this runs this class's updateColor even for a derived layer,
    // because the derived part is not built yet.
    updateColor();
    setContentSize(KxSizeMake(width, height));
}

// The delegated constructor takes the window size in points from the shared director.
KxLayerColor::KxLayerColor(kxColor4B color)
    : KxLayerColor(color, KxDirector::sharedDirector()->winSize().width,
                   KxDirector::sharedDirector()->winSize().height)
{
}

KxRef<KxLayerColor> KxLayerColor::layerWithColor(kxColor4B color)
{
    return kxMake<KxLayerColor>(color);
}

KxRef<KxLayerColor> KxLayerColor::layerWithColor(kxColor4B color, float width, float height)
{
    return kxMake<KxLayerColor>(color, width, height);
}

void KxLayerColor::setContentSize(KxSize size)
{
    float w = size.width * kxContentScaleFactor;
    float h = size.height * kxContentScaleFactor;
    // Indices 2, 5, 6 and 7 are the x of bottom-right, the y of top-left and the x, y of
    // top-right; at scale 2 a size of 100×50 puts them at 200, 100, 200, 100.
    squareVertices_[2] = w;
    squareVertices_[5] = h;
    squareVertices_[6] = w;
    squareVertices_[7] = h;
    KxLayer::setContentSize(size);
}

void KxLayerColor::changeWidth(float width)
{
    setContentSize(KxSizeMake(width, contentSize_.height));
}

void KxLayerColor::changeHeight(float height)
{
    setContentSize(KxSizeMake(contentSize_.width, height));
}

// Despite its name, this overload sets both the width and the height.
void KxLayerColor::changeWidth(float width, float height)
{
    setContentSize(KxSizeMake(width, height));
}

void KxLayerColor::setColor(kxColor3B color)
{
    color_ = color;
    updateColor();
}

void KxLayerColor::setOpacity(uint8_t opacity)
{
    opacity_ = opacity;
    updateColor();
}

void KxLayerColor::updateColor()
{
    for (kxColor4B& c : squareColors_)
        c = {color_.r, color_.g, color_.b, opacity_};
}

void KxLayerColor::draw()
{
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glVertexPointer(2, GL_FLOAT, 0, squareVertices_);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, squareColors_);

    const kxBlendFunc defaultBlend;
    // Only the opaque case with the default blend leaves the blend function as it is.
    if (blendFunc_ == defaultBlend && opacity_ == 255) {
        kxDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    } else {
        // The default blend expects premultiplied colours, which these are not below full opacity.
        if (blendFunc_ == defaultBlend)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFunc(blendFunc_.src, blendFunc_.dst);
        kxDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // Afterwards the default pair is put back, not whatever was set before.
        glBlendFunc(defaultBlend.src, defaultBlend.dst);
    }

    // Turns back on what the start of draw switched off.
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
}
