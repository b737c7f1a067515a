/*
 * Implements the camera actions. startWithTarget snapshots the target camera's centre, eye and up
 * into the base's fields. KxOrbitCamera's update then places the eye on a sphere about that saved
 * centre on every frame. The angle deltas are converted to radians once, in the constructor; the
 * starting angles are converted at each start. sphericalRadius reads the camera's current eye back
 * into the same spherical form, divided by KxCamera::getZEye so it matches the constructor's
 * radius unit.
 */
#include "KxActionCamera.h"

#include <cfloat>
#include <cmath>

#include "engine/actions/KxReverseTime.h"
#include "engine/core/KxCamera.h"
#include "engine/core/KxNode.h"
#include "platform/KxAssert.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kPi = 3.1415927f;

}  // namespace

void KxActionCamera::startWithTarget(KxNode* target)
{
    KxActionInterval::startWithTarget(target);
    // This runs after the base start so the target is set. The centre saved here is the fixed
    // point the orbit circles for the whole run.
    KxCamera* camera = target->camera();
    camera->centerX(&centerXOrig_, &centerYOrig_, &centerZOrig_);
    camera->eyeX(&eyeXOrig_, &eyeYOrig_, &eyeZOrig_);
    camera->upX(&upXOrig_, &upYOrig_, &upZOrig_);
}

KxRef<KxFiniteTimeAction> KxActionCamera::reverse() const
{
    // Reversal wraps a copy of this action in KxReverseTime and plays it backwards in time, so
    // camera subclasses need no reverse of their own.
    return KxReverseTime::actionWithAction(kxCopy(this).get());
}

KxOrbitCamera::KxOrbitCamera(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                             float angleX, float deltaAngleX)
    : KxActionCamera(duration),
      radius_(radius),
      deltaRadius_(deltaRadius),
      angleZ_(angleZ),
      deltaAngleZ_(deltaAngleZ),
      angleX_(angleX),
      deltaAngleX_(deltaAngleX),
      radDeltaZ_(deltaAngleZ * kDegreesToRadians),
      radDeltaX_(deltaAngleX * kDegreesToRadians)
{
}

KxRef<KxOrbitCamera> KxOrbitCamera::actionWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                                                       float deltaAngleZ, float angleX, float deltaAngleX)
{
    return kxMake<KxOrbitCamera>(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX, deltaAngleX);
}

void KxOrbitCamera::startWithTarget(KxNode* target)
{
    KxActionCamera::startWithTarget(target);
    // The start angles become radians here, next to the delta conversions done in the constructor;
    // update adds the two.
    radZ_ = angleZ_ * kDegreesToRadians;
    radX_ = angleX_ * kDegreesToRadians;
}

void KxOrbitCamera::update(float t)
{
    // The radius changes linearly with t and is scaled to points by the default eye distance:
    // radius 1 and deltaRadius 1 at t = 0.5 give 1.5 * getZEye().
    float r = (radius_ + deltaRadius_ * t) * KxCamera::getZEye();
    float za = radZ_ + radDeltaZ_ * t;
    float xa = radX_ + radDeltaX_ * t;
    // This is the spherical-to-Cartesian conversion. za is measured from +z and xa around z from
    // +x, so at za = 0 the eye sits straight above the centre on +z, whatever xa is.
    target_->camera()->setEyeX(centerXOrig_ + sinf(za) * cosf(xa) * r, centerYOrig_ + sinf(za) * sinf(xa) * r,
                               centerZOrig_ + cosf(za) * r);
}

KxRef<KxAction> KxOrbitCamera::copy() const
{
    return actionWithDuration(duration_, radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_);
}

void KxOrbitCamera::sphericalRadius(float* radius, float* zenith, float* azimuth) const
{
    KXAssert(originalTarget_, "KxOrbitCamera: not started on a node");
    float ex = 0, ey = 0, ez = 0, cx = 0, cy = 0, cz = 0;
    KxCamera* camera = originalTarget_->camera();
    camera->eyeX(&ex, &ey, &ez);
    camera->centerX(&cx, &cy, &cz);
    float x = ex - cx, y = ey - cy, z = ez - cz;
    float r = sqrtf(x * x + y * y + z * z);
    float s = sqrtf(x * x + y * y);
    // These guards keep the divisions defined. An eye on the z axis (s = 0) or at the centre (r =
    // 0) divides by FLT_EPSILON instead of zero.
    if (s == 0)
        s = FLT_EPSILON;
    if (r == 0)
        r = FLT_EPSILON;
    *zenith = acosf(z / r);
    *azimuth = x < 0 ? kPi - asinf(y / s) : asinf(y / s);
    *radius = r / KxCamera::getZEye();
}
