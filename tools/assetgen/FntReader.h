// Reads back the ".fnt" text the font renderer writes: the common line, the page file and the
// character table. Used to check fonts and to draw specimens.
#pragma once

#include "tools/assetgen/Image.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace assetgen {

struct FntChar {
  int x = 0, y = 0, width = 0, height = 0;
  int xoffset = 0, yoffset = 0, xadvance = 0;
};

struct FntInfo {
  int lineHeight = 0;
  int pages = 0;
  int scaleW = 0;
  int scaleH = 0;
  std::string pageFile;
  std::map<int, FntChar> chars;
};

std::optional<FntInfo> parseFnt(const std::string& text);

// The glyph's picture cut from the page, its colour multiplied by the tint (0xRRGGBB), as a
// label's setColor does.
Image fntGlyph(const Image& page, const FntChar& glyph, std::uint32_t tint = 0xFFFFFF);

// Pen advance of the text in pixels (no kerning: the renderer writes none).
int fntTextWidth(const FntInfo& font, const std::string& text);

}  // namespace assetgen
