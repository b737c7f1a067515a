// The micro-benchmarks' drawing setup: one headless OpenGL ES 1.1 context for the whole run
// with a 480 x 320 surface bound, a 2D projection of one unit per pixel, and the state the
// director leaves for drawing (texturing, the vertex, colour and texture-coordinate arrays,
// blending ONE, ONE_MINUS_SRC_ALPHA). Made on first use; false when there is no GL.
#pragma once

#include <cstdint>

#include "engine/graphics/KxTexture2D.h"
#include "platform/KxRef.h"

bool benchGL();
// An opaque white RGBA8888 texture, side x side pixels.
KxRef<KxTexture2D> benchTexture(uint32_t side);
