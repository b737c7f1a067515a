// Review pictures of whole screens: each theme's play screen, main menu, options, pack list,
// results box and tutorial dialog, assembled from the generated frames and fonts the way the
// game places them, to judge contrast and fit.
#pragma once

#include <string>

namespace assetgen {

// Writes "<screen>-<theme>.png" into the folder; false on failure.
bool writeScreenMockups(const std::string& folder);

}  // namespace assetgen
