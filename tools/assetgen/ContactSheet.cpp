#include "tools/assetgen/ContactSheet.h"

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Catalogue.h"
#include "tools/assetgen/FontFiles.h"
#include "tools/assetgen/Image.h"
#include "tools/assetgen/PngFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace assetgen {

namespace {

constexpr int kSheetWidth = 1400;
constexpr int kLabelHeight = 14;
constexpr int kGap = 8;

struct Cell {
  const FrameEntry* frame;
  Image image;
  double zoom;
};

bool writeOne(const std::string& path, const std::vector<const FrameEntry*>& frames) {
  std::vector<Cell> cells;
  for (const FrameEntry* f : frames) {
    Image image = paintFrame(*f, 2);
    // Small frames are enlarged so their pixels can be judged; large ones shrunk to fit.
    double zoom = image.width <= 40 && image.height <= 40 ? 2.0 : 1.0;
    zoom = std::min(zoom, (kSheetWidth - 2.0 * kGap) / image.width);
    cells.push_back({f, std::move(image), zoom});
  }
  // Flow layout.
  std::vector<std::pair<int, int>> at;
  int x = kGap, y = kGap, rowHeight = 0;
  for (const Cell& c : cells) {
    const int w = std::max(static_cast<int>(c.image.width * c.zoom), 110);
    const int h = static_cast<int>(c.image.height * c.zoom) + kLabelHeight;
    if (x + w > kSheetWidth - kGap) {
      x = kGap;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    at.emplace_back(x, y);
    x += w + kGap;
    rowHeight = std::max(rowHeight, h);
  }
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
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(frame);
    std::string label = c.frame->name;
    const std::string prefix = std::string(themePrefix(c.frame->theme)) + "_";
    if (c.frame->theme != Theme::None && label.rfind(prefix, 0) == 0) label = label.substr(prefix.size());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, cx, cy + h + 10);
    cairo_show_text(cr, label.c_str());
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
      if (!writeOne(folder + "/" + name + ".png", frames)) return false;
    }
  return true;
}

}  // namespace assetgen
