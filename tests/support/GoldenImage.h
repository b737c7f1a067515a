// Golden images: compares an RGBA picture (top row first) with a PNG under tests/golden/,
// allowing a small difference per channel (rendering varies slightly between Mesa versions).
//
// On a mismatch the actual picture is written beside the expected one as NAME.actual.png and
// the comparison fails saying where. A missing golden fails the same way, unless
// KX_UPDATE_GOLDEN=1 is set: then the picture becomes the golden.
//
//     EXPECT_TRUE(matchesGolden("engine/sprite_rotated", 320, 480, gl->readPixels()));
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Image.h"

inline constexpr int kGoldenTolerance = 3;

// KX_SOURCE_DIR/tests/golden/NAME.png
std::string goldenPath(const std::string& name);

testing::AssertionResult matchesGolden(const std::string& name, const platform::Image& actual,
                                       int tolerance = kGoldenTolerance);
testing::AssertionResult matchesGolden(const std::string& name, int width, int height,
                                       const std::vector<uint8_t>& rgba,
                                       int tolerance = kGoldenTolerance);
// The same against a golden at any path ending in ".png".
testing::AssertionResult matchesGoldenFile(const std::string& path, const platform::Image& actual,
                                           int tolerance = kGoldenTolerance);
