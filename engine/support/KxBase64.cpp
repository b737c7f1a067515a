#include "KxBase64.h"

#include "platform/Base64.h"
#include "platform/KxLog.h"

size_t base64Decode(const unsigned char* in, size_t inLength, std::vector<unsigned char>& out)
{
    out.clear();
    out.reserve(inLength / 4 * 3 + 3);
    uint32_t group = 0;
    int pending = 0;
    bool padded = false;
    for (size_t i = 0; i < inLength; ++i) {
        if (in[i] == '=') {
            padded = true;
            break;
        }
        int value = platform::base64Digit(char(in[i]));
        if (value < 0)
            continue;
        group = group << 6 | uint32_t(value);
        if (++pending == 4) {
            out.push_back((group >> 16) & 0xFF);
            out.push_back((group >> 8) & 0xFF);
            out.push_back(group & 0xFF);
            group = 0;
            pending = 0;
        }
    }
    bool ok = true;
    if (pending == 1) {
        ok = false;
        if (padded)
            KXLOGERROR("base64Decode: encoding incomplete: at least 2 bits missing");
        else
            KXLOGERROR("base64 encoding incomplete: at least %d bits truncated", 18);
    } else if (pending > 1 && !padded) {
        ok = false;
        KXLOGERROR("base64 encoding incomplete: at least %d bits truncated", (4 - pending) * 6);
    } else if (pending == 2) {
        out.push_back((group >> 4) & 0xFF);
    } else if (pending == 3) {
        out.push_back((group >> 10) & 0xFF);
        out.push_back((group >> 2) & 0xFF);
    }
    if (!ok) {
        KXLOG("Base64Utils: error decoding");
        out.clear();
        out.shrink_to_fit();
        return 0;
    }
    return out.size();
}
