/*
 * Rasterises every character of the catalogue's font set with FreeType into one page image and
 * writes the matching ".fnt" text. styleFor turns the font's theme and role into a style: file,
 * fill, outline, mono, squeeze. renderGlyph draws each character with its outline, and renderFont
 * packs the glyphs row by row onto the page and prints the info, common, page, chars and char
 * lines. The FreeType faces are shared through FontFiles, so renderFont sets size and transform
 * before rendering and clears the transform again afterwards.
 */
#include "tools/assetgen/FontRenderer.h"

#include "tools/assetgen/FontFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

struct FontStyle {
  std::string file;
  // Packed as 0xRRGGBBAA, with red in the top byte.
  std::uint32_t fill = 0xFFFFFFFF;  // RGBA
  std::uint32_t edge = 0;
  double edgeWidth = 0;  // points
  bool mono = false;
  double condense = 1.0;  // horizontal squeeze of the hand-writing, to fit the layouts' lines
  bool hand = false;      // the hand-writing, whose own "%" reads as an "x" at these sizes
};

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kInkColour = 0x22274AFF;
constexpr std::uint32_t kGreyColour = 0x9A9AA0FF;
constexpr std::uint32_t kDarkEdge = 0x1A1C2CFF;

FontStyle handStyle(std::uint32_t fill, std::uint32_t edge, double edgeWidth, double condense) {
  return {handFont(), fill, edge, edgeWidth, false, condense, true};
}

// Doodle roles use the hand-writing in ink, grey or white, and the big titles get an outline and a
// narrower squeeze. Factory roles use the pixel font in mono. Other themes use the hand-writing
// for the two sketch roles and the rounded font otherwise.
FontStyle styleFor(const FontEntry& f) {
  const std::string& r = f.role;
  if (f.theme == Theme::Doodle) {
    if (r == "font_button" || r == "font_text_small" || r == "font_text_bottom") return handStyle(kInkColour, 0, 0, 1);
    if (r == "font_button_dis") return handStyle(kGreyColour, 0, 0, 1);
    if (r == "font_text_big_1") return handStyle(kWhite, kInkColour, 1.2, 0.9);
    if (r == "font_text_big_2") return handStyle(kWhite, kInkColour, 1.2, 0.82);
    if (r == "font_text_big_disabled") return handStyle(0xD8D8D8FF, kGreyColour, 1.2, 0.82);
    return handStyle(kWhite, 0, 0, 0.8);
  }
  if (f.theme == Theme::Factory) {
    const std::string pixel = pixelFont();
    // Fields after mono keep their defaults: condense 1 and hand false.
    if (r == "font_button_dis") return {pixel, kGreyColour, kDarkEdge, 1, true};
    if (r == "font_text_big_disabled") return {pixel, 0x8A8A90FF, kDarkEdge, 1, true};
    if (r == "font_text_normal") return {pixel, kWhite, 0, 0, true};
    if (r == "font_button") return {pixel, 0xFFE9B0FF, kDarkEdge, 1, true};
    return {pixel, kWhite, kDarkEdge, 1, true};
  }
  if (r == "sketch") return handStyle(kInkColour, 0, 0, 1);
  if (r == "sketchWhite") return handStyle(kWhite, 0, 0, 1);
  return {roundFont(), kWhite, 0, 0, false};
}

// xoffset and yoffset place the image relative to the pen and the top of the line; x and y are its
// place on the page, set while packing.
struct Glyph {
  unsigned code = 0;
  Image image;
  int xoffset = 0;
  int yoffset = 0;
  int xadvance = 0;
  int x = 0;
  int y = 0;
};

// Coverage bitmap of the loaded glyph, one byte per pixel.
std::vector<std::uint8_t> coverage(const FT_Bitmap& bm, bool mono) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(bm.width) * bm.rows);
  for (unsigned row = 0; row < bm.rows; ++row)
    for (unsigned col = 0; col < bm.width; ++col) {
      const unsigned char* line = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
      out[row * bm.width + col] = mono ? ((line[col / 8] & (0x80 >> (col % 8))) ? 255 : 0) : line[col];
    }
  return out;
}

