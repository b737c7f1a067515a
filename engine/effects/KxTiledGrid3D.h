// KxTiledGrid3D: an effect grid whose mesh is separate tiles, each owning its four corners:
// tile (i, j), 0 <= i < gx, 0 <= j < gy, starts as the cell from (i * step.x, j * step.y) to
// one step further, flat at z 0. Actions read the base shape (originalTile) and write the
// current one (setTile); positions are not range-checked.
#pragma once

#include <GLES/gl.h>

#include <vector>

#include "engine/effects/KxGridBase.h"

class KxTiledGrid3D : public KxGridBase {
public:
    // Null when the grid cannot be made (see KxGridBase::initWithSize).
    static KxRef<KxTiledGrid3D> gridWithSize(kxGridSize gridSize);
    static KxRef<KxTiledGrid3D> gridWithSize(kxGridSize gridSize, KxTexture2D* texture, bool flippedTexture);

    kxQuad3 tile(kxGridSize pos) const;
    kxQuad3 originalTile(kxGridSize pos) const;
    void setTile(kxGridSize pos, const kxQuad3& coords);

    void blit() override;
    void reuse() override;
    void calculateVertexPoints() override;

    const std::vector<kxVertex3F>& vertices() const { return vertices_; }
    const std::vector<kxVertex3F>& originalVertices() const { return originalVertices_; }
    const std::vector<kxTex2F>& texCoordinates() const { return texCoordinates_; }
    const std::vector<GLushort>& indices() const { return indices_; }

protected:
    long vertexCount(kxGridSize gridSize) const override;

private:
    // The first of the tile's four vertices.
    size_t indexOf(kxGridSize pos) const { return 4 * (size_t(pos.x) * size_t(gridSize_.y) + size_t(pos.y)); }
    static kxQuad3 quadAt(const std::vector<kxVertex3F>& vertices, size_t index);

    std::vector<kxTex2F> texCoordinates_;
    std::vector<kxVertex3F> vertices_;
    std::vector<kxVertex3F> originalVertices_;
    std::vector<GLushort> indices_;
};
