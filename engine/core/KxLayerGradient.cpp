/*
 * Implements the gradient layer, which reuses the colour layer's quad but gives each vertex its
 * own colour. updateColor first sets the flat start colour. For a nonzero vector it then blends
 * start and end at each corner by how far that corner lies along the vector's direction. Both
 * alphas are scaled by the layer's opacity, and every setter reruns updateColor.
 */
#include "KxLayerGradient.h"

#include <cmath>

#include "engine/support/KxPointExtension.h"

KxLayerGradient::KxLayerGradient(kxColor4B start, kxColor4B end, KxPoint vector)
    : KxLayerColor(kxColor4B{start.r, start.g, start.b, 255}),
      endColor_{end.r, end.g, end.b},
      startOpacity_(start.a),
      endOpacity_(end.a),
      vector_(vector)
{
    // The base constructor could only set the flat colours.
    updateColor();
}

// The default vector (0, -1) points down, so the start colour weighs most at the top and the end
// colour at the bottom.
KxLayerGradient::KxLayerGradient(kxColor4B start, kxColor4B end) : KxLayerGradient(start, end, kxp(0, -1)) {}

KxRef<KxLayerGradient> KxLayerGradient::layerWithColor(kxColor4B start, kxColor4B end)
{
    return kxMake<KxLayerGradient>(start, end);
}

KxRef<KxLayerGradient> KxLayerGradient::layerWithColor(kxColor4B start, kxColor4B end, KxPoint vector)
{
    return kxMake<KxLayerGradient>(start, end, vector);
}

void KxLayerGradient::setEndColor(kxColor3B color)
{
    endColor_ = color;
    updateColor();
}

void KxLayerGradient::setStartOpacity(uint8_t opacity)
{
    startOpacity_ = opacity;
    updateColor();
}

void KxLayerGradient::setEndOpacity(uint8_t opacity)
{
    endOpacity_ = opacity;
    updateColor();
}

void KxLayerGradient::setVector(KxPoint vector)
{
    vector_ = vector;
    updateColor();
}

void KxLayerGradient::updateColor()
{
    KxLayerColor::updateColor();

    float h = kxpLength(vector_);
    // A zero vector leaves the flat start colour from the base class.
    if (h == 0)
        return;
    const double ux = vector_.x / h, uy = vector_.y / h;
    const double c = std::sqrt(2.0);

    // f scales both alphas by the layer's opacity; at opacity 255 they pass through unchanged.
    float f = opacity_ / 255.0f;
    const double S[4] = {double(color_.r), double(color_.g), double(color_.b), double(uint8_t(startOpacity_ * f))};
    const double E[4] = {double(endColor_.r), double(endColor_.g), double(endColor_.b),
                         double(uint8_t(endOpacity_ * f))};
    // The start colour's weight at bottom-left, bottom-right, top-left, top-right.
    const double weights[4] = {(c + ux + uy) / (2 * c), (c - ux + uy) / (2 * c), (c + ux - uy) / (2 * c),
                               (c - ux - uy) / (2 * c)};
    // For the vector (1, 0) the weights are about 0.854, 0.146, 0.854 and 0.146, so no corner is
    // pure; only a diagonal such as (1, 1) gives weights 1 and 0 at opposite corners.
    for (int v = 0; v < 4; ++v) {
        // Each mix lies between the two channel values and is truncated toward zero when converted
        // to uint8_t.
        auto channel = [&](int i) { return uint8_t(E[i] + (S[i] - E[i]) * weights[v]); };
        squareColors_[v] = {channel(0), channel(1), channel(2), channel(3)};
    }
}