void put(std::uint8_t* p, std::uint32_t rgba, unsigned alpha) {
  p[0] = static_cast<std::uint8_t>(rgba >> 24);
  p[1] = static_cast<std::uint8_t>(rgba >> 16);
  p[2] = static_cast<std::uint8_t>(rgba >> 8);
  // The colour's own alpha is scaled by the coverage: 128 coverage on an opaque colour gives alpha
  // 128.
  p[3] = static_cast<std::uint8_t>(alpha * (rgba & 0xFF) / 255);
}

// Glyph images grow by pad on every side. The outline alpha is the strongest coverage within a
// disc of radius pad, and the fill is then blended over it by coverage. Blank glyphs such as the
// space come back with no image but with their advance.
Glyph renderGlyph(FT_Face face, unsigned code, const FontStyle& style, int pad, int ascender) {
  const FT_Int32 flags = FT_LOAD_RENDER | (style.mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
  if (FT_Load_Char(face, code, flags) != 0) throw std::runtime_error("glyph missing from font");
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  Glyph g;
  g.code = code;
  // The advance is in 26.6 fixed point, hence the division by 64; pad is added so outlined glyphs
  // do not touch.
  g.xadvance = static_cast<int>(std::lround(slot->advance.x / 64.0)) + pad;
  if (bm.width == 0 || bm.rows == 0) return g;
  const std::vector<std::uint8_t> cov = coverage(bm, style.mono);
  const int w = static_cast<int>(bm.width) + 2 * pad;
  const int h = static_cast<int>(bm.rows) + 2 * pad;
  g.image = Image(w, h);
  g.xoffset = slot->bitmap_left - pad;
  // Measured down from the top of the line: ascender minus the bitmap's top bearing, less the
  // padding.
  g.yoffset = ascender - slot->bitmap_top - pad;
  auto cover = [&](int x, int y) -> unsigned {
    const int gx = x - pad, gy = y - pad;
    if (gx < 0 || gy < 0 || gx >= static_cast<int>(bm.width) || gy >= static_cast<int>(bm.rows)) return 0;
    return cov[static_cast<std::size_t>(gy) * bm.width + gx];
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned edge = 0;
      if (pad > 0)
        for (int dy = -pad; dy <= pad; ++dy)
          for (int dx = -pad; dx <= pad; ++dx)
            if (dx * dx + dy * dy <= pad * pad + pad) edge = std::max(edge, cover(x + dx, y + dy));
      const unsigned fill = cover(x, y);
      std::uint8_t* p = g.image.at(x, y);
      if (pad > 0 && edge > 0) put(p, style.edge, edge);
      if (fill > 0) {
        // Fill over the edge colour.
        const unsigned ea = p[3];
        const std::uint32_t f = style.fill;
        for (int c = 0; c < 3; ++c) {
          const unsigned fc = (f >> (24 - 8 * c)) & 0xFF;
          p[c] = static_cast<std::uint8_t>((fc * fill + p[c] * (255 - fill)) / 255);
        }
        // Alpha is the larger of the outline's and the fill's, so a faint fill never thins the
        // outline under it.
        p[3] = static_cast<std::uint8_t>(std::max(ea, fill * (f & 0xFF) / 255));
      }
    }
  return g;
}

// Smallest power of two not below v: 300 gives 512, and any v of 1 or less gives 1.
int nextPow2(int v) {
  int p = 1;
  while (p < v) p *= 2;
  return p;
}

}  // namespace

