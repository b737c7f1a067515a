/*
 * Builds and refreshes the quads of a character-map label. initWithString sets up the tile atlas
 * with room for the text, and setString stores the text, grows the atlas when needed, recomputes
 * every quad and resizes the label. draw issues only the quads the current text needs. quadCount
 * caps the text length at the atlas capacity, so bytes beyond it are neither laid out nor drawn.
 */
#include "KxLabelAtlas.h"

#include <algorithm>

KxRef<KxLabelAtlas> KxLabelAtlas::labelWithString(const std::string& string, const std::string& charMapFile,
                                                  int itemWidth, int itemHeight, char startCharMap)
{
    auto label = kxMake<KxLabelAtlas>();
    if (!label->initWithString(string, charMapFile, itemWidth, itemHeight, startCharMap))
        return nullptr;
    return label;
}

bool KxLabelAtlas::initWithString(const std::string& string, const std::string& charMapFile, int itemWidth,
                                  int itemHeight, char startCharMap)
{
    string_ = string;
    // string_ is stored before initWithTileFile so that quadCount() already gives the starting
    // capacity, e.g. five quads for "12:30".
    if (!initWithTileFile(charMapFile, itemWidth, itemHeight, quadCount()))
        return false;
    mapStartChar_ = startCharMap;
    setString(string);
    return true;
}

uint32_t KxLabelAtlas::quadCount() const
{
    return uint32_t(std::min<size_t>(string_.size(), kKxTextureAtlasMaxCapacity));
}

void KxLabelAtlas::setString(const std::string& string)
{
    string_ = string;
    uint32_t n = quadCount();
    if (textureAtlas_->totalQuads() < n)
        textureAtlas_->resizeCapacity(n);
    updateAtlasValues();
    setContentSizeInPixels(KxSize{float(n) * float(itemWidth_), float(itemHeight_)});
}

void KxLabelAtlas::updateAtlasValues()
{
    KxTexture2D* texture = textureAtlas_->texture();
    const float textureWide = float(texture->pixelsWide()), textureHigh = float(texture->pixelsHigh());
    const float w = float(itemWidth_), h = float(itemHeight_);
    const uint32_t n = quadCount();
    for (uint32_t i = 0; i < n; ++i) {
        // The subtraction is done in 8 bits and wraps: with start character '0' (48), the byte '5'
        // gives tile 5 and the byte '/' (47) gives tile 255. With 4 tiles per row, tile 5 sits in
        // row 1, column 1.
        auto a = uint8_t(uint8_t(string_[i]) - uint8_t(mapStartChar_));
        float row = float(a / itemsPerRow_), column = float(a % itemsPerRow_);
        float left = w * column / textureWide, right = left + w / textureWide;
        float top = h * row / textureHigh, bottom = top + h / textureHigh;
        float x = float(i) * w;

        kxV3F_C4B_T2F_Quad quad;
        quad.tl.vertices = {x, h, 0};
        quad.tl.texCoords = {left, top};
        quad.bl.vertices = {x, 0, 0};
        quad.bl.texCoords = {left, bottom};
        quad.tr.vertices = {x + w, h, 0};
        quad.tr.texCoords = {right, top};
        quad.br.vertices = {x + w, 0, 0};
        quad.br.texCoords = {right, bottom};
        textureAtlas_->updateQuad(quad, i);
    }
}

void KxLabelAtlas::draw()
{
    drawQuads(quadCount());
}
