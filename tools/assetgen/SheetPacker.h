// Packs named pictures into one power-of-two texture (shelves, no rotation, no trimming) and
// writes the sheet's property list (frame dictionaries with "frame", "offset", "rotated" and
// "sourceSize").
#pragma once

#include "tools/assetgen/Image.h"

#include <optional>
#include <string>
#include <vector>

namespace assetgen {

struct NamedImage {
  std::string name;
  Image image;
};

struct PackedFrame {
  std::string name;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct PackedSheet {
  Image texture;
  std::vector<PackedFrame> frames;  // sorted by name
};

// Nothing when the pictures do not fit into maxSide x maxSide.
std::optional<PackedSheet> packSheet(const std::vector<NamedImage>& images, int padding, int maxSide);

// The property list text; textureFileName is stored in the metadata.
std::string sheetPlist(const PackedSheet& sheet, const std::string& textureFileName);

}  // namespace assetgen
