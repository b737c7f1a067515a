// Reads back the ".fnt" text the font renderer writes: the common line, the page file and the
// character table. Used to check fonts and to draw specimens.
#pragma once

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
  int base = 0;
  int pages = 0;
  int scaleW = 0;
  int scaleH = 0;
  std::string pageFile;
  std::map<int, FntChar> chars;
};

std::optional<FntInfo> parseFnt(const std::string& text);

// Pen advance of the text in pixels (no kerning: the renderer writes none).
int fntTextWidth(const FntInfo& font, const std::string& text);

}  // namespace assetgen
