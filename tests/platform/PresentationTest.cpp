/*
 * Checks Presentation, which fits the portrait device picture, turned a quarter turn, into a
 * landscape window between bars. It also maps window points back into portrait view coordinates.
 * kDevice is the portrait size, and the windows are given in landscape.
 */
#include <gtest/gtest.h>

#include "platform/Presentation.h"

using platform::Presentation;

namespace {

constexpr KxSize kDevice{320, 480};

TEST(Presentation, FitsTheTurnedPictureBetweenBars)
{
    struct Case {
        KxSize window;
        KxRect picture;
    };
    // Worked case: an 800x320 window and a turned 480x320 picture give scale 1 and 320 spare
    // width, split into 160 each side. A 240x240 window gives scale 0.5, a 240x160 picture and
    // bars of 40 above and below.
    const Case cases[] = {
        {{480, 320}, {{0, 0}, {480, 320}}},
        {{960, 640}, {{0, 0}, {960, 640}}},
        {{800, 320}, {{160, 0}, {480, 320}}},  // bars left and right
        {{480, 600}, {{0, 140}, {480, 320}}},  // bars above and below
        {{240, 240}, {{0, 40}, {240, 160}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Presentation(c.window, kDevice).pictureRect(), c.picture)
            << c.window.width << "x" << c.window.height;
}

TEST(Presentation, MapsWindowPointsToPortraitViewPoints)
{
    struct Case {
        KxSize window;
        KxPoint windowPoint;
        KxPoint viewPoint;
    };
    // In a 480x320 picture, landscape (x, y) maps to portrait (320 - y, x), so (10, 20) becomes
    // (300, 10). With bars or scale the offset is removed and the scale divided out first, so
    // (170, 20) in the 800-wide window also gives (300, 10). In the bar, (100, 20) would give
    // portrait y = -60, which is clamped to 0.
    const Case cases[] = {
        {{480, 320}, {0, 0}, {320, 0}},    // landscape top left: portrait top right
        {{480, 320}, {480, 320}, {0, 480}},
        {{480, 320}, {0, 320}, {0, 0}},    // landscape bottom left: portrait top left
        {{480, 320}, {10, 20}, {300, 10}},
        {{960, 640}, {20, 40}, {300, 10}}, // scale 2 window
        {{800, 320}, {170, 20}, {300, 10}},
        {{480, 600}, {10, 160}, {300, 10}},
        {{800, 320}, {100, 20}, {300, 0}}, // in the bar: clamped to the view's edge
    };
    for (const Case& c : cases) {
        KxPoint p = Presentation(c.window, kDevice).viewPoint(c.windowPoint);
        EXPECT_FLOAT_EQ(p.x, c.viewPoint.x) << c.windowPoint.x << "," << c.windowPoint.y;
        EXPECT_FLOAT_EQ(p.y, c.viewPoint.y) << c.windowPoint.x << "," << c.windowPoint.y;
    }
}

TEST(Presentation, PointsInTheBarsAreOutsideThePicture)
{
    // In this window the picture spans x from 160 to 640. The left edge counts as inside and the
    // right edge does not.
    Presentation shown({800, 320}, kDevice);
    EXPECT_FALSE(shown.contains({100, 20}));
    EXPECT_TRUE(shown.contains({160, 0}));
    EXPECT_FALSE(shown.contains({640, 20}));
}

TEST(Presentation, AnEmptyWindowMapsToTheOrigin)
{
    // Any point in a zero-size window maps to the origin.
    EXPECT_EQ(Presentation({0, 0}, kDevice).viewPoint({5, 5}), KxPointZero);
}

} // namespace
