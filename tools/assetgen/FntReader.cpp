/*
 * Parses ".fnt" text line by line into an FntInfo, keeping the common metrics, the page 0 file
 * name and a table of characters keyed by id. fntGlyph then cuts one character's pixels out of the
 * page image with a colour tint, and fntTextWidth adds up the advances of a string.
 */
#include "tools/assetgen/FntReader.h"

#include <cstdlib>
#include <sstream>

namespace assetgen {

namespace {

// The leading space and the trailing '=' make only a whole key match: " x=" is not found inside "
// xoffset=". On "char id=65 x=10", atoi starts just past " x=" and reads 10. A missing key reads
// 0.
int valueOf(const std::string& line, const std::string& key) {
  const std::size_t at = line.find(" " + key + "=");
  return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + key.size() + 2);
}

}  // namespace

std::optional<FntInfo> parseFnt(const std::string& text) {
  std::istringstream in(text);
  FntInfo font;
  bool common = false;
  std::string line;
  while (std::getline(in, line)) {
    // rfind at position 0 tests for a prefix without searching the rest of the line.
    if (line.rfind("common ", 0) == 0) {
      common = true;
      font.lineHeight = valueOf(line, "lineHeight");
      font.pages = valueOf(line, "pages");
      font.scaleW = valueOf(line, "scaleW");
      font.scaleH = valueOf(line, "scaleH");
    } else if (line.rfind("page id=0 file=\"", 0) == 0) {
      const std::size_t start = line.find('"') + 1;
      const std::size_t end = line.find('"', start);
      if (end == std::string::npos) return std::nullopt;
      font.pageFile = line.substr(start, end - start);
    } else if (line.rfind("char id=", 0) == 0) {
      FntChar c;
      c.x = valueOf(line, "x");
      c.y = valueOf(line, "y");
      c.width = valueOf(line, "width");
      c.height = valueOf(line, "height");
      c.xoffset = valueOf(line, "xoffset");
      c.yoffset = valueOf(line, "yoffset");
      c.xadvance = valueOf(line, "xadvance");
      // The id is read right after the 8 characters of "char id="; a repeated id overwrites the
      // earlier entry.
      font.chars[std::atoi(line.c_str() + 8)] = c;
    }
  }
  // A font needs both a common line and a page file, or the whole parse fails.
  if (!common || font.pageFile.empty()) return std::nullopt;
  return font;
}

Image fntGlyph(const Image& page, const FntChar& glyph, std::uint32_t tint) {
  Image out(glyph.width, glyph.height);
  for (int y = 0; y < glyph.height; ++y)
    for (int x = 0; x < glyph.width; ++x) {
      const std::uint8_t* src = page.at(glyph.x + x, glyph.y + y);
      std::uint8_t* dst = out.at(x, y);
      // k = 0, 1, 2 take the tint's red, green and blue bytes; a source value of 200 with a tint
      // byte of 128 gives 100. Alpha is copied unchanged.
      for (int k = 0; k < 3; ++k) dst[k] = static_cast<std::uint8_t>(src[k] * ((tint >> (16 - 8 * k)) & 0xFF) / 255);
      dst[3] = src[3];
    }
  return out;
}

int fntTextWidth(const FntInfo& font, const std::string& text) {
  int pen = 0;
  for (unsigned char ch : text) {
    auto it = font.chars.find(ch);
    // Characters missing from the table add no width.
    if (it != font.chars.end()) pen += it->second.xadvance;
  }
  return pen;
}

}  // namespace assetgen
