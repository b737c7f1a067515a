// The engine's own look-at and perspective helpers for the fixed-function GL matrix stack:
// the director's 3D projection and the node camera use them.
#pragma once

// Multiplies the current matrix by a look-at matrix, then translates by -eye. Degenerate
// axes (eye equal to centre, up parallel to the view) stay zero instead of failing.
void gluLookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ,
               float upX, float upY, float upZ);

// A symmetric frustum: half-height near * tan(fovy / 2), half-width that times the aspect.
void gluPerspective(float fovy, float aspect, float zNear, float zFar);
