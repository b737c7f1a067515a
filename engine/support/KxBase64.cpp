/*
 * Checks that base64 text has complete four-digit groups before handing the part before the first
 * "=" to the platform decoder. Malformed text is logged, and out stays empty.
 */
#include "KxBase64.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/Base64.h"
#include "platform/KxLog.h"

size_t base64Decode(const unsigned char* in, size_t inLength, std::vector<unsigned char>& out)
{
    out.clear();
    const std::string_view text(reinterpret_cast<const char*>(in), inLength);
    // Data files pad their text: a group left short without "=" was cut off.
    const size_t end = std::min(text.find('='), text.size());
    const bool padded = end < text.size();
    // Only the digits before the "=" are counted; whitespace and other characters outside the
    // alphabet do not count.
    const auto digits = size_t(std::count_if(text.begin(), text.begin() + long(end),
                                             [](char c) { return platform::base64Digit(c) >= 0; }));
    // Six digits leave 2 pending: with padding that is a valid last group, and without it the text
    // is refused. A single pending digit is always refused, since 6 bits cannot make a byte.
    const size_t pending = digits % 4;
    if (pending == 1 || (pending > 1 && !padded)) {
        if (pending == 1 && padded)
            KXLOGERROR("base64Decode: encoding incomplete: at least 2 bits missing");
        else
            KXLOGERROR("base64 encoding incomplete: at least %d bits truncated",
                       pending == 1 ? 18 : int(4 - pending) * 6);
        KXLOG("Base64Utils: error decoding");
        return 0;
    }
    // Nothing after the first "=" is read here.
    std::optional<std::vector<uint8_t>> bytes = platform::decodeBase64(text.substr(0, end));
    // out receives a copy of the decoded bytes, and its size is the returned length.
    out.assign(bytes->begin(), bytes->end());
    return out.size();
}
