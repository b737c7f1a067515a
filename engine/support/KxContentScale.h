// The one content scale factor of the engine: 1, or 2 on high-resolution screens.
// Set by the platform director; every point-to-pixel conversion reads it.
#pragma once

inline float kxContentScaleFactor = 1.0f;
