// What the two grid meshes share: texture coordinates of a pixel position in a grid's texture
// and drawing the textured triangles.
#pragma once

#include <GLES/gl.h>

#include <vector>

#include "engine/support/KxTypes.h"

class KxTexture2D;

// u = x / pixelsWide; v = y / pixelsHigh, or (content height - y) / pixelsHigh when flipped.
kxTex2F kxGridTexCoord(const KxTexture2D* texture, bool flipped, float x, float y);

// Draws the indexed triangles with the bound texture, the colour array off meanwhile: cell by
// cell (six indices each), the farthest from the eye first.
void kxGridBlit(const std::vector<kxVertex3F>& vertices, const std::vector<kxTex2F>& texCoordinates,
                const std::vector<GLushort>& indices);
