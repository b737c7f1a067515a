/*
 * Writes uncompressed RGBA textures with a 52-byte little-endian header and packs any byte buffer
 * into a KXZ container. The container is a 16-byte big-endian header followed by a zlib stream.
 * unwrapKxz checks and inflates that container, and readPvrHeader reads fields back from the same
 * offsets encodePvr writes.
 */
#include "tools/assetgen/PvrKxz.h"

#include <zlib.h>

#include <cstring>

namespace assetgen {

namespace {

constexpr std::size_t kPvrHeaderSize = 52;
constexpr std::size_t kKxzHeaderSize = 16;

// Least significant byte first: putLE32(out, 52) appends 34 00 00 00.
void putLE32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Most significant byte first over the low bytes: putBE(out, 2, 2) appends 00 02.
void putBE(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t getLE32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint32_t getBE(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

std::vector<std::uint8_t> encodePvr(const Image& image) {
  const std::uint32_t dataLength = static_cast<std::uint32_t>(image.pixels.size());
  std::vector<std::uint8_t> out;
  out.reserve(kPvrHeaderSize + dataLength);
  // Eleven four-byte fields fill offsets 0 to 43, then the tag at 44 and a count at 48, ending at
  // kPvrHeaderSize.
  putLE32(out, kPvrHeaderSize);
  putLE32(out, static_cast<std::uint32_t>(image.height));
  putLE32(out, static_cast<std::uint32_t>(image.width));
  putLE32(out, 0);  // levels after the first
  putLE32(out, kPvrRGBA8888);
  putLE32(out, dataLength);
  putLE32(out, 32);
  // Read as a little-endian word, R is the lowest byte, matching the R G B A byte order of Image
  // pixels.
  putLE32(out, 0x000000FF);
  putLE32(out, 0x0000FF00);
  putLE32(out, 0x00FF0000);
  putLE32(out, 0xFF000000);
  out.insert(out.end(), {'P', 'V', 'R', '!'});
  putLE32(out, 1);
  // R G B A bytes, top row first: the texture's first row is the picture's top.
  out.insert(out.end(), image.pixels.begin(), image.pixels.end());
  return out;
}

std::vector<std::uint8_t> wrapKxz(const std::vector<std::uint8_t>& data) {
  // compressBound is the worst case, so one compress2 call fits. packedSize then holds the actual
  // length, and only that many bytes are copied.
  uLongf packedSize = compressBound(static_cast<uLong>(data.size()));
  std::vector<std::uint8_t> packed(packedSize);
  compress2(packed.data(), &packedSize, data.data(), static_cast<uLong>(data.size()), 6);
  std::vector<std::uint8_t> out;
  out.reserve(kKxzHeaderSize + packedSize);
  out.insert(out.end(), {'K', 'X', 'Z', '!'});
  putBE(out, 0, 2);  // zlib
  putBE(out, 2, 2);  // version
  putBE(out, 0, 4);
  // The unpacked length, at offset 12, sizes the buffer in unwrapKxz.
  putBE(out, static_cast<std::uint32_t>(data.size()), 4);
  out.insert(out.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedSize));
  return out;
}

std::optional<std::vector<std::uint8_t>> unwrapKxz(const std::vector<std::uint8_t>& file) {
  if (file.size() < kKxzHeaderSize || std::memcmp(file.data(), "KXZ!", 4) != 0) return std::nullopt;
  // The compression field must be 0 and the version at most 2.
  if (getBE(&file[4], 2) != 0 || getBE(&file[6], 2) > 2) return std::nullopt;
  uLongf length = getBE(&file[12], 4);
  std::vector<std::uint8_t> out(length);
  // The length check rejects a stream that inflates to fewer bytes than the header states.
  if (uncompress(out.data(), &length, file.data() + kKxzHeaderSize,
                 static_cast<uLong>(file.size() - kKxzHeaderSize)) != Z_OK ||
      length != out.size())
    return std::nullopt;
  return out;
}

std::optional<PvrHeader> readPvrHeader(const std::vector<std::uint8_t>& file) {
  // The offsets mirror encodePvr: height 4, width 8, the low byte at 16, data length 20, alpha
  // mask 40.
  if (file.size() < kPvrHeaderSize || std::memcmp(&file[44], "PVR!", 4) != 0) return std::nullopt;
  PvrHeader header;
  header.height = getLE32(&file[4]);
  header.width = getLE32(&file[8]);
  header.pixelType = getLE32(&file[16]) & 0xFF;
  header.dataLength = getLE32(&file[20]);
  header.alphaMask = getLE32(&file[40]);
  return header;
}

}  // namespace assetgen
