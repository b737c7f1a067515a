/*
 * Builds PNG review sheets from the catalogue. writeContactSheets makes the folder, groups frames
 * by sheet and then by theme (Doodle, Factory, then None as "common"), and splits each group into
 * pages of up to 96. It paints every frame at scale 2 and passes the labelled images to writeOne,
 * which lays them out in rows on a 1200-point-wide canvas over a checkerboard. Loose images,
 * screen mockups and font specimens follow in that order, and the first failure returns false
 * without writing the rest.
 */
#include "tools/assetgen/ContactSheet.h"

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Catalogue.h"
#include "tools/assetgen/FntReader.h"
#include "tools/assetgen/FontFiles.h"
#include "tools/assetgen/FontRenderer.h"
#include "tools/assetgen/Image.h"
#include "tools/assetgen/PngFile.h"
#include "tools/assetgen/ScreenMockups.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace assetgen {

namespace {

// Only the width is fixed; each page's height comes from how many rows its cells need.
constexpr int kSheetWidth = 1200;
constexpr int kLabelHeight = 14;
constexpr int kGap = 8;
// For example, a group of 200 frames becomes pages of 96, 96 and 8.
constexpr std::size_t kFramesPerPage = 96;

struct Cell {
  std::string label;
  Image image;
  double zoom;
};

// The pictures are taken by value so each image can be moved into its cell without a copy.
bool writeOne(const std::string& path, std::vector<std::pair<std::string, Image>> pictures) {
  std::vector<Cell> cells;
  for (auto& [label, image] : pictures) {
    // Small pictures are enlarged so their pixels can be judged; large ones shrunk to fit.
    double zoom = image.width <= 40 && image.height <= 40 ? 2.5 : 1.0;
    // The cap keeps any picture inside the page margins; a 1500-pixel-wide image gets zoom 1184 /
    // 1500 ≈ 0.79.
    zoom = std::min(zoom, (kSheetWidth - 2.0 * kGap) / image.width);
    cells.push_back({label, std::move(image), zoom});
  }
  // Flow layout.
  std::vector<std::pair<int, int>> at;
  int x = kGap, y = kGap, rowHeight = 0;
  for (const Cell& c : cells) {
    // Each slot is at least 110 wide so the label has room: a 20-pixel frame at zoom 2.5 draws 50
    // wide but takes 110.
    const int w = std::max(static_cast<int>(c.image.width * c.zoom), 110);
    const int h = static_cast<int>(c.image.height * c.zoom) + kLabelHeight;
    // When a cell would cross the right margin it starts a new row, placed below the tallest cell
    // of the current row.
    if (x + w > kSheetWidth - kGap) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    at.emplace_back(x, y);
    x += w + kGap;
    rowHeight = std::max(rowHeight, h);
  }
  // The canvas ends one gap below the last row.
  const int height = y + rowHeight + kGap;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSheetWidth, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.25, 0.25, 0.27);
  cairo_paint(cr);
  cairo_set_font_face(cr, cairoFace(plainFont()));
  cairo_set_font_size(cr, 9);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Cell& c = cells[i];
    const double w = c.image.width * c.zoom, h = c.image.height * c.zoom;
    const auto [cx, cy] = at[i];
    // Checkerboard of 8-point squares behind the picture, trimmed at the right and bottom edges so
    // it never spills past the zoomed image.
    for (int ty = 0; ty < h; ty += 8)
      for (int tx = 0; tx < w; tx += 8) {
        const bool dark = ((tx + ty) / 8) % 2;
        cairo_set_source_rgb(cr, dark ? 0.7 : 0.85, dark ? 0.7 : 0.85, dark ? 0.72 : 0.87);
        cairo_rectangle(cr, cx + tx, cy + ty, std::min(8.0, w - tx), std::min(8.0, h - ty));
        cairo_fill(cr);
      }
    cairo_surface_t* frame = surfaceFromImage(c.image);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, c.zoom, c.zoom);
    cairo_set_source_surface(cr, frame, 0, 0);
    // The filter applies to the source pattern just set, so it must come after
    // cairo_set_source_surface. Nearest sampling keeps enlarged pixels square instead of blurred.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(frame);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The label's baseline sits 10 below the picture, inside the 14-point label strip counted into
    // the row height.
    cairo_move_to(cr, cx, cy + h + 10);
    cairo_show_text(cr, c.label.c_str());
  }
  cairo_destroy(cr);
  // The write result is kept so the surface can still be destroyed before returning.
  const bool ok = writePng(path, imageFromSurface(surface));
  cairo_surface_destroy(surface);
  return ok;
}

