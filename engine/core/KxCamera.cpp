/*
 * Implements the look-at camera. The eye and centre setters scale points to pixels by
 * kxContentScaleFactor and the getters divide it back out, while the up vector is stored as given.
 * Every setter marks the camera dirty, and locate applies gluLookAt only while the camera is
 * dirty; restore puts back the default pose and clears the flag.
 */
#include "KxCamera.h"

#include <cfloat>
#include <cstdint>
#include <cstdio>

#include "engine/platform/KxGLU.h"
#include "engine/support/KxContentScale.h"

KxCamera::KxCamera()
{
    restore();
}

float KxCamera::getZEye()
{
    // A nonzero z keeps the default eye apart from the centre at the origin, since gluLookAt needs
    // an eye and a centre that differ.
    return FLT_EPSILON;
}

void KxCamera::restore()
{
    eyeX_ = eyeY_ = 0;
    // Unlike the value given to setEyeX, this one is not multiplied by the scale factor.
    eyeZ_ = getZEye();
    centerX_ = centerY_ = centerZ_ = 0;
    upX_ = 0;
    upY_ = 1;
    upZ_ = 0;
    dirty_ = false;
}

void KxCamera::setEyeX(float eyeX, float eyeY, float eyeZ)
{
    // With a scale factor of 2, setEyeX(10, 20, 30) stores (20, 40, 60), and eyeX reads back (10,
    // 20, 30).
    eyeX_ = eyeX * kxContentScaleFactor;
    eyeY_ = eyeY * kxContentScaleFactor;
    eyeZ_ = eyeZ * kxContentScaleFactor;
    dirty_ = true;
}

void KxCamera::setCenterX(float centerX, float centerY, float centerZ)
{
    centerX_ = centerX * kxContentScaleFactor;
    centerY_ = centerY * kxContentScaleFactor;
    centerZ_ = centerZ * kxContentScaleFactor;
    dirty_ = true;
}

void KxCamera::setUpX(float upX, float upY, float upZ)
{
    upX_ = upX;
    upY_ = upY;
    upZ_ = upZ;
    dirty_ = true;
}

void KxCamera::eyeX(float* eyeX, float* eyeY, float* eyeZ) const
{
    *eyeX = eyeX_ / kxContentScaleFactor;
    *eyeY = eyeY_ / kxContentScaleFactor;
    *eyeZ = eyeZ_ / kxContentScaleFactor;
}

void KxCamera::centerX(float* centerX, float* centerY, float* centerZ) const
{
    *centerX = centerX_ / kxContentScaleFactor;
    *centerY = centerY_ / kxContentScaleFactor;
    *centerZ = centerZ_ / kxContentScaleFactor;
}

void KxCamera::upX(float* upX, float* upY, float* upZ) const
{
    *upX = upX_;
    *upY = upY_;
    *upZ = upZ_;
}

void KxCamera::locate()
{
    // While the camera is clean nothing is multiplied in, so a restored camera leaves the current
    // matrix untouched.
    if (dirty_)
        gluLookAt(eyeX_, eyeY_, eyeZ_, centerX_, centerY_, centerZ_, upX_, upY_, upZ_);
}

std::string KxCamera::description() const
{
    char text[128];
    // The address is cut to 32 bits for %08X, and the centre is printed in pixels, as it is
    // stored.
    std::snprintf(text, sizeof text, "<KxCamera = %08X | center = (%.2f,%.2f,%.2f)>",
                  unsigned(uintptr_t(this)), centerX_, centerY_, centerZ_);
    return text;
}
