// KxCamera: a node's optional look-at camera (eye, centre, up). Positions are given in points
// and kept in pixels; the up vector is unitless. Once moved it is applied by every locate
// until restore.
#pragma once

#include <string>

#include "platform/KxObject.h"

class KxCamera : public KxObject {
public:
    KxCamera();

    // The default eye z: 2^-23, whatever the scale factor.
    static float getZEye();

    // Eye (0, 0, getZEye), centre (0, 0, 0), up (0, 1, 0), not dirty.
    void restore();
    // Each marks the camera dirty.
    void setEyeX(float eyeX, float eyeY, float eyeZ);
    void setCenterX(float centerX, float centerY, float centerZ);
    void setUpX(float upX, float upY, float upZ);
    // Eye and centre are read back in points.
    void eyeX(float* eyeX, float* eyeY, float* eyeZ) const;
    void centerX(float* centerX, float* centerY, float* centerZ) const;
    void upX(float* upX, float* upY, float* upZ) const;

    bool dirty() const { return dirty_; }
    void setDirty(bool dirty) { dirty_ = dirty; }

    // Multiplies the current GL matrix by the look-at when dirty.
    void locate();

    std::string description() const;

private:
    float eyeX_ = 0, eyeY_ = 0, eyeZ_ = 0;
    float centerX_ = 0, centerY_ = 0, centerZ_ = 0;
    float upX_ = 0, upY_ = 1, upZ_ = 0;
    bool dirty_ = false;
};
