// A tiny pixel font for label tests, drawn by the test itself: glyphs of 5 x 7 dots, each dot
// `dot` pixels square, white on transparent. It covers "ABCV", the digits and ".".
//
// writePixelFont writes NAME.fnt and NAME.png into a folder: a one-page bitmap font with
// line height 10 dots, every glyph at y offset 1 dot and advancing 6 dots, and the kerning
// pair A, V of -2 dots (listed twice: first -1 dot, then -2). pixelCharMap draws a
// character-map strip: the given characters side by side in cells of 6 x 8 dots.
#pragma once

#include <string>

#include "platform/Image.h"

// The path of the ".fnt" file.
std::string writePixelFont(const std::string& folder, const std::string& name, int dot = 2);
platform::Image pixelCharMap(const std::string& characters, int dot = 2);
