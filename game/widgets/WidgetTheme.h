// What the widgets share for following the graphic theme: the naming rule that moves a themed
// name to the current theme, and the bitmap-font labels made from a plain font file in the
// current theme. Main thread only.
#pragma once

#include <string>

#include "engine/labels/KxLabelBMFont.h"
#include "platform/KxGeometry.h"
#include "platform/KxRef.h"

namespace widgetTheme {

// The name with its piece before the first "_" replaced by the current theme prefix:
// "doodle_menu_button_off.png" becomes "factory_menu_button_off.png" under "factory". A name
// without "_" gets the prefix and "_" in front.
std::string makeThemeFilenameForString(const std::string& name);

// A label of the text in the current theme's file of the plain font, anchor (0.5, 0.5), at
// the position and scale, shown; null (logged by the font reader) when the font cannot be
// loaded.
KxRef<KxLabelBMFont> makeLabel(const std::string& text, const std::string& plainFont, KxPoint position,
                               float scale);

// The caption rebuilt in the current theme's file of the plain font: a new label with the old
// one's position, anchor, colour and rotation takes its place at the same z order in the same
// parent (none without one); the old one leaves the tree with cleanup. Null, the old label
// left in place, when the font cannot be loaded.
KxRef<KxLabelBMFont> rebuildLabel(KxLabelBMFont* old, const std::string& text, const std::string& plainFont);

// Stops the label's actions and removes it from its parent, if any, with the cleanup flag.
void removeLabel(KxNode* label, bool cleanup);

}  // namespace widgetTheme