RenderedFont renderFont(const FontEntry& font, int scale, const std::string& pageFile) {
  const FontStyle style = styleFor(font);
  FT_Face face = freeTypeFace(style.file);
  const int pixelSize = font.pixelSize * scale;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  // The squeeze is a 16.16 fixed-point matrix scaling x only: condense 0.82 gives lround(53739.52)
  // = 53740.
  FT_Matrix squeeze = {static_cast<FT_Fixed>(std::lround(style.condense * 0x10000)), 0, 0, 0x10000};
  FT_Set_Transform(face, &squeeze, nullptr);
  // The outline width in points times the scale, rounded: 1.2 at scale 2 gives 2 pixels.
  const int pad = static_cast<int>(std::lround(style.edgeWidth * scale));
  const int ascender = static_cast<int>(std::lround(face->size->metrics.ascender / 64.0));
  int lineHeight = static_cast<int>(std::lround(face->size->metrics.height / 64.0));
  // maxLineHeight is in points, so it is scaled before capping.
  if (font.maxLineHeight > 0) lineHeight = std::min(lineHeight, font.maxLineHeight * scale);

  std::vector<Glyph> glyphs;
  // The hand-writing borrows the rounded font's "%", whose rings stay open at small sizes.
  FT_Face percentFace = face;
  if (style.hand) {
    percentFace = freeTypeFace(roundFont());
    FT_Set_Pixel_Sizes(percentFace, 0, static_cast<FT_UInt>(pixelSize));
    FT_Set_Transform(percentFace, &squeeze, nullptr);
  }
  for (unsigned char ch : fontCharacters())
    glyphs.push_back(renderGlyph(ch == '%' ? percentFace : face, ch, style, pad, ascender));
  // Clears the transform on the borrowed face, which is shared; when the face is not borrowed this
  // is the main face, cleared again at the end.
  FT_Set_Transform(percentFace, nullptr, nullptr);

  // Shelf packing: the page is 256 points wide, glyphs keep a 1-pixel gap, and a new row starts
  // below the tallest glyph of the last one.
  const int pageWidth = 256 * scale;
  int x = 1, y = 1, rowHeight = 0;
  for (Glyph& g : glyphs) {
    // Blank glyphs take no room, and their char lines keep x and y at 0.
    if (g.image.width == 0) continue;
    if (x + g.image.width + 1 > pageWidth) {
      x = 1;
      y += rowHeight + 1;
      rowHeight = 0;
    }
    g.x = x;
    g.y = y;
    x += g.image.width + 1;
    rowHeight = std::max(rowHeight, g.image.height);
  }
  RenderedFont out;
  // The height is rounded up to a power of two: a last row ending at 150 gives 256.
  out.page = Image(pageWidth, nextPow2(y + rowHeight + 1));
  for (const Glyph& g : glyphs)
    if (g.image.width) blit(out.page, g.image, g.x, g.y);

  char buffer[256];
  std::snprintf(buffer, sizeof buffer,
                "info face=\"%s\" size=%d bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=%d aa=1 "
                "padding=0,0,0,0 spacing=1,1\n",
                face->family_name, pixelSize, style.mono ? 0 : 1);
  out.fntText += buffer;
  std::snprintf(buffer, sizeof buffer, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n", lineHeight,
                ascender, out.page.width, out.page.height);
  out.fntText += buffer;
  out.fntText += "page id=0 file=\"" + pageFile + "\"\n";
  // The count includes the blank glyphs, which get char lines as well.
  std::snprintf(buffer, sizeof buffer, "chars count=%zu\n", glyphs.size());
  out.fntText += buffer;
  for (const Glyph& g : glyphs) {
    std::snprintf(buffer, sizeof buffer,
                  "char id=%-4u x=%-5d y=%-5d width=%-5d height=%-5d xoffset=%-5d yoffset=%-5d xadvance=%-5d page=0 "
                  "chnl=0\n",
                  g.code, g.x, g.y, g.image.width, g.image.height, g.xoffset, g.yoffset, g.xadvance);
    out.fntText += buffer;
  }
  // Only the transform is reset; the pixel size stays set on the shared face.
  FT_Set_Transform(face, nullptr, nullptr);
  return out;
}

}  // namespace assetgen
