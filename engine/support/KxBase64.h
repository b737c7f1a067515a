// Standard base64 (RFC 4648) decoding of text embedded in data files.
#pragma once

#include <cstddef>
#include <vector>

// Decodes `in` into `out`: characters outside the alphabet are skipped and decoding stops
// at the first "=". Returns the decoded length; on malformed text it reports the fault,
// leaves `out` empty and returns 0.
size_t base64Decode(const unsigned char* in, size_t inLength, std::vector<unsigned char>& out);
