// What the effect and transition pictures share: a window-sized picture that no flip or turn
// maps onto itself (each quarter its own colour, a mark off the centre), and a way to read the
// colour a frame shows at a point of the game's space in any device orientation.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/KxNode.h"
#include "engine/core/KxScene.h"
#include "engine/support/KxTypes.h"
#include "platform/Image.h"
#include "tests/support/GLTestContext.h"

// The parts of the picture; Behind is whatever shows where the picture is not.
enum class Part { BottomLeft, BottomRight, TopLeft, TopRight, Mark, Behind };

struct Palette {
    kxColor3B bottomLeft, bottomRight, topLeft, topRight, mark;
};

// Red, green, blue and yellow quarters with a white mark; the other scene's cyan, magenta,
// orange and purple with a black one.
extern const Palette kPaletteA;
extern const Palette kPaletteB;

// Black for Behind.
kxColor3B colourOf(const Palette& palette, Part part);

// The window's size, anchored at its centre (so that a camera turns it about the centre):
// four quarters and, in the top-left one, a square mark centred at (0.3, 0.7) of the window,
// a tenth of its shorter side wide.
KxRef<KxNode> asymmetricPicture(const Palette& palette);
KxRef<KxScene> asymmetricScene(const Palette& palette);
// The part of the picture at a point given in fractions of the window.
Part partAt(float x, float y);

// The frame's pixel at a point of the game's space given in fractions of the window (origin
// bottom left), wherever the device orientation puts it.
Rgba colourAt(const platform::Image& frame, float x, float y);
// The frame shows that colour there, within 12 on each of red, green and blue.
testing::AssertionResult showsAt(const platform::Image& frame, float x, float y, kxColor3B expected);
