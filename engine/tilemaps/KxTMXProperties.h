// Property look-up shared by the tile-map classes: maps, layers and object groups keep their
// properties as a dictionary of strings.
#pragma once

#include <string_view>

#include "platform/KxValue.h"

// The property's value, or a null value.
const KxValue& kxTMXPropertyNamed(const KxValue::Dictionary& properties, std::string_view name);
