// KxGrid3D: an effect grid whose mesh is one sheet of shared vertices: grid point (i, j),
// 0 <= i <= gx, 0 <= j <= gy, starts at (i * step.x, j * step.y, 0). Actions read the base
// shape (originalVertex) and write the current one (setVertex); positions are not range-checked.
#pragma once

#include <GLES/gl.h>

#include <vector>

#include "engine/effects/KxGridBase.h"

class KxGrid3D : public KxGridBase {
public:
    // Null when the grid cannot be made (see KxGridBase::initWithSize).
    static KxRef<KxGrid3D> gridWithSize(kxGridSize gridSize);
    static KxRef<KxGrid3D> gridWithSize(kxGridSize gridSize, KxTexture2D* texture, bool flippedTexture);

    kxVertex3F vertex(kxGridSize pos) const;
    kxVertex3F originalVertex(kxGridSize pos) const;
    void setVertex(kxGridSize pos, kxVertex3F vertex);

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
    size_t indexOf(kxGridSize pos) const { return size_t(pos.x) * size_t(gridSize_.y + 1) + size_t(pos.y); }

    std::vector<kxTex2F> texCoordinates_;
    std::vector<kxVertex3F> vertices_;
    std::vector<kxVertex3F> originalVertices_;
    std::vector<GLushort> indices_;
};
