// Contact sheets: many pictures of one size in rows, each shrunk by a whole factor (box
// average) and set apart by a gap of dark grey, so that a family of pictures is one golden.
#pragma once

#include <vector>

#include "platform/Image.h"

// Pictures in reading order, `columns` to a row; a null image when there are none or their
// sizes differ.
platform::Image contactSheet(const std::vector<platform::Image>& pictures, int columns, int shrink);
