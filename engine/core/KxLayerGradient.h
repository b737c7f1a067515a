// KxLayerGradient: a colour layer whose corners blend from the start colour (the layer's
// colour and start opacity) at the tail of its vector to the end colour and opacity at its
// head. An axis vector puts weights of about 0.854 and 0.146 on the corners (the colours are
// never reached exactly); a diagonal one reaches them at the two far corners. A zero vector
// shows the flat start colour. Both opacities are scaled by the layer's own opacity.
#pragma once

#include "engine/core/KxLayerColor.h"

class KxLayerGradient : public KxLayerColor {
public:
    // Window-sized, the layer's own opacity 255.
    KxLayerGradient(kxColor4B start, kxColor4B end, KxPoint vector);
    // Along (0, -1): the start colour at the top.
    KxLayerGradient(kxColor4B start, kxColor4B end);

    static KxRef<KxLayerGradient> layerWithColor(kxColor4B start, kxColor4B end);
    static KxRef<KxLayerGradient> layerWithColor(kxColor4B start, kxColor4B end, KxPoint vector);

    kxColor3B startColor() const { return color_; }
    void setStartColor(kxColor3B color) { setColor(color); }
    kxColor3B endColor() const { return endColor_; }
    void setEndColor(kxColor3B color);
    uint8_t startOpacity() const { return startOpacity_; }
    void setStartOpacity(uint8_t opacity);
    uint8_t endOpacity() const { return endOpacity_; }
    void setEndOpacity(uint8_t opacity);
    KxPoint vector() const { return vector_; }
    void setVector(KxPoint vector);

protected:
    void updateColor() override;

private:
    kxColor3B endColor_;
    uint8_t startOpacity_ = 0;
    uint8_t endOpacity_ = 0;
    KxPoint vector_;
};
