#include "KxZipUtils.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "engine/support/KxFileUtils.h"
#include "platform/KxLog.h"
#include "platform/ReadFile.h"

namespace {

constexpr size_t kInflateStartLength = 256u << 10;
constexpr size_t kGZipReadStartLength = 512u << 10;
constexpr size_t kSmallestStartLength = 4u << 10;
// zlib counts in 32-bit units; feed it in slices no larger than this.
constexpr size_t kZlibSlice = 1u << 30;
// No deflate stream inflates to more than 1,032 times its own length.
constexpr size_t kDeflateMaxRatio = 1032;

template <class Buffer>
bool fail(Buffer& out)
{
    out.clear();
    out.shrink_to_fit();
    return false;
}

// Inflates the whole stream into `out`, growing it from `startLength` by doubling up to
// `maxLength`. Fails on damage, on input that ends before the stream does, and past the cap.
template <class Buffer>
bool inflateStream(z_stream& strm, const unsigned char* in, size_t inLength, Buffer& out, size_t startLength,
                   size_t maxLength)
{
    size_t produced = 0;
    size_t consumed = 0;
    out.resize(std::min(startLength, maxLength));
    for (;;) {
        if (strm.avail_in == 0 && consumed < inLength) {
            size_t slice = std::min(inLength - consumed, kZlibSlice);
            strm.next_in = const_cast<unsigned char*>(in + consumed);
            strm.avail_in = uInt(slice);
            consumed += slice;
        }
        if (produced == out.size()) {
            if (out.size() >= maxLength)
                return false;
            out.resize(std::min(out.size() * 2, maxLength));
        }
        size_t room = std::min(out.size() - produced, kZlibSlice);
        strm.next_out = out.data() + produced;
        strm.avail_out = uInt(room);
        uInt availInBefore = strm.avail_in;
        int status = inflate(&strm, Z_NO_FLUSH);
        produced += room - strm.avail_out;
        if (status == Z_STREAM_END) {
            out.resize(produced);
            return true;
        }
        if (status != Z_OK && status != Z_BUF_ERROR)
            return false;
        // No input left and none taken: the stream ends before its end marker.
        bool madeProgress = strm.avail_in != availInBefore || strm.avail_out != room;
        if (!madeProgress && strm.avail_in == 0 && consumed == inLength)
            return false;
    }
}

// A first buffer in proportion to the compressed input (most streams inflate a few times
// over): small input costs no large buffer, large input still starts at the usual length.
size_t startLengthFor(size_t compressedLength, size_t usualLength)
{
    return std::clamp(compressedLength * 4, kSmallestStartLength, usualLength);
}

uint32_t readBigEndian32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint16_t readBigEndian16(const unsigned char* p)
{
    return uint16_t(p[0] << 8 | p[1]);
}

} // namespace

size_t kxInflateMemory(const unsigned char* in, size_t inLength, std::vector<unsigned char>& out, size_t maxLength)
{
    z_stream strm{};
    // 15 + 32: detect a zlib or a gzip header.
    if (inflateInit2(&strm, 15 + 32) != Z_OK) {
        fail(out);
        return 0;
    }
    bool ok = inflateStream(strm, in, inLength, out, startLengthFor(inLength, kInflateStartLength), maxLength);
    inflateEnd(&strm);
    if (!ok)
        return fail(out), 0;
    return out.size();
}

long kxInflateKXZData(const unsigned char* in, size_t inLength, platform::HugePageBuffer& out)
{
    constexpr size_t kHeaderLength = 16;
    fail(out);
    if (!in || inLength < kHeaderLength) {
        KXLOGERROR("KXZ: container shorter than its header");
        return -1;
    }
    if (std::memcmp(in, "KXZ!", 4) != 0) {
        KXLOGERROR("KXZ: bad magic");
        return -1;
    }
    uint16_t compressionType = readBigEndian16(in + 4);
    uint16_t version = readBigEndian16(in + 6);
    if (version > 2) {
        KXLOGERROR("KXZ: unsupported version %u", version);
        return -1;
    }
    if (compressionType != 0) {
        KXLOGERROR("KXZ: unsupported compression type %u", compressionType);
        return -1;
    }
    size_t expected = readBigEndian32(in + 12);
    if (expected == 0 || expected > kKxInflateMaxLength) {
        KXLOGERROR("KXZ: invalid uncompressed length %zu", expected);
        return -1;
    }
    z_stream strm{};
    if (inflateInit(&strm) != Z_OK)
        return -1;
    // One byte of room beyond the announced length shows a stream that is too long. A length
    // the stream could reach is taken at once, saving the copies of growth; a larger one is
    // a lie, and the buffer grows only as the stream delivers.
    const size_t streamLength = inLength - kHeaderLength;
    const bool reachable = expected / kDeflateMaxRatio <= streamLength;
    bool ok = inflateStream(strm, in + kHeaderLength, streamLength, out,
                            reachable ? expected + 1 : startLengthFor(streamLength, kInflateStartLength),
                            expected + 1);
    inflateEnd(&strm);
    if (!ok || out.size() != expected) {
        KXLOGERROR("KXZ: stream does not inflate to the announced %zu bytes", expected);
        fail(out);
        return -1;
    }
    return long(expected);
}

long kxInflateKXZFile(const char* path, platform::HugePageBuffer& out)
{
    std::vector<unsigned char> file;
    if (kxLoadFileIntoMemory(path, file) < 0) {
        fail(out);
        return -1;
    }
    return kxInflateKXZData(file.data(), file.size(), out);
}

long kxInflateGZipFile(const char* path, std::vector<unsigned char>& out)
{
    fail(out);
    uint64_t fileLength = 0;
    const int fd = platform::openRegularFile(path, fileLength);
    gzFile file = fd < 0 ? nullptr : gzdopen(fd, "rb");
    if (!file) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    size_t readLength = startLengthFor(size_t(fileLength), kGZipReadStartLength);
    size_t total = 0;
    bool ok = true;
    for (;;) {
        if (total + readLength > kKxInflateMaxLength) {
            KXLOGERROR("gzip: %s inflates beyond %zu bytes", path, kKxInflateMaxLength);
            ok = false;
            break;
        }
        out.resize(total + readLength);
        int count = gzread(file, out.data() + total, unsigned(readLength));
        if (count < 0) {
            ok = false;
            break;
        }
        total += size_t(count);
        if (size_t(count) < readLength)
            break;
        readLength *= 2;
    }
    int error = Z_OK;
    gzerror(file, &error);
    // Z_BUF_ERROR here means the file ended inside the compressed stream.
    if (ok && error != Z_OK) {
        KXLOGERROR("gzip: %s is truncated or damaged", path);
        ok = false;
    }
    gzclose(file);
    if (!ok)
        return fail(out), -1;
    out.resize(total);
    return long(total);
}
