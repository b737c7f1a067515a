// Camera actions move the eye of their target's own camera (KxNode::camera, made on first
// use). KxActionCamera records the camera's centre, eye and up (in points) when it starts;
// KxOrbitCamera moves the eye over a sphere about the recorded centre, radius, zenith and
// azimuth changing linearly over the duration. The eye stays where the last update put it.
#pragma once

#include "engine/actions/KxActionInterval.h"

class KxActionCamera : public KxActionInterval {
public:
    using KxActionInterval::KxActionInterval;

    void startWithTarget(KxNode* target) override;
    // The action run backwards in time.
    KxRef<KxFiniteTimeAction> reverse() const override;

protected:
    float centerXOrig_ = 0, centerYOrig_ = 0, centerZOrig_ = 0;
    float eyeXOrig_ = 0, eyeYOrig_ = 0, eyeZOrig_ = 0;
    float upXOrig_ = 0, upYOrig_ = 0, upZOrig_ = 0;
};

class KxOrbitCamera : public KxActionCamera {
public:
    // Radii in units of the camera's default eye distance (KxCamera::getZEye), angles in
    // degrees: the zenith from +z, the azimuth in the x-y plane from +x.
    KxOrbitCamera(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                  float deltaAngleX);
    static KxRef<KxOrbitCamera> actionWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                                                   float deltaAngleZ, float angleX, float deltaAngleX);

    void startWithTarget(KxNode* target) override;
    void update(float t) override;
    KxRef<KxAction> copy() const override;

    // The camera's eye relative to its centre, on the node the action was last started on:
    // radius (in default eye distances), zenith and azimuth (radians). Asserts it was started.
    void sphericalRadius(float* radius, float* zenith, float* azimuth) const;

private:
    float radius_ = 0, deltaRadius_ = 0;
    float angleZ_ = 0, deltaAngleZ_ = 0;
    float angleX_ = 0, deltaAngleX_ = 0;
    float radZ_ = 0, radDeltaZ_ = 0;
    float radX_ = 0, radDeltaX_ = 0;
};
