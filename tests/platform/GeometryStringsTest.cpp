/*
 * Checks the parsers that read points, sizes and rects from brace-delimited text. Whitespace
 * around numbers and braces is accepted, and so are exponents. Malformed text returns false and
 * leaves the output argument as it was.
 */
#include <gtest/gtest.h>

#include "platform/KxGeometryStrings.h"

namespace {

TEST(GeometryStrings, ReadsTheThreeForms)
{
    KxPoint p;
    ASSERT_TRUE(kxParsePoint("{3.5,-2}", p));
    EXPECT_EQ(p, KxPointMake(3.5f, -2));
    KxSize s;
    ASSERT_TRUE(kxParseSize(" { 64 , 32 } ", s));
    EXPECT_EQ(s, KxSizeMake(64, 32));
    KxRect r;
    ASSERT_TRUE(kxParseRect("{{10,20},{64,32}}", r));
    EXPECT_EQ(r, KxRectMake(10, 20, 64, 32));
    ASSERT_TRUE(kxParseRect("{ {1e1, 2.25} , {3,4} }", r));
    EXPECT_EQ(r, KxRectMake(10, 2.25f, 3, 4));
}

TEST(GeometryStrings, RefusesMalformedTextAndKeepsTheResult)
{
    // These cover an unclosed brace, missing braces, a wrong separator, trailing text, a
    // non-number, a third component, a value beyond float range, nan and nesting.
    const char* points[] = {"", "{1,2", "1,2", "{1;2}", "{1,2}x", "{a,2}", "{1,2,3}", "{1e99,2}", "{nan,2}", "{{1,2}}"};
    for (const char* text : points) {
        // Each output starts at 7s, so any write by a failed parse shows.
        KxPoint p{7, 7};
        EXPECT_FALSE(kxParsePoint(text, p)) << text;
        EXPECT_EQ(p, KxPointMake(7, 7)) << text;
    }
    const char* rects[] = {"{1,2,3,4}", "{{1,2},{3}}", "{{1,2},{3,4}", "{{1,2}{3,4}}"};
    for (const char* text : rects) {
        KxRect r = KxRectMake(7, 7, 7, 7);
        EXPECT_FALSE(kxParseRect(text, r)) << text;
        EXPECT_EQ(r, KxRectMake(7, 7, 7, 7)) << text;
    }
}

} // namespace
