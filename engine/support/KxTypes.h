// The engine's shared value types: colours, blend factors, vertices, texture coordinates and
// the interleaved quads handed to OpenGL. Layouts are the ones the draw calls read, so field
// order and sizes matter (checked below).
#pragma once

#include <GLES/gl.h>

#include <cstddef>
#include <cstdint>

struct kxColor3B {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    friend bool operator==(const kxColor3B&, const kxColor3B&) = default;
};

struct kxColor4B {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    friend bool operator==(const kxColor4B&, const kxColor4B&) = default;
};

// Channels from 0 to 1.
struct kxColor4F {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
    friend bool operator==(const kxColor4F&, const kxColor4F&) = default;
};

// Source and destination factors of glBlendFunc.
struct kxBlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;
    friend bool operator==(const kxBlendFunc&, const kxBlendFunc&) = default;
};

// The blending kept between draws (premultiplied alpha): a node drawing with another sets its
// own and puts this one back.
inline constexpr kxBlendFunc kKxBlendFuncDefault{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};

// Minification filter, magnification filter, S wrap, T wrap.
struct kxTexParams {
    GLuint minFilter = 0;
    GLuint magFilter = 0;
    GLuint wrapS = 0;
    GLuint wrapT = 0;
};

// Cells across and up of an effect grid.
struct kxGridSize {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const kxGridSize&, const kxGridSize&) = default;
};

struct kxVertex2F {
    float x = 0;
    float y = 0;
};

struct kxVertex3F {
    float x = 0;
    float y = 0;
    float z = 0;
};

struct kxTex2F {
    float u = 0;
    float v = 0;
};

// The 24-byte vertex of sprites, atlases and labels.
struct kxV3F_C4B_T2F {
    kxVertex3F vertices;
    kxColor4B colors;
    kxTex2F texCoords;
};

// Corners top-left, bottom-left, top-right, bottom-right.
struct kxV3F_C4B_T2F_Quad {
    kxV3F_C4B_T2F tl;
    kxV3F_C4B_T2F bl;
    kxV3F_C4B_T2F tr;
    kxV3F_C4B_T2F br;
};

// The 32-byte vertex of particle quads and progress timers.
struct kxV2F_C4F_T2F {
    kxVertex2F vertices;
    kxColor4F colors;
    kxTex2F texCoords;
};

// Corners bottom-left, bottom-right, top-left, top-right.
struct kxV2F_C4F_T2F_Quad {
    kxV2F_C4F_T2F bl;
    kxV2F_C4F_T2F br;
    kxV2F_C4F_T2F tl;
    kxV2F_C4F_T2F tr;
};

// A point-sprite particle: position, colour, size (pixels).
struct kxPointSprite {
    kxVertex2F pos;
    kxColor4F color;
    float size = 0;
};

// A grid tile's corners: bottom-left, bottom-right, top-left, top-right.
struct kxQuad3 {
    kxVertex3F bl;
    kxVertex3F br;
    kxVertex3F tl;
    kxVertex3F tr;
};

static_assert(sizeof(kxVertex3F) == 12);
static_assert(sizeof(kxTex2F) == 8);
static_assert(sizeof(kxColor4B) == 4);
static_assert(sizeof(kxV3F_C4B_T2F) == 24 && offsetof(kxV3F_C4B_T2F, colors) == 12 &&
              offsetof(kxV3F_C4B_T2F, texCoords) == 16);
static_assert(sizeof(kxV3F_C4B_T2F_Quad) == 96 && offsetof(kxV3F_C4B_T2F_Quad, bl) == 24 &&
              offsetof(kxV3F_C4B_T2F_Quad, tr) == 48 && offsetof(kxV3F_C4B_T2F_Quad, br) == 72);
static_assert(sizeof(kxV2F_C4F_T2F) == 32);
static_assert(sizeof(kxV2F_C4F_T2F_Quad) == 128);
static_assert(sizeof(kxPointSprite) == 28);
static_assert(sizeof(kxQuad3) == 48);
