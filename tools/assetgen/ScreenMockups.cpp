/*
 * Draws review PNGs of whole screens for each theme. MockScreen holds a canvas at twice the game's
 * 480 by 320 point screen. frame and label turn game points (origin bottom-left, y up) into canvas
 * pixels (y down) and composite over what is already there, so each preview draws back to front in
 * call order. frame paints a catalogue frame at scale 2. label renders the theme's font, parses
 * its .fnt text and lays out the glyphs. writeScreenMockups runs all six previews for each theme
 * and stops on the first failure.
 */
#include "tools/assetgen/ScreenMockups.h"

#include "tools/assetgen/Art.h"
#include "tools/assetgen/Catalogue.h"
#include "tools/assetgen/FntReader.h"
#include "tools/assetgen/FontRenderer.h"
#include "tools/assetgen/Image.h"
#include "tools/assetgen/PngFile.h"

namespace assetgen {

namespace {

// Mock screens drawn at double size with positions in the game's points (y up).
class MockScreen {
 public:
  // A 960 x 640 canvas, which is why every y conversion below flips with (320 - y) * 2.
  explicit MockScreen(Theme theme) : theme_(theme), image_(960, 640) {}

  // A frame of the theme ("prefix_" added unless unthemed) centred on (x, y), or anchored.
  void frame(const std::string& plain, double x, double y, double anchorX = 0.5, double anchorY = 0.5) {
    // The first catalogue entry matching either the themed or the plain name is drawn, in
    // catalogue order, so the themed name is not preferred over the plain one. The left edge is x
    // * 2 - width * anchorX. The top edge is (320 - y) * 2 - height * (1 - anchorY), because
    // anchorY counts from the bottom. Example: a 100 pixel square centred on (240, 160) lands at
    // left 430, top 270. A name with no entry draws nothing.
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
    // The font is rendered afresh for every label. The page name only ends up inside the returned
    // .fnt text; no file is written.
    const RenderedFont rendered = renderFont(*entry, 2, "page.png");
    const auto font = parseFnt(rendered.fntText);
    if (!font) return;
    const int width = fntTextWidth(*font, text);
    // anchorX applies to the measured text width: 0 starts the text at x, 0.5 centres it on x.
    int pen = static_cast<int>(x * 2 - width * anchorX);
    // The line box is centred vertically: its top sits half a lineHeight above the point's pixel
    // row.
    const int top = static_cast<int>((320 - y) * 2 - font->lineHeight / 2.0);
    for (unsigned char ch : text) {
      auto it = font->chars.find(ch);
      // Characters missing from the font are skipped without advancing the pen.
      if (it == font->chars.end()) continue;
      const FntChar& c = it->second;
      // Each glyph is cut from the page, tinted, and placed at its own offsets from the pen and
      // line top. The pen then moves by xadvance; no kerning is applied.
      blitOver(image_, fntGlyph(rendered.page, c, tint), pen + c.xoffset, top + c.yoffset);
      pen += c.xadvance;
    }
  }

  // A dimmed backdrop, as the game's boxes lie on.
  void dim(double alpha) {
    Image shade(960, 640);
    // Starting at index 3 and stepping 4 sets only the alpha byte of each RGBA pixel, to alpha *
    // 255 truncated. For example, 95 / 255.0 gives 95.
    for (std::size_t i = 3; i < shade.pixels.size(); i += 4) shade.pixels[i] = static_cast<std::uint8_t>(alpha * 255);
    blitOver(image_, shade, 0, 0);
  }

  const Image& image() const { return image_; }

