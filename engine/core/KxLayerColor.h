// KxLayerColor: a layer that fills its content size with one colour at its opacity, as a
// four-vertex triangle strip in pixels (bottom-left, bottom-right, top-left, top-right) with
// a colour per vertex. With the default blend (ONE, ONE_MINUS_SRC_ALPHA) and full opacity it
// draws without touching the blend state; below full opacity it blends with
// (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) and restores the default afterwards.
#pragma once

#include "engine/core/KxLayer.h"
#include "engine/support/KxRGBAProtocol.h"
#include "engine/support/KxTypes.h"

class KxLayerColor : public KxLayer, public KxRGBAProtocol {
public:
    // The colour's red, green and blue, its alpha as the opacity; the size in points.
    KxLayerColor(kxColor4B color, float width, float height);
    // The size of the window.
    explicit KxLayerColor(kxColor4B color);

    static KxRef<KxLayerColor> layerWithColor(kxColor4B color);
    static KxRef<KxLayerColor> layerWithColor(kxColor4B color, float width, float height);

    // Also moves the far vertices to the size in pixels.
    void setContentSize(KxSize size) override;
    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidth(float width, float height);

    kxColor3B color() const override { return color_; }
    void setColor(kxColor3B color) override;
    uint8_t opacity() const override { return opacity_; }
    void setOpacity(uint8_t opacity) override;
    kxBlendFunc blendFunc() const { return blendFunc_; }
    void setBlendFunc(kxBlendFunc blendFunc) { blendFunc_ = blendFunc; }

    // x, y pairs in pixels, bottom-left, bottom-right, top-left, top-right.
    const GLfloat* squareVertices() const { return squareVertices_; }
    const kxColor4B* squareColors() const { return squareColors_; }

    void draw() override;

protected:
    // Sets every vertex colour from the colour and opacity.
    virtual void updateColor();

    uint8_t opacity_ = 0;
    kxColor3B color_;
    GLfloat squareVertices_[8] = {};
    kxColor4B squareColors_[4];
    kxBlendFunc blendFunc_;
};

// Another name of the colour layer.
using KxColorLayer = KxLayerColor;
