// Writes the whole resource folder: the three sprite sheets at both scales, the bitmap fonts,
// the wave files and the loose images, each a pure function of the catalogue, and the authored
// files it is given (the level packs) as they are.
#pragma once

#include "tools/assetgen/Catalogue.h"
#include "tools/assetgen/SheetPacker.h"

#include <optional>
#include <string>
#include <vector>

namespace assetgen {

// The packed sheet (both themes' frames and the unthemed ones) at the scale.
std::optional<PackedSheet> buildSheet(SheetId sheet, int scale);

// File names of a sheet at a scale: "anim.plist" / "anim-hd.plist", "anim.pvr.kxz" / "anim-hd.pvr.kxz".
std::string sheetPlistFile(SheetId sheet, int scale);
std::string sheetTextureFile(SheetId sheet, int scale);
// "doodle_font_button.fnt" / "doodle_font_button-hd.fnt" and their page images.
std::string fontFileName(const FontEntry& font, int scale);
std::string fontPageName(const FontEntry& font, int scale);

// Writes everything into the folder (created if missing), copies each of the files copies
// names into it as it is (the level packs), and last writes the list of the files it put there
// (platform::Bundle::kContentsFile), by which the game knows the folder is whole; false and a
// message on stderr on failure.
bool buildResources(const std::string& folder, const std::vector<std::string>& copies = {});

}  // namespace assetgen
