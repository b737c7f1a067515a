/*
 * Builds a grid of separate quads, with four vertices and six indices per tile. It keeps a base
 * copy of the vertices for actions to read and draws the current vertices through the shared blit.
 */
#include "KxTiledGrid3D.h"

#include "engine/effects/KxGridMesh.h"

KxRef<KxTiledGrid3D> KxTiledGrid3D::gridWithSize(kxGridSize gridSize)
{
    return makeGrid<KxTiledGrid3D>(gridSize);
}

KxRef<KxTiledGrid3D> KxTiledGrid3D::gridWithSize(kxGridSize gridSize, KxTexture2D* texture, bool flippedTexture)
{
    return makeGrid<KxTiledGrid3D>(gridSize, texture, flippedTexture);
}

long KxTiledGrid3D::vertexCount(kxGridSize gridSize) const
{
    // Tiles do not share corners, so a 3 by 2 grid needs 24 vertices rather than the 12 points of
    // a shared mesh.
    return 4 * long(gridSize.x) * long(gridSize.y);
}

kxQuad3 KxTiledGrid3D::quadAt(const std::vector<kxVertex3F>& vertices, size_t index)
{
    return {vertices[index], vertices[index + 1], vertices[index + 2], vertices[index + 3]};
}

kxQuad3 KxTiledGrid3D::tile(kxGridSize pos) const
{
    return quadAt(vertices_, indexOf(pos));
}

kxQuad3 KxTiledGrid3D::originalTile(kxGridSize pos) const
{
    return quadAt(originalVertices_, indexOf(pos));
}

void KxTiledGrid3D::setTile(kxGridSize pos, const kxQuad3& coords)
{
    size_t index = indexOf(pos);
    vertices_[index] = coords.bl;
    vertices_[index + 1] = coords.br;
    vertices_[index + 2] = coords.tl;
    vertices_[index + 3] = coords.tr;
}

void KxTiledGrid3D::blit()
{
    kxGridBlit(vertices_, texCoordinates_, indices_);
}

void KxTiledGrid3D::reuse()
{
    // Each reuse copies the current shape into the base and uses up one count, so the next action
    // deforms from where the last one left off.
    if (reuseGrid_ > 0) {
        originalVertices_ = vertices_;
        --reuseGrid_;
    }
}

void KxTiledGrid3D::calculateVertexPoints()
{
    size_t count = size_t(vertexCount(gridSize_));
    vertices_.assign(count, {});
    texCoordinates_.assign(count, {});
    // There are six indices per tile: two triangles, (k, k+1, k+2) and (k+1, k+2, k+3), over the
    // corners bl, br, tl, tr.
    indices_.assign(count / 4 * 6, 0);
    for (int i = 0; i < gridSize_.x; ++i) {
        for (int j = 0; j < gridSize_.y; ++j) {
            float x1 = float(i) * step_.x, x2 = x1 + step_.x;
            float y1 = float(j) * step_.y, y2 = y1 + step_.y;
            size_t index = indexOf({i, j});
            const kxVertex3F corners[4] = {{x1, y1, 0}, {x2, y1, 0}, {x1, y2, 0}, {x2, y2, 0}};
            for (size_t c = 0; c < 4; ++c) {
                vertices_[index + c] = corners[c];
                texCoordinates_[index + c] = kxGridTexCoord(texture_.get(), isTextureFlipped_, corners[c].x, corners[c].y);
            }
            size_t tile = index / 4;
            auto k = GLushort(index);
            const GLushort cell[6] = {k, GLushort(k + 1), GLushort(k + 2), GLushort(k + 1), GLushort(k + 2), GLushort(k + 3)};
            for (size_t n = 0; n < 6; ++n)
                indices_[6 * tile + n] = cell[n];
        }
    }
    // The base copy is taken after layout, so originalTile reads the flat cell until a reuse
    // replaces it.
    originalVertices_ = vertices_;
}
