/*
 * Derives a tileset's grid from its image size, margin and spacing, and the source rectangle of a
 * GID inside the image.
 */
#include "KxTMXTilesetInfo.h"

#include <algorithm>

namespace {

// Tiles of `tile` pixels with `spacing` between them inside `extent` pixels less the margins.
int tilesAcross(float extent, uint32_t margin, uint32_t spacing, float tile)
{
    float step = tile + float(spacing);
    if (!(step > 0))
        return 0;
    // Tiles fit while n*tile + (n-1)*spacing stays within extent less two margins; 256 px, margin
    // 1, spacing 2, tile 32 gives 256/34 = 7.5, so 7.
    float count = (extent - 2.0f * float(margin) + float(spacing)) / step;
    // Fewer than one tile, NaN or huge counts give 0.
    return count >= 1 && count < 1e9f ? int(count) : 0;
}

} // namespace

int KxTMXTilesetInfo::columns() const
{
    return tilesAcross(imageSize_.width, margin_, spacing_, tileSize_.width);
}

int KxTMXTilesetInfo::rows() const
{
    return tilesAcross(imageSize_.height, margin_, spacing_, tileSize_.height);
}

uint32_t KxTMXTilesetInfo::tileCount() const
{
    uint64_t count = uint64_t(columns()) * uint64_t(rows());
    return count > UINT32_MAX ? UINT32_MAX : uint32_t(count);
}

KxRect KxTMXTilesetInfo::rectForGID(uint32_t gid) const
{
    uint32_t g = gid - firstGid_;
    // At least one column, so the modulo never divides by zero.
    uint32_t perRow = uint32_t(std::max(columns(), 1));
    float x = float(g % perRow) * (tileSize_.width + float(spacing_)) + float(margin_);
    float y = float(g / perRow) * (tileSize_.height + float(spacing_)) + float(margin_);
    return KxRectMake(x, y, tileSize_.width, tileSize_.height);
}
