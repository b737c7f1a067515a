// KxTextureAtlas: an array of textured quads on one texture with the matching 16-bit vertex
// indices, drawn from client-side arrays in indexed calls of at most kKxQuadsPerDrawCall quads
// (one call for most batches). Batch nodes, atlas nodes, labels and tile maps keep their quads
// here. 16-bit indices address at most 16,384 quads, so larger capacities are refused.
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
    kxV3F_C4B_T2F_Quad* quads() { return quads_.data(); }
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
    void removeAllQuads() { totalQuads_ = 0; }
    // False (the atlas is left empty) for a capacity beyond kKxTextureAtlasMaxCapacity.
    bool resizeCapacity(uint32_t newCapacity);

    // Draw with the caller's GL state and blend function.
    void drawQuads() { drawNumberOfQuads(totalQuads_); }
    void drawNumberOfQuads(uint32_t n);

    std::string description() const;

private:
    void initIndices();

    uint32_t totalQuads_ = 0;
    uint32_t capacity_ = 0;
    std::vector<kxV3F_C4B_T2F_Quad> quads_;
    std::vector<GLushort> indices_;
    KxRef<KxTexture2D> texture_;
};
