// Reading points, sizes and rectangles from their text forms "{x,y}", "{w,h}" and
// "{{x,y},{w,h}}" (the forms property lists store them in). Spaces are allowed anywhere.
#pragma once

#include <string_view>

#include "platform/KxGeometry.h"

// Each returns false and leaves the result untouched when the text is not of its form.
bool kxParsePoint(std::string_view text, KxPoint& point);
bool kxParseSize(std::string_view text, KxSize& size);
bool kxParseRect(std::string_view text, KxRect& rect);
