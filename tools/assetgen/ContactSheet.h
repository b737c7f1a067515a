// Review pictures: PNG pages per sheet and theme showing every frame (at double size) with its
// name underneath, on a checkerboard that shows transparency, and a specimen of every font.
#pragma once

#include <string>

namespace assetgen {

// Writes "<sheet>-<theme>[-page].png" and "fonts.png" into the folder; false on failure.
bool writeContactSheets(const std::string& folder);

}  // namespace assetgen
