/*
 * Sets up a node that draws a texture atlas cut into equal tiles. initWithTileFile converts the
 * tile size to pixels, loads the atlas and counts how many tiles fit. texture(), and every setter
 * and helper that calls it, needs a loaded atlas. Colour and opacity combine into color_, which is
 * the colour drawn with every quad.
 */
#include "KxAtlasNode.h"

#include "engine/support/KxContentScale.h"
#include "platform/KxLog.h"

bool KxAtlasNode::initWithTileFile(const std::string& tileFile, int tileWidth, int tileHeight, uint32_t itemsToRender)
{
    // Points become pixels, truncated: 10 points at a content scale of 2 give 20 pixels.
    itemWidth_ = int(float(tileWidth) * kxContentScaleFactor);
    itemHeight_ = int(float(tileHeight) * kxContentScaleFactor);
    if (itemWidth_ <= 0 || itemHeight_ <= 0) {
        KXLOGERROR("KxAtlasNode: tiles of %d x %d points are empty", tileWidth, tileHeight);
        return false;
    }
    opacity_ = 255;
    color_ = colorUnmodified_ = {255, 255, 255};
    opacityModifyRGB_ = true;
    blendFunc_ = kKxBlendFuncDefault;
    textureAtlas_ = kxMake<KxTextureAtlas>();
    if (!textureAtlas_->initWithFile(tileFile, itemsToRender)) {
        KXLOGERROR("KxAtlasNode: no tiles from %s", tileFile.c_str());
        textureAtlas_ = nullptr;
        return false;
    }
    // These read the atlas's texture, so they run only after the load succeeded; on every failure
    // textureAtlas_ is reset to null.
    updateBlendFunc();
    updateOpacityModifyRGB();
    calculateMaxItems();
    if (itemsPerRow_ == 0) {
        KXLOGERROR("KxAtlasNode: %s is narrower than one tile of %d pixels", tileFile.c_str(), itemWidth_);
        textureAtlas_ = nullptr;
        return false;
    }
    return true;
}

void KxAtlasNode::calculateMaxItems()
{
    KxSize size = texture()->contentSizeInPixels();
    itemsPerColumn_ = int(size.height / float(itemHeight_));
    // Only whole tiles count: a 256 x 128 pixel image with 20 x 16 tiles gives 12 per row and 8
    // per column.
    itemsPerRow_ = int(size.width / float(itemWidth_));
}

void KxAtlasNode::updateBlendFunc()
{
    // Premultiplied textures keep the current blend function.
    if (!texture()->hasPremultipliedAlpha())
        blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

void KxAtlasNode::updateOpacityModifyRGB()
{
    opacityModifyRGB_ = texture()->hasPremultipliedAlpha();
}

void KxAtlasNode::setTexture(KxTexture2D* texture)
{
    textureAtlas_->setTexture(texture);
    updateBlendFunc();
    updateOpacityModifyRGB();
}

kxColor3B KxAtlasNode::color() const
{
    return opacityModifyRGB_ ? colorUnmodified_ : color_;
}

void KxAtlasNode::setColor(kxColor3B color)
{
    color_ = colorUnmodified_ = color;
    if (opacityModifyRGB_) {
        // Premultiplied look: colour 200 at opacity 128 gives 200 * 128 / 255 = 100, while
        // colorUnmodified_ keeps 200.
        color_.r = uint8_t(color.r * opacity_ / 255);
        color_.g = uint8_t(color.g * opacity_ / 255);
        color_.b = uint8_t(color.b * opacity_ / 255);
    }
}

void KxAtlasNode::setOpacity(uint8_t opacity)
{
    opacity_ = opacity;
    // Without opacityModifyRGB, opacity only feeds the alpha passed to the atlas at draw time.
    if (opacityModifyRGB_)
        setColor(colorUnmodified_);
}

void KxAtlasNode::setOpacityModifyRGB(bool modify)
{
    // The colour is read before the flag changes, so the colour as set survives and is recomputed
    // under the new setting.
    kxColor3B current = color();
    opacityModifyRGB_ = modify;
    setColor(current);
}

void KxAtlasNode::draw()
{
    drawQuads(textureAtlas_->totalQuads());
}

void KxAtlasNode::drawQuads(uint32_t n)
{
    const kxBlendFunc defaultBlend;
    // GL blend state changes only when blendFunc_ differs from a default-constructed kxBlendFunc,
    // and it is set back to that default after drawing.
    bool newBlend = !(blendFunc_ == defaultBlend);
    if (newBlend)
        glBlendFunc(blendFunc_.src, blendFunc_.dst);
    textureAtlas_->drawNumberOfQuadsInColor(n, {color_.r, color_.g, color_.b, opacity_});
    if (newBlend)
        glBlendFunc(defaultBlend.src, defaultBlend.dst);
}
