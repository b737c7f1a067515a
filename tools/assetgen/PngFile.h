// PNG encoding and decoding of Image. The encoder writes no time or text chunks, so equal
// pictures give equal files.
#pragma once

#include "tools/assetgen/Image.h"

#include <optional>
#include <string>
#include <vector>

namespace assetgen {

std::vector<std::uint8_t> encodePng(const Image& image);
bool writePng(const std::string& path, const Image& image);

// Reads an 8-bit RGBA or RGB PNG (palette and grey are expanded); nothing for a bad file.
std::optional<Image> readPng(const std::string& path);

}  // namespace assetgen
