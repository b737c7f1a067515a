// Internal to Image: the PNG and JPEG decoders and the size check they share.
#pragma once

#include <cstdint>
#include <span>

#include "Image.h"

namespace platform {

Image decodePNG(std::span<const uint8_t> bytes);
Image decodeJPEG(std::span<const uint8_t> bytes);
// False (logged) for a size that is empty, absurd or would exhaust memory.
bool imageSizeAcceptable(int64_t width, int64_t height);

} // namespace platform
