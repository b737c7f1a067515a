// PackResource: a level pack among the application's resources, read whole. A pack that is
// there but cannot be used (no property list, or one that is not a pack: no "levels" to
// play, no progress file name in its "info") is reported as an unusable resource
// (KxResourceFailure), which stops the game; where nothing stops it, the error is logged
// and the readers meet what the file holds. Main thread only.
#pragma once

#include <string>

#include "platform/KxValue.h"

// The resource name.plist as read: null when it is missing (logged) or holds no property
// list. One that is there but no usable pack is reported first.
KxValue readPackResource(const std::string& name);
