// Finds installed font files by family name (fontconfig) and hands out FreeType faces and
// cairo font faces made from them, kept for the life of the program.
#pragma once

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace assetgen {

// The file of the family (exact family match, optional style such as "Bold"); throws
// std::runtime_error when the family is not installed.
std::string fontFile(const std::string& family, const std::string& style = "");

FT_Library freeTypeLibrary();
// A face of the file, opened once and shared.
FT_Face freeTypeFace(const std::string& file);
cairo_font_face_t* cairoFace(const std::string& file);

// The families the art uses.
std::string handFont();   // hand-writing: doodle
std::string pixelFont();  // pixel: factory
std::string roundFont();  // friendly rounded: achievement, chalk
std::string plainFont();  // sans fallback for platform pictures

}  // namespace assetgen
