// A size of bytes as reasons give it to a reader: in bytes below 1 KB, in KB below 1 MB, else in
// MB (1 KB is 1,024 bytes, 1 MB 1,024 KB), rounded up to a tenth, which is left out when it is 0:
// "99 bytes", "4 KB", "4.1 KB", "300 MB", "256.1 MB". Rounded up, a size just past a whole
// limit never reads as the limit itself.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

std::string readableSize(uint64_t bytes);

} // namespace platform
