// Every draw call of the engine goes through these wrappers, which count the calls so that
// tests and the frame statistics can see how many a frame took.
#pragma once

#include <GLES/gl.h>

#include <algorithm>
#include <cstdint>

// Draw calls issued since the last reset (main thread only).
inline uint64_t kxDrawCallCounter = 0;

inline void kxDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    ++kxDrawCallCounter;
    glDrawElements(mode, count, type, indices);
}

inline void kxDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    ++kxDrawCallCounter;
    glDrawArrays(mode, first, count);
}

// Quads per draw call of a batch. llvmpipe draws the triangle pairs of axis-aligned quads as
// rectangles on a much cheaper path, but only within calls of at most 4,092 vertices: longer
// calls are split where a pair may be cut.
inline constexpr uint32_t kKxQuadsPerDrawCall = 682;

// Draws quads [0, n) as triangles from six 16-bit indices per quad, in calls of at most
// kKxQuadsPerDrawCall quads. Each call counts its indices from its own first quad:
// pointArrays(first) sets the client arrays to start at quad `first`, and the indices of
// the first kKxQuadsPerDrawCall quads serve every call.
template <class PointArrays>
void kxDrawQuads(uint32_t n, const GLushort* indices, PointArrays pointArrays)
{
    for (uint32_t first = 0; first < n; first += kKxQuadsPerDrawCall) {
        pointArrays(first);
        kxDrawElements(GL_TRIANGLES, GLsizei(std::min(kKxQuadsPerDrawCall, n - first) * 6), GL_UNSIGNED_SHORT,
                       indices);
    }
}
