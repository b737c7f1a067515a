// The factory theme: pixel art drawn on a small grid (one pixel per point for blocks, one per
// two points for large gui pieces) and scaled up without smoothing.
#pragma once

#include "tools/assetgen/Catalogue.h"
#include "tools/assetgen/Image.h"
#include "tools/assetgen/PixelCanvas.h"

namespace assetgen {

// One block picture in the 20 x 20 box at the canvas origin (the spike: 20 x 10).
void drawPixelBlock(PixelCanvas& canvas, const std::string& subject, const std::string& action, int index,
                    int count);

// Any factory frame of the catalogue at the scale (1 or 2).
Image paintPixelFrame(const FrameEntry& frame, int scale);

}  // namespace assetgen
