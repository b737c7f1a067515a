// Builders of texture files for tests: PVR version 2 files and "KXZ!" containers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using KxBytes = std::vector<unsigned char>;

// A PVR file header followed by `data`; `dataLength` defaults to data.size().
KxBytes makePVR(uint32_t width, uint32_t height, uint32_t pixelType, const KxBytes& data, uint32_t alphaMask = 0xFF,
                int64_t dataLength = -1);

// zlib-compresses `payload` into a "KXZ!" container with the given header fields.
KxBytes makeKXZ(const KxBytes& payload, uint16_t version = 2, uint16_t type = 0, int64_t length = -1);

// zlib (RFC 1950) or gzip (RFC 1952) stream of `payload`.
KxBytes deflateBytes(const KxBytes& payload, bool gzip);

// Writes bytes to a file and returns its path.
std::string writeBytes(const std::string& path, const KxBytes& bytes);
