#include "Presentation.h"

#include <algorithm>

namespace platform {

Presentation::Presentation(KxSize windowSize, KxSize deviceSize) : window_(windowSize), device_(deviceSize)
{
    // Turned, the device is as wide as it is tall.
    const float scale = std::min(windowSize.width / deviceSize.height, windowSize.height / deviceSize.width);
    const float width = deviceSize.height * scale;
    const float height = deviceSize.width * scale;
    picture_ = KxRectMake((windowSize.width - width) / 2, (windowSize.height - height) / 2, width, height);
}

KxPoint Presentation::viewPoint(KxPoint windowPoint) const
{
    if (picture_.size.width <= 0 || picture_.size.height <= 0)
        return KxPointZero;
    // Landscape position in device points, top-left origin.
    const float x = (windowPoint.x - picture_.origin.x) * device_.height / picture_.size.width;
    const float y = (windowPoint.y - picture_.origin.y) * device_.width / picture_.size.height;
    // Landscape-left: the landscape left edge is the portrait top, its bottom the portrait left.
    return {std::clamp(device_.width - y, 0.0f, device_.width), std::clamp(x, 0.0f, device_.height)};
}

} // namespace platform