// Every font at double size writing a sample the way the game's label lays text out: pen
// advancing by xadvance, each glyph's top yoffset below its line's top. Light and dark ground.
bool writeFontSpecimens(const std::string& path) {
  const std::string sample = "Level Complete !!! moves: 42 - 100% Pack 3/9 (Quorbit) best, skip?";
  constexpr int kRowHeight = 70;
  // One 70-point row per font. Rows 0–34 of each row are light (235) and rows 35–69 are dark (60),
  // so every sample is seen on both grounds.
  const int height = static_cast<int>(fontCatalogue().size()) * kRowHeight;
  Image sheet(kSheetWidth, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < kSheetWidth; ++x) {
      std::uint8_t* p = sheet.at(x, y);
      const std::uint8_t v = (y / (kRowHeight / 2)) % 2 ? 60 : 235;
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  int row = 0;
  for (const FontEntry& entry : fontCatalogue()) {
    // The font is rendered and its .fnt text parsed back, so glyphs are placed by what the written
    // file says. A parse failure aborts the whole sheet.
    const RenderedFont rendered = renderFont(entry, 2, "page.png");
    const auto font = parseFnt(rendered.fntText);
    if (!font) return false;
    for (int half = 0; half < 2; ++half) {
      const int top = row * kRowHeight + half * (kRowHeight / 2) + 2;
      int pen = 8;
      for (unsigned char ch : sample) {
        auto it = font->chars.find(ch);
        // A character the font lacks is skipped and the pen does not advance.
        if (it == font->chars.end()) continue;
        const FntChar& c = it->second;
        blitOver(sheet, fntGlyph(rendered.page, c), pen + c.xoffset, top + c.yoffset);
        pen += c.xadvance;
      }
    }
    ++row;
  }
  // File names are added in a second cairo pass over the finished image. This loop walks
  // fontCatalogue in the same order as the first, so each name lands on its own row.
  cairo_surface_t* surface = surfaceFromImage(sheet);
  cairo_t* cr = cairo_create(surface);
  cairo_set_font_face(cr, cairoFace(plainFont()));
  cairo_set_font_size(cr, 10);
  row = 0;
  for (const FontEntry& entry : fontCatalogue()) {
    cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
    cairo_move_to(cr, kSheetWidth - 230, row * kRowHeight + 14);
    cairo_show_text(cr, entry.file.c_str());
    ++row;
  }
  cairo_destroy(cr);
  const bool ok = writePng(path, imageFromSurface(surface));
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

bool writeContactSheets(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return false;
  for (SheetId sheet : sheets())
    for (Theme theme : {Theme::Doodle, Theme::Factory, Theme::None}) {
      std::vector<const FrameEntry*> frames;
      for (const FrameEntry& f : frameCatalogue())
        if (f.sheet == sheet && f.theme == theme) frames.push_back(&f);
      if (frames.empty()) continue;
      const std::string name = std::string(sheetName(sheet)) + "-" + (theme == Theme::None ? "common" : themePrefix(theme));
      // Pages small enough to look at whole.
      const std::string prefix = std::string(themePrefix(theme)) + "_";
      for (std::size_t first = 0, page = 1; first < frames.size(); first += kFramesPerPage, ++page) {
        std::vector<std::pair<std::string, Image>> part;
        for (std::size_t i = first; i < std::min(frames.size(), first + kFramesPerPage); ++i) {
          const std::string& n = frames[i]->name;
          part.emplace_back(theme != Theme::None && n.rfind(prefix, 0) == 0 ? n.substr(prefix.size()) : n,
                            paintFrame(*frames[i], 2));
        }
        // A group that fits on one page gets no page number. Larger groups are numbered from 1,
        // e.g. "anim-doodle-1", "anim-doodle-2".
        const std::string file = page == 1 && frames.size() <= kFramesPerPage ? name : name + "-" + std::to_string(page);
        if (!writeOne(folder + "/" + file + ".png", std::move(part))) return false;
      }
    }
  std::vector<std::pair<std::string, Image>> loose;
  for (const LooseImage& image : looseImageCatalogue())
    loose.emplace_back(image.file, paintLooseImage(image, image.hdFile.empty() ? 1 : 2));
  if (!writeOne(folder + "/loose-images.png", std::move(loose))) return false;
  return writeScreenMockups(folder) && writeFontSpecimens(folder + "/fonts.png");
}

}  // namespace assetgen
