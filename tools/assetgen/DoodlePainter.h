// The doodle theme: ink on paper, drawn with cairo in points (the caller scales the context).
#pragma once

#include "tools/assetgen/Catalogue.h"
#include "tools/assetgen/Rng.h"

#include <cairo.h>

namespace assetgen {

// One block picture in the 20 x 20 box at the context's origin: subject "player", "wall"...,
// action and frame of its animation (count = frames the animation shows).
void drawDoodleBlock(cairo_t* cr, Rng& rng, const std::string& subject, const std::string& action, int index,
                     int count);

// Any doodle frame of the catalogue (blocks, gui, backgrounds, tutorial pictures).
void paintDoodleFrame(cairo_t* cr, const FrameEntry& frame, int scale);

}  // namespace assetgen