 private:
  Theme theme_;
  Image image_;
};

// Board cells are 20 points, so a block at (col, row) is centred on (col * 20 + 10, row * 20 +
// 10). Rows count upward from the bottom because points have y up; for example, (3, 3) lands on
// (70, 70).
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
  // The top bar hangs from the screen's top edge (anchorY 1 at y 320), and the HUD buttons below
  // hang from their top-left corners.
  screen.frame("topbar.png", 240, 320, 0.5, 1);
  screen.frame("hud_pause_off.png", 1, 320, 0, 1);
  screen.frame("hud_skip_off.png", 348.6, 320, 0, 1);
  screen.frame("hud_restart_off.png", 417.6, 320, 0, 1);
  // Two lit stars and one unlit, centred at x 235, 260 and 285.
  for (int i = 0; i < 3; ++i) screen.frame(i < 2 ? "hud_star_on.png" : "hud_star_off.png", 235 + 25 * i, 310.4);
  // The HUD texts are left-aligned (anchorX 0) so they grow rightward from their x.
  screen.label("font_text_small", "pck: 1", 60, 310, 0);
  screen.label("font_text_small", "lvl: 4", 100, 310, 0);
  screen.label("font_text_small", "moves: 12", 140, 310, 0);
  return writePng(path, screen.image());
}

bool writeMenuPreview(const std::string& path, Theme theme) {
  MockScreen screen(theme);
  screen.frame("menu_background.png", 240, 160);
  // Anchored by its bottom-left corner on the screen's origin.
  screen.frame("menu_bottomBar.png", 0, 0, 0, 0);
  screen.frame("menu_logo.png", 240, 290);
  const struct {
    const char* caption;
    double x, y;
  } buttons[] = {{"Continue", 392, 220}, {"Play", 392, 170}, {"OpenFeint", 392, 120}, {"Game Center", 392, 70},
                 {"Options", 392, 21},   {"Themes", 87, 21}};
  // Each button's frame is drawn before its caption at the same centre, so the caption lies on
  // top.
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
  // The dim is drawn before the box, so only the background behind it darkens.
  screen.dim(95 / 255.0);
  screen.frame("container_win.png", 240, 160);
  screen.label("font_text_big_1", "Basics", 240, 245, 0.5, 0x0AC2FE);
  screen.frame("line.png", 240, 235);
  const char* lines[] = {"Reach the X mark to win", "To move swipe in the", "desired direction", "But be carefull!",
                         "If you move off the screen", "you will loose"};
  // Six left-aligned lines in black, stepping 18 points down from y 217.
  for (int i = 0; i < 6; ++i) screen.label("font_text_normal", lines[i], 85.44, 217 - 18 * i, 0, 0x000000);
  screen.frame("tutorial01.png", 336, 169.6);
  screen.frame("menu_button_off.png", 160, 90);
  screen.label("font_button", "Disable This", 160, 90);
  screen.frame("menu_button_on.png", 320, 90);
  screen.label("font_button", "Continue", 320, 90);
  screen.frame("menu_button_dis.png", 240, 40);
  // The disabled button uses the disabled font role as well as the disabled frame.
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
  // The handle is drawn after the track so it sits over it.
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
  // Two lit stars and one unlit at x 296, 321 and 346, to the right of the "stars collected" text.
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
    // Rows lie 60 points apart from the top: y 285, 225, 165 and 105. The red "L O C K E D" label
    // drawn after the loop sits on the last row.
    const double y = 285 - 60 * n;
    screen.frame(looks[n], 48, y);
    const bool open = n < 2;
    // The first two rows use the open font and dot; the locked rows use the disabled ones. Title
    // and progress sit 12 points above and below the row centre.
    screen.label(open ? "font_text_big_2" : "font_text_big_disabled", "Pack " + std::to_string(n + 1), 100, y + 12, 0);
    screen.label(open ? "font_text_big_2" : "font_text_big_disabled", n == 0 ? "completed : 100%" : "completed : 40%", 230.4, y - 12, 0);
    screen.frame(open ? "menu_dot_normal.png" : "menu_dot_disabled.png", 446.4, y);
    screen.frame("menu_black_line.png", 240, y + 32);
  }
  screen.label("font_text_big_2", "L O C K E D", 336, 105, 0.5, 0xFF0000);
  return writePng(path, screen.image());
}

}  // namespace

bool writeScreenMockups(const std::string& folder) {
  for (Theme theme : themes()) {
    // File names are "<screen>-<theme prefix>.png". The folder must already exist; files from
    // themes finished before a failure stay written.
    const std::string suffix = std::string("-") + themePrefix(theme) + ".png";
    if (!writeBoardPreview(folder + "/board" + suffix, theme) || !writeMenuPreview(folder + "/menu" + suffix, theme) ||
        !writeDialogPreview(folder + "/dialog" + suffix, theme) ||
        !writeOptionsPreview(folder + "/options" + suffix, theme) ||
        !writeResultsPreview(folder + "/results" + suffix, theme) ||
        !writePackListPreview(folder + "/packs" + suffix, theme))
      return false;
  }
  return true;
}

}  // namespace assetgen
