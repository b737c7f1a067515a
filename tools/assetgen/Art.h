// Paints any picture of the catalogue: sheet frames (by theme) and loose images.
#pragma once

#include "tools/assetgen/Catalogue.h"
#include "tools/assetgen/Image.h"

namespace assetgen {

// The frame at the scale (1 or 2): width and height are the entry's points times the scale.
Image paintFrame(const FrameEntry& frame, int scale);

// The loose image at the scale (1: its plain file, 2: its double-size variant).
Image paintLooseImage(const LooseImage& image, int scale);

}  // namespace assetgen
