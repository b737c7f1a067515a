/*
 * A scoped drawing context for overlay views. The constructor records every piece of GL state it
 * will change. It then sets a pixel projection, a quarter-turn modelview and alpha blending.
 * fillRect and drawBitmap both draw through quad. The destructor pops both matrices and restores
 * every recorded value, so all drawing must happen while the canvas exists.
 */
#include "OverlayCanvas.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// The smallest power of two not below n, and 1 for n of 1 or less: 300 gives 512.
int powerOfTwo(int n)
{
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

} // namespace

OverlayCanvas::OverlayCanvas(int surfaceWidth, int surfaceHeight)
    : scale_(float(surfaceWidth) / kHeight)
{
    glGetIntegerv(GL_VIEWPORT, viewport_);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode_);
    blend_ = glIsEnabled(GL_BLEND);
    depthTest_ = glIsEnabled(GL_DEPTH_TEST);
    texture2D_ = glIsEnabled(GL_TEXTURE_2D);
    vertexArray_ = glIsEnabled(GL_VERTEX_ARRAY);
    colorArray_ = glIsEnabled(GL_COLOR_ARRAY);
    texCoordArray_ = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
    glGetIntegerv(GL_BLEND_SRC, &blendSrc_);
    glGetIntegerv(GL_BLEND_DST, &blendDst_);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture_);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment_);
    glGetFloatv(GL_CURRENT_COLOR, color_);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &textureEnvMode_);

    // A projection in framebuffer pixels with the origin at the bottom left; the previous matrices
    // are pushed so the destructor can pop them.
    glViewport(0, 0, surfaceWidth, surfaceHeight);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrthof(0, GLfloat(surfaceWidth), 0, GLfloat(surfaceHeight), -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // A landscape point (x, y from the top) lies at portrait pixel ((320 - y) s, (480 - x) s),
    // y from the bottom: the quarter turn the engine's landscape-left orientation makes.
    const GLfloat s = scale_;
    // The matrix is column-major: pixel x = W - s * y and pixel y = H - s * x. For W = 320s and H
    // = 480s this gives the turn above: the landscape top-left (0, 0) lands on the portrait corner
    // (W, H).
    const GLfloat turn[16] = {0, -s, 0, 0, -s, 0, 0, 0, 0, 0, 1, 0, GLfloat(surfaceWidth), GLfloat(surfaceHeight), 0, 1};
    glLoadMatrixf(turn);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    // Alpha bitmap rows are one byte per pixel at any width, so rows must not be padded to four
    // bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

OverlayCanvas::~OverlayCanvas()
{
    auto restore = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
    auto restoreArray = [](GLenum array, GLboolean on) { on ? glEnableClientState(array) : glDisableClientState(array); };
    // The modelview is popped before the projection, each in its own matrix mode, matching the
    // pushes in the constructor.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GLenum(matrixMode_));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    restore(GL_BLEND, blend_);
    restore(GL_DEPTH_TEST, depthTest_);
    restore(GL_TEXTURE_2D, texture2D_);
    restoreArray(GL_VERTEX_ARRAY, vertexArray_);
    restoreArray(GL_COLOR_ARRAY, colorArray_);
    restoreArray(GL_TEXTURE_COORD_ARRAY, texCoordArray_);
    glBlendFunc(GLenum(blendSrc_), GLenum(blendDst_));
    // This restores the binding the engine had, which drawBitmap replaces with its temporary
    // texture.
    glBindTexture(GL_TEXTURE_2D, GLuint(boundTexture_));
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment_);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, textureEnvMode_);
    glColor4f(color_[0], color_[1], color_[2], color_[3]);
}

void OverlayCanvas::quad(KxRect rect, const GLfloat* texCoords)
{
    const GLfloat x0 = rect.origin.x;
    const GLfloat y0 = rect.origin.y;
    const GLfloat x1 = x0 + rect.size.width;
    const GLfloat y1 = y0 + rect.size.height;
    // The strip order (x0,y0), (x1,y0), (x0,y1), (x1,y1) covers the rect with two triangles.
    const GLfloat vertices[8] = {x0, y0, x1, y0, x0, y1, x1, y1};
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    // The texture coordinate array is switched per quad; the destructor restores its original
    // state.
    if (texCoords) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    } else {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void OverlayCanvas::fillRect(KxRect rect, OverlayColor color)
{
    glDisable(GL_TEXTURE_2D);
    glColor4f(color.r, color.g, color.b, color.a);
    quad(rect, nullptr);
}

void OverlayCanvas::drawBitmap(const AlphaBitmap& bitmap, KxRect rect, OverlayColor color)
{
    // An empty bitmap draws nothing and creates no texture.
    if (bitmap.width <= 0 || bitmap.height <= 0)
        return;
    const int width = powerOfTwo(bitmap.width);
    const int height = powerOfTwo(bitmap.height);
    // The texture is padded to power-of-two sides. The bitmap's rows are copied into its top-left
    // corner, and the zeroed rest is transparent.
    std::vector<uint8_t> padded(size_t(width) * height, 0);
    for (int row = 0; row < bitmap.height; ++row)
        std::copy_n(bitmap.alpha.data() + size_t(row) * bitmap.width, bitmap.width, padded.data() + size_t(row) * width);
    // A new texture is made for each call and deleted after the quad is drawn.
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, padded.data());
    // MODULATE multiplies the colour's alpha by the coverage, so the colour shows where the bitmap
    // is opaque.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    glColor4f(color.r, color.g, color.b, color.a);
    // Bitmap rows run top to bottom, as the canvas's y does.
    const GLfloat u = GLfloat(bitmap.width) / width;
    const GLfloat v = GLfloat(bitmap.height) / height;
    // u and v limit sampling to the filled corner: a 300-pixel-wide bitmap padded to 512 gives u ≈
    // 0.586.
    const GLfloat texCoords[8] = {0, 0, u, 0, 0, v, u, v};
    quad(rect, texCoords);
    glDisable(GL_TEXTURE_2D);
    glDeleteTextures(1, &texture);
}

} // namespace platform
