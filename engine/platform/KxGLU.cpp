/*
 * Builds look-at and perspective matrices with plain vector math and multiplies them into the
 * current fixed-function GL matrix; both work on whatever matrix mode is current.
 */
#include "KxGLU.h"

#include <GLES/gl.h>

#include <cmath>

namespace {

void normalize(float v[3])
{
    float length = sqrtf(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length != 0) {
        v[0] /= length;
        v[1] /= length;
        v[2] /= length;
    }
}

void cross(const float a[3], const float b[3], float out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace

void gluLookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ,
               float upX, float upY, float upZ)
{
    // The z axis points from the centre back to the eye; it is normalized first so the cross
    // products below are built on a unit axis.
    float z[3] = {eyeX - centerX, eyeY - centerY, eyeZ - centerZ};
    normalize(z);
    float up[3] = {upX, upY, upZ};
    float x[3];
    cross(up, z, x);
    float y[3];
    cross(z, x, y);
    // x is normalized only after y is made from it, which changes y's length but not its
    // direction; y is normalized right after.
    normalize(x);
    normalize(y);

    // Column-major: the rows of the rotation are x, y and z.
    const GLfloat m[16] = {x[0], y[0], z[0], 0, x[1], y[1], z[1], 0,
                           x[2], y[2], z[2], 0, 0,    0,    0,    1};
    glMultMatrixf(m);
    glTranslatef(-eyeX, -eyeY, -eyeZ);
}

void gluPerspective(float fovy, float aspect, float zNear, float zFar)
{
    // fovy is in degrees, and dividing by 360 gives half the angle in radians: fovy 60, zNear 1
    // gives ymax = tan(30°) ≈ 0.577, and aspect 1.5 gives xmax ≈ 0.866.
    float ymax = zNear * tanf(fovy * 3.1415927f / 360.0f);
    float xmax = ymax * aspect;
    glFrustumf(-xmax, xmax, -ymax, ymax, zNear, zFar);
}
