// Review pictures: one PNG per sheet and theme showing every frame (at double size) with its
// name underneath, on a checkerboard that shows transparency.
#pragma once

#include <string>

namespace assetgen {

// Writes "<sheet>-<theme>.png" files into the folder; false on failure.
bool writeContactSheets(const std::string& folder);

}  // namespace assetgen
