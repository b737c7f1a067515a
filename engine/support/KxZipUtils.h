// Decompression helpers for texture files and data embedded in other files: the engine's
// "KXZ!" texture container, gzip files and zlib/gzip streams in memory.
// Every helper refuses truncated or oversized input and leaves `out` empty on failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/HugePages.h"

// Upper bound of any inflated result: a 4096 x 4096 RGBA8888 picture with all its mipmaps fits.
inline constexpr size_t kKxInflateMaxLength = 96u << 20;

// Inflates a zlib or gzip stream (the header is detected). Returns the inflated length,
// or 0 with `out` empty when the stream is damaged, truncated or inflates beyond `maxLength`.
size_t kxInflateMemory(const unsigned char* in, size_t inLength, std::vector<unsigned char>& out,
                       size_t maxLength = kKxInflateMaxLength);

// Unpacks a whole "KXZ!" container held in memory. The result is a texture file, large and
// held only until its upload: it takes huge pages of its own (platform/HugePages). Returns the uncompressed length, or -1
// when the magic, version or type is wrong, or the stream does not inflate to exactly the
// length its header announces.
long kxInflateKXZData(const unsigned char* in, size_t inLength, platform::HugePageBuffer& out);

// The same for a container file. Returns -1 when the file cannot be read.
long kxInflateKXZFile(const char* path, platform::HugePageBuffer& out);

// Reads a gzip file (a plain file is read as it is). Returns the number of bytes read, or -1
// when the file cannot be opened or is not a regular file (as platform::readFile refuses),
// is damaged or truncated, or inflates beyond the cap.
long kxInflateGZipFile(const char* path, std::vector<unsigned char>& out);
