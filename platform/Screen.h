// The device's screen: a portrait view of 320 x 480 points and its scale (pixels per point,
// 1 or 2, from the --scale option).
#pragma once

#include "KxGeometry.h"

namespace platform {

class Screen {
public:
    static Screen& mainScreen();

    // The portrait view in points.
    KxRect bounds() const { return KxRectMake(0, 0, 320, 480); }
    int scale() const { return scale_; }
    // 1 or 2; other values are refused by an assertion.
    void setScale(int scale);
    // The framebuffer's size: bounds times the scale.
    int pixelWidth() const { return int(bounds().size.width) * scale_; }
    int pixelHeight() const { return int(bounds().size.height) * scale_; }

private:
    int scale_ = 1;
};

} // namespace platform
