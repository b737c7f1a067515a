/*
 * Builds the game's resource folder from the catalogue. buildResources creates the folder and then
 * runs the writers in a fixed order: sheets, fonts, sounds, loose images, copied files. The first
 * failure stops the build. Each writer sends every write through report, which prints failures and
 * appends the bare file name of each success to one shared Written list. The contents file is
 * built from that list and written last, so it is only produced after every earlier write has
 * succeeded.
 */
#include "tools/assetgen/ResourceBuilder.h"

#include "tools/assetgen/Art.h"
#include "tools/assetgen/FileIO.h"
#include "tools/assetgen/FontRenderer.h"
#include "tools/assetgen/PngFile.h"
#include "tools/assetgen/PvrKxz.h"
#include "tools/assetgen/WaveSynth.h"

#include "platform/Bundle.h"

#include <cstdio>
#include <filesystem>

namespace assetgen {

namespace {

// Padding in 1x pixels. buildSheet multiplies it by the scale for both the edge bleed and the
// packer's spacing, so hd sheets get 4 pixels.
constexpr int kSheetPadding = 2;
// Largest texture side tried by packSheet; it is also quoted in the error message when a sheet
// does not fit.
constexpr int kMaxTexture = 2048;

// Only scale 2 gets a suffix; any other value, including 1, gives the plain name, e.g. "anim" +
// "-hd" + ".plist" against "anim.plist".
std::string suffix(int scale) { return scale == 2 ? "-hd" : ""; }

// The names of the files written so far, for the contents list.
using Written = std::vector<std::string>;

// Records only the file name without the folder, so the contents list holds names relative to the
// folder. The flag is returned unchanged so callers can chain writes and stop on the first false.
bool report(bool ok, const std::string& path, Written& written) {
  if (!ok) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
  else written.push_back(std::filesystem::path(path).filename().string());
  return ok;
}

// Writes every sheet at scale 1, then every sheet at scale 2. For each sheet the plist comes
// before the texture. A sheet that cannot be packed aborts the build before either of its files is
// written.
bool writeSheets(const std::string& folder, Written& written) {
  for (int scale : {1, 2})
    for (SheetId sheet : sheets()) {
      const std::optional<PackedSheet> packed = buildSheet(sheet, scale);
      if (!packed) {
        std::fprintf(stderr, "assetgen: sheet %s does not fit %d pixels\n", sheetName(sheet), kMaxTexture);
        return false;
      }
      const std::string texture = sheetTextureFile(sheet, scale);
      const std::string plist = folder + "/" + sheetPlistFile(sheet, scale);
      // The plist stores the texture's bare name, not its path, so a reader resolves it beside the
      // plist.
      if (!report(writeFile(plist, sheetPlist(*packed, texture)), plist, written)) return false;
      const std::string path = folder + "/" + texture;
      // The texture is the packed pixels encoded as PVR and then wrapped in the KXZ container,
      // matching the ".pvr.kxz" name.
      if (!report(writeFile(path, wrapKxz(encodePvr(packed->texture))), path, written)) return false;
    }
  return true;
}

// Loops over fonts first and then scales, the opposite nesting to writeSheets. The page's bare
// name is handed to renderFont so the .fnt text names the image written beside it.
bool writeFonts(const std::string& folder, Written& written) {
  for (const FontEntry& font : fontCatalogue())
    for (int scale : {1, 2}) {
      const RenderedFont rendered = renderFont(font, scale, fontPageName(font, scale));
      const std::string fnt = folder + "/" + fontFileName(font, scale);
      const std::string page = folder + "/" + fontPageName(font, scale);
      // The short-circuit skips the page image when the .fnt text fails to write.
      if (!report(writeFile(fnt, rendered.fntText), fnt, written) ||
          !report(writePng(page, rendered.page), page, written))
        return false;
    }
  return true;
}

bool writeSounds(const std::string& folder, Written& written) {
  for (const SoundEntry& sound : soundCatalogue()) {
    const std::string path = folder + "/" + sound.file;
    // Each sound is synthesized from its kind and encoded as WAV at kSampleRate.
    if (!report(writeFile(path, encodeWav(synthesize(sound.kind), kSampleRate)), path, written)) return false;
  }
  return true;
}

bool writeLooseImages(const std::string& folder, Written& written) {
  for (const LooseImage& image : looseImageCatalogue()) {
    const std::string path = folder + "/" + image.file;
    // The 1x picture is always written; the hd one only when the entry names an hdFile.
    if (!report(writePng(path, paintLooseImage(image, 1)), path, written)) return false;
    if (image.hdFile.empty()) continue;
    const std::string hd = folder + "/" + image.hdFile;
    if (!report(writePng(hd, paintLooseImage(image, 2)), hd, written)) return false;
  }
  return true;
}

// Each file keeps only its file name in the folder. Two sources with the same file name land on
// one path: the later overwrites the earlier, and the name is listed twice.
bool copyFiles(const std::string& folder, const std::vector<std::string>& files, Written& written) {
  for (const std::string& file : files) {
    const std::optional<std::vector<std::uint8_t>> bytes = readFile(file);
    if (!bytes) {
      std::fprintf(stderr, "assetgen: cannot read %s\n", file.c_str());
      return false;
    }
    const std::string path = folder + "/" + std::filesystem::path(file).filename().string();
    if (!report(writeFile(path, *bytes), path, written)) return false;
  }
  return true;
}

}  // namespace

// Collects the sheet's frames in catalogue order and paints each at the scale. Each frame's edges
// are bled outward by the padding width before the frames are packed.
std::optional<PackedSheet> buildSheet(SheetId sheet, int scale) {
  std::vector<NamedImage> images;
  for (const FrameEntry& frame : frameCatalogue())
    if (frame.sheet == sheet) {
      images.push_back({frame.name, paintFrame(frame, scale)});
      bleedEdges(images.back().image, kSheetPadding * scale);
    }
  return packSheet(images, kSheetPadding * scale, kMaxTexture);
}

std::string sheetPlistFile(SheetId sheet, int scale) { return std::string(sheetName(sheet)) + suffix(scale) + ".plist"; }

std::string sheetTextureFile(SheetId sheet, int scale) {
  return std::string(sheetName(sheet)) + suffix(scale) + ".pvr.kxz";
}

std::string fontFileName(const FontEntry& font, int scale) { return font.file + suffix(scale) + ".fnt"; }
std::string fontPageName(const FontEntry& font, int scale) { return font.file + suffix(scale) + ".png"; }

bool buildResources(const std::string& folder, const std::vector<std::string>& copies) {
  std::error_code error;
  // The error_code overload does not throw, and an already existing folder is not an error.
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "assetgen: cannot create %s\n", folder.c_str());
    return false;
  }
  Written written;
  // Stops at the first failing writer. Files already written stay in the folder, but no contents
  // file is written for this run.
  if (!writeSheets(folder, written) || !writeFonts(folder, written) || !writeSounds(folder, written) ||
      !writeLooseImages(folder, written) || !copyFiles(folder, copies, written))
    return false;
  // One name per line, each ending in a newline, in the order the files were written.
  std::string list;
  for (const std::string& name : written) list += name + "\n";
  const std::string path = folder + "/" + platform::Bundle::kContentsFile;
  if (writeFile(path, list)) return true;
  std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace assetgen
