// Renders a bitmap font: every character of the catalogue's set rasterised with FreeType into
// one page image, and the ".fnt" text that describes it (info, common, page, chars, char lines).
#pragma once

#include "tools/assetgen/Catalogue.h"
#include "tools/assetgen/Image.h"

#include <string>

namespace assetgen {

struct RenderedFont {
  std::string fntText;  // names pageFile as its page
  Image page;
};

// pageFile is the page image's file name written into the text.
RenderedFont renderFont(const FontEntry& font, int scale, const std::string& pageFile);

}  // namespace assetgen
