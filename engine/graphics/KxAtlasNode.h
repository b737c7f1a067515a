// KxAtlasNode: a node that draws a texture atlas whose texture is a grid of equal tiles, every
// quad in the node's one colour and opacity. Subclasses (the character-map label, the tile
// maps) fill the quads in updateAtlasValues. Tile sizes are given in points and kept in
// pixels; the grid is counted in pixels of the (possibly "-hd") image.
#pragma once

#include <string>

#include "engine/core/KxNode.h"
#include "engine/graphics/KxTextureAtlas.h"
#include "engine/support/KxRGBAProtocol.h"
#include "engine/support/KxTypes.h"

class KxAtlasNode : public KxNode, public KxRGBAProtocol {
public:
    // False (logged) when the image cannot be loaded, a tile size is not positive or the
    // image is narrower than one tile.
    bool initWithTileFile(const std::string& tileFile, int tileWidth, int tileHeight, uint32_t itemsToRender);

    // Fills the atlas's quads.
    virtual void updateAtlasValues() = 0;

    // With opacityModifyRGB the colour drawn is the colour set times opacity / 255; color()
    // returns the colour as set.
    kxColor3B color() const override;
    void setColor(kxColor3B color) override;
    uint8_t opacity() const override { return opacity_; }
    void setOpacity(uint8_t opacity) override;
    bool doesOpacityModifyRGB() const { return opacityModifyRGB_; }
    void setOpacityModifyRGB(bool modify);
    kxBlendFunc blendFunc() const { return blendFunc_; }
    void setBlendFunc(kxBlendFunc blendFunc) { blendFunc_ = blendFunc; }
    KxTextureAtlas* textureAtlas() const { return textureAtlas_.get(); }
    void setTextureAtlas(KxTextureAtlas* atlas) { textureAtlas_ = atlas; }
    KxTexture2D* texture() const { return textureAtlas_->texture(); }
    void setTexture(KxTexture2D* texture);

    int itemsPerRow() const { return itemsPerRow_; }
    int itemsPerColumn() const { return itemsPerColumn_; }
    int itemWidth() const { return itemWidth_; }
    int itemHeight() const { return itemHeight_; }

    // Every quad in the node's colour (the vertex colours are not used).
    void draw() override;

protected:
    KxAtlasNode() = default;
    // Draws the first n quads as draw() describes.
    void drawQuads(uint32_t n);

    KxRef<KxTextureAtlas> textureAtlas_;
    int itemsPerRow_ = 0;
    int itemsPerColumn_ = 0;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    kxBlendFunc blendFunc_;
    uint8_t opacity_ = 255;
    kxColor3B color_{255, 255, 255};
    kxColor3B colorUnmodified_{255, 255, 255};
    bool opacityModifyRGB_ = true;

private:
    void updateBlendFunc();
    void updateOpacityModifyRGB();
    void calculateMaxItems();
};
