#include "tools/assetgen/ContactSheet.h"

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Catalogue.h"
#include "tools/assetgen/FntReader.h"
#include "tools/assetgen/FontFiles.h"
#include "tools/assetgen/FontRenderer.h"
#include "tools/assetgen/Image.h"
#include "tools/assetgen/PngFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace assetgen {

namespace {

constexpr int kSheetWidth = 1200;
constexpr int kLabelHeight = 14;
constexpr int kGap = 8;
constexpr std::size_t kFramesPerPage = 96;

struct Cell {
  std::string label;
  Image image;
  double zoom;
};

bool writeOne(const std::string& path, std::vector<std::pair<std::string, Image>> pictures) {
  std::vector<Cell> cells;
  for (auto& [label, image] : pictures) {
    // Small pictures are enlarged so their pixels can be judged; large ones shrunk to fit.
    double zoom = image.width <= 40 && image.height <= 40 ? 2.5 : 1.0;
    zoom = std::min(zoom, (kSheetWidth - 2.0 * kGap) / image.width);
    cells.push_back({label, std::move(image), zoom});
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
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, cx, cy + h + 10);
    cairo_show_text(cr, c.label.c_str());
  }
  cairo_destroy(cr);
  const bool ok = writePng(path, imageFromSurface(surface));
  cairo_surface_destroy(surface);
  return ok;
}

// Every font at double size writing a sample the way the game's label lays text out: pen
// advancing by xadvance, each glyph's top yoffset below its line's top. Light and dark ground.
bool writeFontSpecimens(const std::string& path) {
  const std::string sample = "Level Complete !!! moves: 42 - 100% Pack 3/9 (Quorbit) best, skip?";
  constexpr int kRowHeight = 70;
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
    const RenderedFont rendered = renderFont(entry, 2, "page.png");
    const auto font = parseFnt(rendered.fntText);
    if (!font) return false;
    for (int half = 0; half < 2; ++half) {
      const int top = row * kRowHeight + half * (kRowHeight / 2) + 2;
      int pen = 8;
      for (unsigned char ch : sample) {
        auto it = font->chars.find(ch);
        if (it == font->chars.end()) continue;
        const FntChar& c = it->second;
        Image glyph(c.width, c.height);
        for (int gy = 0; gy < c.height; ++gy)
          for (int gx = 0; gx < c.width; ++gx)
            std::copy_n(rendered.page.at(c.x + gx, c.y + gy), 4, glyph.at(gx, gy));
        blitOver(sheet, glyph, pen + c.xoffset, top + c.yoffset);
        pen += c.xadvance;
      }
    }
    ++row;
  }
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

// Mock screens drawn at double size with positions in the game's points (y up).
class MockScreen {
 public:
  explicit MockScreen(Theme theme) : theme_(theme), image_(960, 640) {}

  // A frame of the theme ("prefix_" added unless unthemed) centred on (x, y), or anchored.
  void frame(const std::string& plain, double x, double y, double anchorX = 0.5, double anchorY = 0.5) {
    const std::string themed = std::string(themePrefix(theme_)) + "_" + plain;
    for (const FrameEntry& f : frameCatalogue())
      if (f.name == themed || f.name == plain) {
        const Image picture = paintFrame(f, 2);
        blitOver(image_, picture, static_cast<int>(x * 2 - picture.width * anchorX),
                 static_cast<int>((320 - y) * 2 - picture.height * (1 - anchorY)));
        return;
      }
  }

  // A label of the theme's font as the game lays it out, tinted like setColor.
  void label(const std::string& role, const std::string& text, double x, double y, double anchorX = 0.5,
             std::uint32_t tint = 0xFFFFFF) {
    const FontEntry* entry = nullptr;
    for (const FontEntry& f : fontCatalogue())
      if (f.role == role && (f.theme == theme_ || f.theme == Theme::None)) entry = &f;
    if (!entry) return;
    const RenderedFont rendered = renderFont(*entry, 2, "page.png");
    const auto font = parseFnt(rendered.fntText);
    if (!font) return;
    const int width = fntTextWidth(*font, text);
    int pen = static_cast<int>(x * 2 - width * anchorX);
    const int top = static_cast<int>((320 - y) * 2 - font->lineHeight / 2.0);
    for (unsigned char ch : text) {
      auto it = font->chars.find(ch);
      if (it == font->chars.end()) continue;
      const FntChar& c = it->second;
      Image glyph(c.width, c.height);
      for (int gy = 0; gy < c.height; ++gy)
        for (int gx = 0; gx < c.width; ++gx) {
          const std::uint8_t* src = rendered.page.at(c.x + gx, c.y + gy);
          std::uint8_t* dst = glyph.at(gx, gy);
          for (int k = 0; k < 3; ++k) dst[k] = static_cast<std::uint8_t>(src[k] * ((tint >> (16 - 8 * k)) & 0xFF) / 255);
          dst[3] = src[3];
        }
      blitOver(image_, glyph, pen + c.xoffset, top + c.yoffset);
      pen += c.xadvance;
    }
  }

