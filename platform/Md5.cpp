/*
 * Computes MD5 digests with nettle's init, update and digest sequence, and renders a digest as
 * hexadecimal text.
 */
#include "Md5.h"

#include <nettle/md5.h>

namespace platform {

Md5Digest md5(std::string_view bytes)
{
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
    Md5Digest digest{};
    md5_digest(&context, digest.size(), digest.data());
    return digest;
}

std::string md5Hex(std::string_view bytes, bool upperCase)
{
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    for (uint8_t byte : md5(bytes)) {
        // The high nibble comes first, so byte 0xa5 gives "a5", or "A5" in upper case.
        text += digits[byte >> 4];
        text += digits[byte & 0xf];
    }
    return text;
}

} // namespace platform
