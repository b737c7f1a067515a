// A small sprite sheet built in code: an asymmetric picture (four coloured quadrants) stored
// upright, stored turned by 90 degrees, and trimmed, packed into one 64 x 64 texture.
#pragma once

#include <string>
#include <vector>

#include "TextureFixtures.h"
#include "platform/KxValue.h"

struct TestPicture {
    int width = 0;
    int height = 0;
    KxBytes rgba;  // top row first
};

// w x h: red top-left, green top-right, blue bottom-left, yellow bottom-right quadrants.
TestPicture quadrantPicture(int w, int h);

struct TestSheet {
    static constexpr int kSide = 64;
    KxBytes rgba;      // kSide x kSide, top row first
    KxValue frames;    // the property list, format 2
};

// Frames "upright.png" and "turned.png" (both the 16 x 8 quadrant picture), "trimmed.png"
// (its 8 x 4 top-right quarter, offset inside a 16 x 8 original). Pixel rectangles are
// multiplied by `scale`, so scale 2 gives the "-hd" sheet of the same pictures.
TestSheet makeTestSheet(int scale = 1);

// The texture of the sheet as a PVR file of pixel type 0x12 (RGBA8888) or 0x10 (RGBA4444).
KxBytes sheetAsPVR(const TestSheet& sheet, uint32_t pixelType);