  // A dimmed backdrop, as the game's boxes lie on.
  void dim(double alpha) {
    Image shade(960, 640);
    for (std::size_t i = 3; i < shade.pixels.size(); i += 4) shade.pixels[i] = static_cast<std::uint8_t>(alpha * 255);
    blitOver(image_, shade, 0, 0);
  }

  const Image& image() const { return image_; }

 private:
  Theme theme_;
  Image image_;
};

bool writeBoardPreview(const std::string& path, Theme theme) {
  MockScreen screen(theme);
  screen.frame("game_background.png", 240, 160);
  const struct {
    const char* plain;
    int col, row;
  } level[] = {{"wall_idle_00.png", 3, 3}, {"wall_idle_00.png", 4, 3}, {"wall_idle_00.png", 5, 3},
               {"player.png", 3, 6},       {"exit_00.png", 12, 6},     {"spike.png", 8, 9},
               {"star.png", 7, 6},         {"tunnel_idle_00.png", 10, 2}, {"corner_idle_00.png", 14, 9},
               {"oneway_open_00.png", 16, 4}, {"door.png", 18, 6},     {"key.png", 5, 10},
               {"fire_00.png", 20, 10},    {"teleport_00.png", 2, 12}, {"teleport_00.png", 21, 2}};
  for (const auto& b : level) screen.frame(b.plain, b.col * 20 + 10, b.row * 20 + 10);
  screen.frame("topbar.png", 240, 320, 0.5, 1);
  screen.frame("hud_pause_off.png", 1, 320, 0, 1);
  screen.frame("hud_skip_off.png", 348.6, 320, 0, 1);
  screen.frame("hud_restart_off.png", 417.6, 320, 0, 1);
  for (int i = 0; i < 3; ++i) screen.frame(i < 2 ? "hud_star_on.png" : "hud_star_off.png", 235 + 25 * i, 310.4);
  screen.label("font_text_small", "pck: 1", 60, 310, 0);
  screen.label("font_text_small", "lvl: 4", 100, 310, 0);
  screen.label("font_text_small", "moves: 12", 140, 310, 0);
  return writePng(path, screen.image());
}

bool writeMenuPreview(const std::string& path, Theme theme) {
  MockScreen screen(theme);
  screen.frame("menu_background.png", 240, 160);
  screen.frame("menu_bottomBar.png", 0, 0, 0, 0);
  screen.frame("menu_logo.png", 240, 290);
  const struct {
    const char* caption;
    double x, y;
  } buttons[] = {{"Continue", 392, 220}, {"Play", 392, 170}, {"OpenFeint", 392, 120}, {"Game Center", 392, 70},
                 {"Options", 392, 21},   {"Themes", 87, 21}};
  for (const auto& b : buttons) {
    screen.frame("menu_button_off.png", b.x, b.y);
    screen.label("font_button", b.caption, b.x, b.y);
  }
  screen.frame("pelloru2_button_off.png", 240, 21);
  return writePng(path, screen.image());
}

bool writeDialogPreview(const std::string& path, Theme theme) {
  MockScreen screen(theme);
  screen.frame("game_background.png", 240, 160);
  screen.dim(95 / 255.0);
  screen.frame("container_win.png", 240, 160);
  screen.label("font_text_big_1", "Basics", 240, 245, 0.5, 0x0AC2FE);
  screen.frame("line.png", 240, 235);
  const char* lines[] = {"Reach the X mark to win", "To move swipe in the", "desired direction", "But be carefull!",
                         "If you move off the screen", "you will loose"};
  for (int i = 0; i < 6; ++i) screen.label("font_text_normal", lines[i], 85.44, 217 - 18 * i, 0, 0x000000);
  screen.frame("tutorial01.png", 336, 169.6);
  screen.frame("menu_button_off.png", 160, 90);
  screen.label("font_button", "Disable This", 160, 90);
  screen.frame("menu_button_on.png", 320, 90);
  screen.label("font_button", "Continue", 320, 90);
  screen.frame("menu_button_dis.png", 240, 40);
  screen.label("font_button_dis", "Next Pack", 240, 40);
  return writePng(path, screen.image());
}

