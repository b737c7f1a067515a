// PackResource: the level packs among the application's resources, each read whole once in a
// run and kept: packs are resources and do not change while the game runs. A pack that is
// there but cannot be used (no property list, or one that is not a pack: no "levels" to play,
// no progress file name in its "info") is reported as an unusable resource (KxResourceFailure)
// when it is read, which stops the game; where nothing stops it, the error is logged and the
// readers meet what the file holds, kept as well. Main thread only.
#pragma once

#include <map>
#include <string>

#include "platform/KxValue.h"

class PackResources {
public:
    // The resource name.plist as read on the first ask for it, kept until this goes: null when
    // it holds no property list. One that is no usable pack is reported as it is read. A
    // missing one is null (logged) and nothing is kept: the next ask looks for it again.
    const KxValue& pack(const std::string& name);

private:
    // What each pack file read held, by its path.
    std::map<std::string, KxValue, std::less<>> read_;
};
