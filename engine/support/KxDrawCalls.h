// Every draw call of the engine goes through these wrappers, which count the calls so that
// tests and the frame statistics can see how many a frame took.
#pragma once

#include <GLES/gl.h>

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
