/*
 * Checks md5Hex against known digests. The bool picks upper- or lower-case hex, and the input is
 * hashed as raw bytes, including an embedded NUL and multi-byte UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/Md5.h"

TEST(Md5Test, KnownDigestsOfBytes)
{
    EXPECT_EQ(platform::md5Hex("", true), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(platform::md5Hex("The quick brown fox jumps over the lazy dog", false),
              "9e107d9d372bb6826bd81d3542a419d6");
    // The explicit length 3 keeps the embedded NUL, where the const char* constructor would stop.
    EXPECT_EQ(platform::md5Hex(std::string("a\0b", 3), true), "70350F6027BCE3713F6B76473084309B");
    EXPECT_EQ(platform::md5Hex("\xc3\xa9", true), "66DDCD97CFDEABB2F6FB8A999B4BC76F");
}
