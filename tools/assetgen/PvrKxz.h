// Texture files for the sprite sheets: an uncompressed RGBA8888 PVR version 2 file with one
// level, wrapped in the "KXZ!" zlib container. The readers exist for checking what was written.
#pragma once

#include "tools/assetgen/Image.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace assetgen {

inline constexpr std::uint32_t kPvrRGBA8888 = 0x12;  // the PVR pixel type

// The image's sides must be powers of two.
std::vector<std::uint8_t> encodePvr(const Image& image);
std::vector<std::uint8_t> wrapKxz(const std::vector<std::uint8_t>& data);

struct PvrHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t pixelType = 0;
  std::uint32_t dataLength = 0;
  std::uint32_t alphaMask = 0;
};

// The inflated contents, or nothing for a file that is not a valid container.
std::optional<std::vector<std::uint8_t>> unwrapKxz(const std::vector<std::uint8_t>& file);
std::optional<PvrHeader> readPvrHeader(const std::vector<std::uint8_t>& file);

}  // namespace assetgen
