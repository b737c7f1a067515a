// KxTextureAtlas: an array of textured quads on one texture with the matching 16-bit vertex
// indices, drawn from client-side arrays in indexed calls of at most kKxQuadsPerDrawCall quads
// (one call for most batches). Batch nodes, atlas nodes, labels and tile maps keep their quads
// here. 16-bit indices address at most 16,384 quads, so larger capacities are refused.
//
// A call whose quads are all opaque white draws with the texture alone (KxQuadColoring), the
// same pixels for less work. The atlas counts the quads in use that are not, call by call, as
// they are written, inserted, moved and removed, so that a draw never looks through them.
#pragma once

#include <GLES/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/KxTexture2D.h"
#include "engine/support/KxTypes.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"

inline constexpr uint32_t kKxTextureAtlasMaxCapacity = 16384;

class KxTextureAtlas : public KxObject {
public:
    KxTextureAtlas() = default;

    // False (logged) for a capacity beyond kKxTextureAtlasMaxCapacity.
    bool initWithTexture(KxTexture2D* texture, uint32_t capacity);
    // The texture comes from the shared texture cache; false when it cannot be loaded.
    bool initWithFile(const std::string& file, uint32_t capacity);
    static KxRef<KxTextureAtlas> textureAtlasWithTexture(KxTexture2D* texture, uint32_t capacity);
    static KxRef<KxTextureAtlas> textureAtlasWithFile(const std::string& file, uint32_t capacity);

    uint32_t totalQuads() const { return totalQuads_; }
    uint32_t capacity() const { return capacity_; }
    // Written only through the calls below, which keep the count of white quads.
    const kxV3F_C4B_T2F_Quad* quads() const { return quads_.data(); }
    const GLushort* indices() const { return indices_.data(); }
    KxTexture2D* texture() const { return texture_.get(); }
    void setTexture(KxTexture2D* texture) { texture_ = texture; }

    // Writes quad `index` (below the capacity); the quads in use reach at least index + 1.
    void updateQuad(const kxV3F_C4B_T2F_Quad& quad, uint32_t index);
    // Inserts at `index`, moving the later quads up by one.
    void insertQuad(const kxV3F_C4B_T2F_Quad& quad, uint32_t index);
    // Moves one quad inside the used range.
    void insertQuadFromIndex(uint32_t oldIndex, uint32_t newIndex);
    // Removes one quad, moving the later quads down by one.
    void removeQuadAtIndex(uint32_t index);
    void removeAllQuads();
    // False (the atlas is left empty) for a capacity beyond kKxTextureAtlasMaxCapacity.
    bool resizeCapacity(uint32_t newCapacity);

    // Draw with the caller's GL state and blend function, each quad in its vertex colours.
    void drawQuads() { drawNumberOfQuads(totalQuads_); }
    void drawNumberOfQuads(uint32_t n);
    // Draws the first n quads all in one colour, their vertex colours unused; the colour is
    // left as the current colour.
    void drawNumberOfQuadsInColor(uint32_t n, kxColor4B color);
    // The quads in use in draw call `call` of drawQuads (quads from call * kKxQuadsPerDrawCall
    // on) that are not opaque white; a call with none draws with the texture alone.
    uint32_t nonWhiteQuadsInCall(uint32_t call) const
    {
        return call < nonWhiteQuadsInCall_.size() ? nonWhiteQuadsInCall_[call] : 0;
    }

    std::string description() const;

private:
    void initIndices();
    // Counts quad `index` as in use (+1) or no longer (-1) in its call, unless it is white.
    void countQuad(uint32_t index, int sign);
    // The quads [first, last) are about to move one place up or down: those crossing from one
    // call into the next take their count along.
    void countShiftUp(uint32_t first, uint32_t last);
    void countShiftDown(uint32_t first, uint32_t last);
    void recountAll();
    // Points the client arrays at quad `first`, the colour array too when asked.
    void pointArraysAt(uint32_t first, bool withColors) const;

    uint32_t totalQuads_ = 0;
    uint32_t capacity_ = 0;
    std::vector<kxV3F_C4B_T2F_Quad> quads_;
    std::vector<GLushort> indices_;
    std::vector<uint32_t> nonWhiteQuadsInCall_;
    KxRef<KxTexture2D> texture_;
};
