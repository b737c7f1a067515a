/*
 * Table and spot checks for the point helpers: next power of two, line intersection parameters,
 * rotation, fuzzy equality, and the small vector functions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/support/KxPointExtension.h"

TEST(KxPointExtension, NextPOT)
{
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 0},      {1, 1},       {2, 2},
                                                   {3, 4},      {480, 512},   {1024, 1024},
                                                   {1025, 2048}, {0x80000001u, 0}};
    for (auto [in, out] : cases)
        EXPECT_EQ(kxNextPOT(in), out) << in;
}

TEST(KxPointExtension, LineIntersect)
{
    float s = -7, t = -7;
    // s is measured along A to B and t along C to D. x=2 is two unit steps along the first line,
    // and y=0 is halfway from -1 to 1 on the second.
    ASSERT_TRUE(kxpLineIntersect(kxp(0, 0), kxp(1, 0), kxp(2, -1), kxp(2, 1), &s, &t));
    EXPECT_FLOAT_EQ(s, 2);
    EXPECT_FLOAT_EQ(t, 0.5f);

    s = t = -7;
    // Parallel lines, and below a first line whose two points coincide, both return false and
    // leave s and t untouched.
    EXPECT_FALSE(kxpLineIntersect(kxp(0, 0), kxp(1, 0), kxp(0, 1), kxp(1, 1), &s, &t));
    EXPECT_FALSE(kxpLineIntersect(kxp(1, 1), kxp(1, 1), kxp(2, -1), kxp(2, 1), &s, &t));
    EXPECT_EQ(s, -7);
    EXPECT_EQ(t, -7);
}

TEST(KxPointExtension, RotateFuzzyAndFriends)
{
    KxPoint r = kxpRotateByAngle(kxp(1, 0), kxp(0, 0), float(M_PI / 2));
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_NEAR(r.y, 1, 1e-6);

    // A difference equal to the variance still counts as equal, and NaN never does.
    EXPECT_TRUE(kxpFuzzyEqual(kxp(0, 0), kxp(0.5f, -0.5f), 0.5f));
    EXPECT_FALSE(kxpFuzzyEqual(kxp(0, 0), kxp(0.5f, 0.6f), 0.5f));
    EXPECT_FALSE(kxpFuzzyEqual(kxp(NAN, 0), kxp(0, 0), 1));

    EXPECT_FLOAT_EQ(kxpLength(kxp(3, 4)), 5);
    EXPECT_FLOAT_EQ(kxpDistance(kxp(1, 1), kxp(4, 5)), 5);
    EXPECT_EQ(kxpLerp(kxp(0, 10), kxp(10, 20), 0.25f), kxp(2.5f, 12.5f));
    EXPECT_EQ(kxpCompMult(kxp(2, 3), kxp(4, 5)), kxp(8, 15));
    EXPECT_FLOAT_EQ(kxpToAngle(kxp(0, 1)), float(M_PI / 2));
    EXPECT_EQ(kxpNormalize(kxp(0, 5)), kxp(0, 1));
}