bool writeOptionsPreview(const std::string& path, Theme theme) {
  MockScreen screen(theme);
  screen.frame("game_background.png", 240, 160);
  screen.frame("menu_bottomBar.png", 0, 0, 0, 0);
  screen.frame("menu_logo.png", 240, 290);
  screen.label("font_text_bottom", "Options", 240, 16);
  screen.frame("menu_back_off.png", 50, 20);
  screen.label("font_button", "Back", 50, 20);
  screen.frame("menu_button_off.png", 400, 20);
  screen.label("font_button", "Reset Packs", 400, 20);
  screen.frame("slider_background.png", 240, 210);
  screen.frame("slider_handle.png", 290, 210);
  screen.label("font_text_normal", "Music Slider", 240, 230, 0.5, 0x323232);
  screen.frame("switch_on.png", 240, 160);
  screen.label("font_text_normal", "Sound FX", 162, 160, 0.5, 0x787878);
  screen.frame("switch_off.png", 240, 110);
  screen.label("font_text_normal", "Tutorial Popups", 140, 110, 0.5, 0x787878);
  screen.frame("FB_login.png", 240, 70.4);
  return writePng(path, screen.image());
}

bool writeResultsPreview(const std::string& path, Theme theme) {
  MockScreen screen(theme);
  screen.frame("game_background.png", 240, 160);
  screen.dim(95 / 255.0);
  screen.frame("container_win.png", 240, 160);
  screen.label("font_text_big_1", "Level Complete !!!", 240, 235, 0.5, 0x6DD300);
  screen.frame("line.png", 240, 225);
  screen.label("font_text_normal", "your moves : 14", 240, 195, 0.5, 0x000000);
  screen.label("font_text_normal", "stars collected :", 230, 166, 0.5, 0x000000);
  for (int i = 0; i < 3; ++i) screen.frame(i < 2 ? "menu_star_on.png" : "menu_star_off.png", 296 + 25 * i, 170);
  screen.frame("menu_award_on.png", 325, 200);
  screen.label("font_text_big_1", "100% DONE", 129.6, 160, 0.5, 0xFA601C);
  screen.frame("menu_button_off.png", 160, 90);
  screen.label("font_button", "Replay Level", 160, 90);
  screen.frame("menu_button_off.png", 320, 90);
  screen.label("font_button", "Next Level", 320, 90);
  return writePng(path, screen.image());
}

bool writePackListPreview(const std::string& path, Theme theme) {
  MockScreen screen(theme);
  screen.frame("game_background.png", 240, 160);
  screen.frame("menu_bottomBar.png", 0, 0, 0, 0);
  screen.label("font_text_bottom", "Select pack", 240, 16);
  screen.frame("menu_back_off.png", 50, 20);
  screen.label("font_button", "Back", 50, 20);
  const char* looks[] = {"menu_pack_completed.png", "menu_pack_normal.png", "menu_pack_locked.png", "menu_pack_locked.png"};
  for (int n = 0; n < 4; ++n) {
    const double y = 285 - 60 * n;
    screen.frame(looks[n], 48, y);
    const bool open = n < 2;
    screen.label(open ? "font_text_big_2" : "font_text_big_disabled", "Pack " + std::to_string(n + 1), 100, y + 12, 0);
    screen.label(open ? "font_text_big_2" : "font_text_big_disabled", n == 0 ? "completed : 100%" : "completed : 40%", 230.4, y - 12, 0);
    screen.frame(open ? "menu_dot_normal.png" : "menu_dot_disabled.png", 446.4, y);
    screen.frame("menu_black_line.png", 240, y + 32);
  }
  screen.label("font_text_big_2", "L O C K E D", 336, 105, 0.5, 0xFF0000);
  return writePng(path, screen.image());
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
        const std::string file = page == 1 && frames.size() <= kFramesPerPage ? name : name + "-" + std::to_string(page);
        if (!writeOne(folder + "/" + file + ".png", std::move(part))) return false;
      }
    }
  std::vector<std::pair<std::string, Image>> loose;
  for (const LooseImage& image : looseImageCatalogue())
    loose.emplace_back(image.file, paintLooseImage(image, image.hdFile.empty() ? 1 : 2));
  if (!writeOne(folder + "/loose-images.png", std::move(loose))) return false;
  for (Theme theme : themes()) {
    const std::string suffix = std::string("-") + themePrefix(theme) + ".png";
    if (!writeBoardPreview(folder + "/board" + suffix, theme) || !writeMenuPreview(folder + "/menu" + suffix, theme) ||
        !writeDialogPreview(folder + "/dialog" + suffix, theme) || !writeOptionsPreview(folder + "/options" + suffix, theme) ||
        !writeResultsPreview(folder + "/results" + suffix, theme) || !writePackListPreview(folder + "/packs" + suffix, theme))
      return false;
  }
  return writeFontSpecimens(folder + "/fonts.png");
}

}  // namespace assetgen
