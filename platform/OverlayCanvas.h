// OverlayCanvas: what an overlay view draws with. The canvas is the landscape screen as the
// player sees it: 480 x 320 points, origin at the top left, y downwards, whatever the scale.
// It draws into the portrait framebuffer the game draws into (landscape-left, the turn the
// window and the screenshots undo) and puts back every piece of GL state it changes, so
// the engine's next frame finds the state it left.
//
// Made by Overlay::draw for one frame, in the current GL context, on the main thread.
#pragma once

#include <string>

#include "FontRasterizer.h"
#include "GLExtensions.h"
#include "KxGeometry.h"

namespace platform {

struct OverlayColor {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;
};

class OverlayCanvas {
public:
    // The landscape screen in points.
    static constexpr float kWidth = 480;
    static constexpr float kHeight = 320;

    // surfaceWidth, surfaceHeight: the portrait framebuffer in pixels (320 x 480 times scale).
    OverlayCanvas(int surfaceWidth, int surfaceHeight);
    ~OverlayCanvas();
    OverlayCanvas(const OverlayCanvas&) = delete;
    OverlayCanvas& operator=(const OverlayCanvas&) = delete;

    // Pixels per point.
    float scale() const { return scale_; }

    void fillRect(KxRect rect, OverlayColor color);
    // The coverage bitmap stretched over rect, in the colour (a bitmap rendered at scale()
    // pixels per point maps one to one).
    void drawBitmap(const AlphaBitmap& bitmap, KxRect rect, OverlayColor color);

private:
    void quad(KxRect rect, const GLfloat* texCoords);

    float scale_ = 1;
    GLint viewport_[4] = {};
    GLint matrixMode_ = GL_MODELVIEW;
    GLboolean blend_ = GL_FALSE;
    GLboolean depthTest_ = GL_FALSE;
    GLboolean texture2D_ = GL_FALSE;
    GLboolean vertexArray_ = GL_FALSE;
    GLboolean colorArray_ = GL_FALSE;
    GLboolean texCoordArray_ = GL_FALSE;
    GLint blendSrc_ = GL_ONE;
    GLint blendDst_ = GL_ZERO;
    GLint boundTexture_ = 0;
    GLint unpackAlignment_ = 4;
    GLint textureEnvMode_ = GL_MODULATE;
    GLfloat color_[4] = {1, 1, 1, 1};
};

} // namespace platform
