// MD5 digests through nettle, the stand-in of the platform's cryptographic digest.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

using Md5Digest = std::array<uint8_t, 16>;

Md5Digest md5(std::string_view bytes);
// The digest as 32 hexadecimal digits, two a byte in digest order.
std::string md5Hex(std::string_view bytes, bool upperCase);

} // namespace platform
