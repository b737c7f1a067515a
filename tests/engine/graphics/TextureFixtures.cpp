/*
 * Builds the byte images that texture tests load: a PVR file with a 52-byte little-endian header,
 * zlib or gzip deflate streams, and a KXZ container holding a zlib stream behind a 16-byte
 * big-endian header. A further helper writes bytes to a file and returns its path. Header fields
 * are written at fixed offsets into zero-filled buffers, so any field not set stays zero.
 */
#include "TextureFixtures.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

void put32le(KxBytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (v >> (8 * i)) & 0xFF;
}

void put16be(KxBytes& b, size_t at, uint16_t v)
{
    b[at] = v >> 8;
    b[at + 1] = v & 0xFF;
}

void put32be(KxBytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (v >> (24 - 8 * i)) & 0xFF;
}

} // namespace

KxBytes makePVR(uint32_t width, uint32_t height, uint32_t pixelType, const KxBytes& data, uint32_t alphaMask,
                int64_t dataLength)
{
    // Offsets 12 and 24 to 36 are left zero, and the payload starts at 52.
    KxBytes file(52 + data.size(), 0);
    put32le(file, 0, 52);
    put32le(file, 4, height);
    put32le(file, 8, width);
    put32le(file, 16, pixelType | 0x8000);
    // A negative dataLength writes the data's real size; any other value lets a test declare a
    // length that disagrees with the payload.
    put32le(file, 20, uint32_t(dataLength < 0 ? data.size() : size_t(dataLength)));
    put32le(file, 40, alphaMask);
    std::memcpy(file.data() + 44, "PVR!", 4);
    put32le(file, 48, 1);
    std::copy(data.begin(), data.end(), file.begin() + 52);
    return file;
}

KxBytes deflateBytes(const KxBytes& payload, bool gzip)
{
    z_stream strm{};
    // Window bits 15 + 16 ask zlib for a gzip wrapper, and plain 15 for a zlib one.
    if (deflateInit2(&strm, 9, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // deflateBound plus slack leaves room for the whole stream, so a single Z_FINISH call must end
    // it; any other result throws.
    KxBytes out(deflateBound(&strm, payload.size()) + 32);
    strm.next_in = const_cast<unsigned char*>(payload.data());
    strm.avail_in = unsigned(payload.size());
    strm.next_out = out.data();
    strm.avail_out = unsigned(out.size());
    if (deflate(&strm, Z_FINISH) != Z_STREAM_END)
        throw std::runtime_error("deflate");
    out.resize(strm.total_out);
    deflateEnd(&strm);
    return out;
}

KxBytes makeKXZ(const KxBytes& payload, uint16_t version, uint16_t type, int64_t length)
{
    KxBytes file(16, 0);
    std::memcpy(file.data(), "KXZ!", 4);
    put16be(file, 4, type);
    put16be(file, 6, version);
    // Bytes 8 to 11 stay zero, and the declared length written at 12 falls back to the payload's
    // size when length is negative.
    put32be(file, 12, uint32_t(length < 0 ? payload.size() : size_t(length)));
    // The payload is zlib-wrapped, not gzip.
    KxBytes stream = deflateBytes(payload, false);
    file.insert(file.end(), stream.begin(), stream.end());
    return file;
}

std::string writeBytes(const std::string& path, const KxBytes& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + path);
    // An empty payload leaves an empty file; returning the path lets calls sit inside array
    // initialisers.
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}
