/*
 * Builds and edits one shared-vertex mesh. calculateVertexPoints lays out the vertex,
 * texture-coordinate and index arrays and snapshots the vertices as the base shape; actions then
 * overwrite vertices_, and blit draws them. All per-point access goes through indexOf, which
 * groups points by column, gy + 1 per column.
 */
#include "KxGrid3D.h"

#include <algorithm>

#include "engine/effects/KxGridMesh.h"

KxRef<KxGrid3D> KxGrid3D::gridWithSize(kxGridSize gridSize)
{
    return makeGrid<KxGrid3D>(gridSize);
}

KxRef<KxGrid3D> KxGrid3D::gridWithSize(kxGridSize gridSize, KxTexture2D* texture, bool flippedTexture)
{
    return makeGrid<KxGrid3D>(gridSize, texture, flippedTexture);
}

long KxGrid3D::vertexCount(kxGridSize gridSize) const
{
    // This counts points, not cells: a 4 x 3 grid has 5 * 4 = 20 vertices. Using long keeps the
    // product from overflowing int.
    return long(gridSize.x + 1) * long(gridSize.y + 1);
}

kxVertex3F KxGrid3D::vertex(kxGridSize pos) const
{
    return vertices_[indexOf(pos)];
}

kxVertex3F KxGrid3D::originalVertex(kxGridSize pos) const
{
    return originalVertices_[indexOf(pos)];
}

void KxGrid3D::setVertex(kxGridSize pos, kxVertex3F vertex)
{
    vertices_[indexOf(pos)] = vertex;
}

void KxGrid3D::blit()
{
    kxGridBlit(vertices_, texCoordinates_, indices_);
}

void KxGrid3D::reuse()
{
    // While the reuse count lasts, the current, already distorted vertices become the base shape,
    // so the next effect starts where the last one left off. Each call uses up one reuse.
    if (reuseGrid_ > 0) {
        originalVertices_ = vertices_;
        --reuseGrid_;
    }
}

void KxGrid3D::calculateVertexPoints()
{
    int gx = gridSize_.x, gy = gridSize_.y;
    size_t count = size_t(vertexCount(gridSize_));
    vertices_.assign(count, {});
    texCoordinates_.assign(count, {});
    for (int i = 0; i <= gx; ++i) {
        for (int j = 0; j <= gy; ++j) {
            float x = float(i) * step_.x, y = float(j) * step_.y;
            size_t index = indexOf({i, j});
            vertices_[index] = {x, y, 0};
            texCoordinates_[index] = kxGridTexCoord(texture_.get(), isTextureFlipped_, x, y);
        }
    }
    indices_.assign(size_t(gx) * size_t(gy) * 6, 0);
    for (int x = 0; x < gx; ++x) {
        for (int y = 0; y < gy; ++y) {
            // a and d are a cell's left points, b and c its right ones, giving triangles a-b-d and
            // b-c-d. For example, with gy = 3, cell (1, 2) gives a = 6, d = 7, b = 10, c = 11.
            auto a = GLushort(x * (gy + 1) + y);
            auto b = GLushort((x + 1) * (gy + 1) + y);
            auto c = GLushort(b + 1);
            auto d = GLushort(a + 1);
            const GLushort cell[6] = {a, b, d, b, c, d};
            // Cells are placed in x + y * gx order, unlike the vertices, which are grouped by x.
            std::copy(cell, cell + 6, indices_.begin() + 6 * (x + y * gx));
        }
    }
    // The snapshot is taken last so the base shape matches the flat layout just built.
    originalVertices_ = vertices_;
}
