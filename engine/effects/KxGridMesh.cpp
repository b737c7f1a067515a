#include "KxGridMesh.h"

#include <algorithm>
#include <numeric>

#include "engine/graphics/KxTexture2D.h"

namespace {

constexpr size_t kIndicesPerCell = 6;

// The cells' index blocks, the farthest from the eye first, so that where a mesh folds over
// itself (a page rolling over, tiles lifted towards the eye) the nearer part covers the
// farther one whether or not there is a depth buffer. Empty when the mesh's own order is
// already that order, as it is for a flat mesh seen face on.
std::vector<GLushort> farthestCellsFirst(const std::vector<kxVertex3F>& vertices, const std::vector<GLushort>& indices)
{
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    size_t cells = indices.size() / kIndicesPerCell;
    // The sum of the cell's eye-space z; the eye looks down -z, so smaller is farther.
    std::vector<float> depth(cells, 0);
    for (size_t c = 0; c < cells; ++c)
        for (size_t k = 0; k < kIndicesPerCell; ++k) {
            const kxVertex3F& v = vertices[indices[c * kIndicesPerCell + k]];
            depth[c] += m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14];
        }
    if (std::is_sorted(depth.begin(), depth.end()))
        return {};
    std::vector<size_t> order(cells);
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return depth[a] < depth[b]; });
    std::vector<GLushort> sorted;
    sorted.reserve(indices.size());
    for (size_t c : order)
        sorted.insert(sorted.end(), indices.begin() + long(c * kIndicesPerCell),
                      indices.begin() + long((c + 1) * kIndicesPerCell));
    return sorted;
}

}  // namespace

kxTex2F kxGridTexCoord(const KxTexture2D* texture, bool flipped, float x, float y)
{
    float height = texture->contentSizeInPixels().height;
    float v = flipped ? height - y : y;
    return {x / float(texture->pixelsWide()), v / float(texture->pixelsHigh())};
}

void kxGridBlit(const std::vector<kxVertex3F>& vertices, const std::vector<kxTex2F>& texCoordinates,
                const std::vector<GLushort>& indices)
{
    std::vector<GLushort> sorted = farthestCellsFirst(vertices, indices);
    const std::vector<GLushort>& drawn = sorted.empty() ? indices : sorted;
    glDisableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glTexCoordPointer(2, GL_FLOAT, 0, texCoordinates.data());
    glDrawElements(GL_TRIANGLES, GLsizei(drawn.size()), GL_UNSIGNED_SHORT, drawn.data());
    glEnableClientState(GL_COLOR_ARRAY);
}
