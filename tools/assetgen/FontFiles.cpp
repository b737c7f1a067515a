/*
 * Finds font files by family through fontconfig and opens FreeType and cairo faces from them.
 * Every result is cached in a function-local static map for the life of the program. Callers get
 * the same FT_Face for the same file, so a size or transform one caller sets stays on the face
 * until someone changes it.
 */
#include "tools/assetgen/FontFiles.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <stdexcept>

namespace assetgen {

std::string fontFile(const std::string& family, const std::string& style) {
  // Keyed by "family/style"; only successful look-ups are stored, so a missing family throws again
  // on every call.
  static std::map<std::string, std::string> found;
  const std::string key = family + "/" + style;
  if (auto it = found.find(key); it != found.end()) return it->second;
  // A configuration of our own, destroyed after the look-up, so nothing of fontconfig's stays.
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!style.empty()) FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string path;
  FcChar8* file = nullptr;
  FcChar8* foundFamily = nullptr;
  // fontconfig returns its nearest font even for a family that is not installed, so only a match
  // whose family name is exactly the one asked for is accepted.
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &foundFamily) == FcResultMatch &&
      family == reinterpret_cast<const char*>(foundFamily) &&
      FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
    path = reinterpret_cast<const char*>(file);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  if (path.empty()) throw std::runtime_error("font family not installed: " + family);
  found.emplace(key, path);
  return path;
}

FT_Library freeTypeLibrary() {
  // The lambda runs once; if it throws, the static is left uninitialised and the next call tries
  // again.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType cannot start");
    return lib;
  }();
  return library;
}

FT_Face freeTypeFace(const std::string& file) {
  // Faces are never closed, and each file maps to one shared face.
  static std::map<std::string, FT_Face> faces;
  auto it = faces.find(file);
  if (it != faces.end()) return it->second;
  FT_Face face = nullptr;
  if (FT_New_Face(freeTypeLibrary(), file.c_str(), 0, &face) != 0)
    throw std::runtime_error("cannot open font " + file);
  faces.emplace(file, face);
  return face;
}

cairo_font_face_t* cairoFace(const std::string& file) {
  static std::map<std::string, cairo_font_face_t*> faces;
  auto it = faces.find(file);
  if (it != faces.end()) return it->second;
  // A face of its own: cairo sets sizes on the FreeType face it is given.
  FT_Face face = nullptr;
  if (FT_New_Face(freeTypeLibrary(), file.c_str(), 0, &face) != 0)
    throw std::runtime_error("cannot open font " + file);
  cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
  faces.emplace(file, cf);
  return cf;
}

// Each call goes through fontFile's cache, so only the first one per family queries fontconfig.
std::string handFont() { return fontFile("Humor Sans"); }
std::string pixelFont() { return fontFile("DotGothic16"); }
std::string roundFont() { return fontFile("Comic Neue", "Bold"); }
std::string plainFont() { return fontFile("DejaVu Sans", "Bold"); }

}  // namespace assetgen
