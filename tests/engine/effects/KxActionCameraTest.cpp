/*
 * Checks the orbit camera action, which moves a node camera's eye over a sphere around the camera
 * centre as update runs from 0 to 1. Each test starts the action on a fresh node with
 * startWithTarget and calls update at chosen progress values. It then reads the eye back from the
 * camera, or reads the action's own spherical coordinates. A radius of 1 puts the eye kEps from
 * the centre, so every expected eye position is a multiple of FLT_EPSILON.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "engine/actions/KxReverseTime.h"
#include "engine/core/KxCamera.h"
#include "engine/core/KxNode.h"
#include "engine/effects/KxActionCamera.h"

namespace {

constexpr float kEps = FLT_EPSILON;

void expectEye(KxNode* node, float x, float y, float z)
{
    float ex = 0, ey = 0, ez = 0;
    node->camera()->eyeX(&ex, &ey, &ez);
    // The eye sits only about kEps from the centre, so the tolerance is scaled down a
    // thousandfold; a tolerance of kEps itself would accept 0 where kEps is expected.
    EXPECT_NEAR(ex, x, kEps * 1e-3f);
    EXPECT_NEAR(ey, y, kEps * 1e-3f);
    EXPECT_NEAR(ez, z, kEps * 1e-3f);
}

}  // namespace

TEST(KxActionCameraTest, OrbitSwingsTheEyeOverTheCentre)
{
    KxRef<KxNode> node = KxNode::node();
    auto orbit = KxOrbitCamera::actionWithDuration(1, 1, 0, 0, 180, 0, 0);
    orbit->startWithTarget(node.get());
    orbit->update(0);
    expectEye(node.get(), 0, 0, kEps);
    orbit->update(0.5f);
    // Halfway through a 180 degree zenith sweep the eye is at zenith 90 and azimuth 0, so it lies
    // on +x; at the end it is on -z.
    expectEye(node.get(), kEps, 0, 0);
    EXPECT_TRUE(node->camera()->dirty());
    orbit->update(1);
    expectEye(node.get(), 0, 0, -kEps);

    // Started again, it orbits about the centre as it is then.
    node->camera()->setCenterX(10, 20, 0);
    orbit->startWithTarget(node.get());
    orbit->update(0.5f);
    expectEye(node.get(), 10 + kEps, 20, 0);
    float cx = 0, cy = 0, cz = 0;
    node->camera()->centerX(&cx, &cy, &cz);
    EXPECT_EQ(cx, 10);
    EXPECT_EQ(cy, 20);
}

TEST(KxActionCameraTest, OrbitRadiusAndAzimuthMoveTheEyeAround)
{
    KxRef<KxNode> node = KxNode::node();
    // Radius 2 to 4, zenith 90 degrees, azimuth 0 to 180 degrees.
    auto orbit = KxOrbitCamera::actionWithDuration(2, 2, 2, 90, 0, 0, 180);
    orbit->startWithTarget(node.get());
    orbit->update(0.5f);
    // At progress 0.5 the radius is 2 + 0.5 * 2 = 3 and the azimuth 90 degrees, so at zenith 90
    // the eye lies on +y at 3 * kEps.
    expectEye(node.get(), 0, 3 * kEps, 0);
    float radius = 0, zenith = 0, azimuth = 0;
    orbit->sphericalRadius(&radius, &zenith, &azimuth);
    EXPECT_NEAR(radius, 3, 1e-4f);
    EXPECT_NEAR(zenith, 1.5707964f, 1e-4f);
    EXPECT_NEAR(azimuth, 1.5707964f, 1e-4f);
    orbit->update(1);
    orbit->sphericalRadius(&radius, &zenith, &azimuth);
    EXPECT_NEAR(radius, 4, 1e-4f);
    EXPECT_NEAR(azimuth, 3.1415927f, 1e-3f);
}

TEST(KxActionCameraTest, FreshCameraIsOneEyeDistanceStraightUp)
{
    KxRef<KxNode> node = KxNode::node();
    auto orbit = KxOrbitCamera::actionWithDuration(1, 1, 0, 0, 0, 0, 0);
    orbit->startWithTarget(node.get());
    float radius = 0, zenith = 1, azimuth = 1;
    orbit->sphericalRadius(&radius, &zenith, &azimuth);
    EXPECT_FLOAT_EQ(radius, 1);
    EXPECT_FLOAT_EQ(zenith, 0);
    EXPECT_FLOAT_EQ(azimuth, 0);
}

TEST(KxActionCameraTest, CopyAndReverse)
{
    KxRef<KxNode> node = KxNode::node();
    auto orbit = KxOrbitCamera::actionWithDuration(3, 1, 0, 0, 180, 0, 0);
    auto copy = kxRefCast<KxOrbitCamera>(orbit->copy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->duration(), 3);
    auto reverse = kxRefCast<KxReverseTime>(orbit->reverse());
    ASSERT_TRUE(reverse);
    reverse->startWithTarget(node.get());
    reverse->update(0);
    // update(0) on the reversed action shows the orbit's end state, with the eye on -z.
    expectEye(node.get(), 0, 0, -kEps);
}
