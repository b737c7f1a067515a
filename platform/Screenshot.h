// Screenshots: the picture of a frame as the window shows it. The framebuffer holds the
// portrait device view; the game is landscape-left, so the picture is turned a quarter turn
// (the same turn as Presentation) into a landscape image, top row first, opaque as the
// window shows it.
#pragma once

#include "Image.h"
#include "Surface.h"

namespace platform {

// Reads the surface in the current GL context. A surface of W x H pixels gives H x W.
Image screenshot(const Surface& surface);

} // namespace platform
