/*
 * Builds the lists the asset generator works from: sheet frames, fonts, sounds, loose images, font
 * characters and text-fit checks. Each accessor holds a function-local static, so its vector is
 * built on the first call and the same one is returned by reference after. Frames come from
 * per-theme animation tables, single pictures, gui sizes and tutorial pages; each gets a
 * theme-prefixed file name and is split into subject and action, which the painters match on. The
 * helpers here turn themes and sheets into the prefixes and names used in file names.
 */
#include "tools/assetgen/Catalogue.h"

#include "tools/assetgen/Tutorial.h"

#include <cstdio>

namespace assetgen {

namespace {

struct AnimBase {
  const char* base;  // plain frame base, ending in "_"
  // Frame count at scale 1, stored in each entry as countSD.
  int sd;
  // Frame count at scale 2, stored as countHD; the larger of the two sets how many entries the
  // animation gets.
  int hd;
};

// Frames of every registered animation: counts at scale 1 and scale 2 (equal for doodle).
const AnimBase kFactoryAnims[] = {
    {"fire_", 7, 9},                 {"star_spin_", 12, 16},         {"spike_idle_", 12, 12},
    {"oneway_open_", 14, 16},        {"oneway_collide_left_", 6, 5}, {"oneway_collide_right_", 6, 5},
    {"tunnel_idle_", 1, 1},          {"tunnel_collide_left_", 5, 5}, {"tunnel_collide_right_", 5, 5},
    {"tunnel_collide_up_", 6, 6},    {"tunnel_collide_down_", 6, 5}, {"wall_burned_", 12, 13},
    {"wall_collide_left_", 5, 6},    {"wall_collide_right_", 5, 6},  {"wall_collide_top_", 5, 6},
    {"wall_collide_bottom_", 5, 6},  {"door_open_", 4, 5},           {"door_locked_left_", 6, 5},
    {"door_locked_right_", 6, 5},    {"door_locked_up_", 5, 5},      {"door_locked_down_", 5, 5},
    {"corner_idle_", 19, 20},        {"corner_collide_X_", 5, 5},    {"corner_collide_Y_", 5, 5},
    {"exit_", 3, 6},                 {"teleport_", 6, 6},            {"player_closing_eyes_", 5, 8},
    {"player_sleepy_", 6, 7},        {"player_left_", 4, 4},         {"player_right_", 4, 4},
    {"player_up_", 4, 4},            {"player_down_", 4, 4},         {"player_onfire_", 6, 6},
    {"player_collide_left_", 5, 5},  {"player_collide_right_", 5, 5}, {"player_collide_up_", 5, 5},
    {"player_collide_down_", 5, 5},  {"player_victory_", 33, 32},    {"player_death_", 7, 7},
    {"wall_idle_", 1, 1},
};

const AnimBase kDoodleAnims[] = {
    {"door_open_", 3, 3},           {"fire_", 7, 7},                 {"star_idle_", 3, 3},
    {"oneway_open_", 3, 3},         {"oneway_collide_left_", 3, 3},  {"oneway_collide_right_", 3, 3},
    {"tunnel_idle_", 3, 3},         {"tunnel_collide_left_", 3, 3},  {"tunnel_collide_right_", 3, 3},
    {"corner_idle_", 3, 3},         {"corner_collide_X_", 3, 3},     {"corner_collide_Y_", 3, 3},
    {"exit_", 3, 3},                {"teleport_", 4, 4},             {"wall_collide_left_", 3, 3},
    {"wall_collide_right_", 3, 3},  {"wall_collide_top_", 3, 3},     {"wall_collide_bottom_", 3, 3},
    {"wall_burned_", 4, 4},         {"player_collide_left_", 4, 4},  {"player_collide_right_", 4, 4},
    {"player_collide_up_", 4, 4},   {"player_collide_down_", 4, 4},  {"player_left_", 3, 3},
    {"player_right_", 3, 3},        {"player_up_", 3, 3},            {"player_down_", 3, 3},
    {"player_onfire_", 4, 4},       {"player_death_", 5, 5},         {"player_victory_", 23, 23},
    {"wall_idle_", 1, 1},
};

// Single-frame pictures, named without a frame number.
const char* const kFactoryStatics[] = {"player", "spike", "door", "star", "key", "tunnel_idle_horizontal"};
const char* const kDoodleStatics[] = {"player", "spike", "door", "star", "key"};

// splitBase tries these in this order and takes the first that equals the name or starts it
// followed by '_'.
const char* const kSubjects[] = {"player", "wall", "exit", "spike", "tunnel", "corner",
                                 "oneway", "door", "star", "key", "fire", "teleport"};

struct GuiSize {
  const char* name;
  int width;
  int height;
};

// Themed frames of the gui sheet, points.
const GuiSize kGuiFrames[] = {
    {"menu_button_off", 150, 40},    {"menu_button_on", 150, 40},     {"menu_button_dis", 150, 40},
    {"menu_back_off", 96, 34},       {"menu_back_on", 96, 34},        {"menu_back_dis", 96, 34},
    {"pelloru2_button_off", 140, 36}, {"pelloru2_button_on", 140, 36}, {"pelloru2_button_dis", 140, 36},
    {"menu_bottomBar", 480, 40},     {"menu_logo", 260, 56},          {"menu_pack_locked", 80, 50},
    {"menu_pack_normal", 80, 50},    {"menu_pack_completed", 80, 50}, {"menu_black_line", 480, 2},
    {"menu_dot_normal", 16, 16},     {"menu_dot_disabled", 16, 16},   {"cell", 2, 2},
    {"menu_star_on", 22, 22},        {"menu_star_off", 22, 22},       {"menu_award_on", 28, 28},
    {"menu_award_off", 28, 28},      {"topbar", 480, 24},             {"hud_pause_off", 26, 22},
    {"hud_skip_off", 62, 22},        {"hud_restart_off", 60, 22},     {"hud_star_on", 20, 20},
    {"hud_star_off", 20, 20},        {"container_pause", 320, 200},   {"container_win", 340, 210},
    {"line", 300, 10},                {"switch_on", 56, 28},           {"switch_off", 56, 28},
    {"switch_dis", 56, 28},          {"slider_background", 200, 14},  {"slider_handle", 22, 26},
    {"background_mini", 120, 80},
};

const GuiSize kUnthemedGui[] = {
    {"gui_black_particle", 2, 2}, {"FB_login", 150, 32},          {"FB_login_down", 150, 32},
    {"FB_logout", 150, 32},       {"FB_logout_down", 150, 32},    {"pelloru2_back_off", 50, 50},
    {"pelloru2_back_on", 50, 50}, {"pelloru2_button", 130, 50},
};

const GuiSize kUnthemedAnim[] = {
    {"editor_selection", 20, 20}, {"editor_delete", 20, 20}, {"editor_rotate", 20, 20}, {"editor_color", 20, 20}};

// themed(Theme::Doodle, "fire_00.png") gives "doodle_fire_00.png"; Theme::None would give a
// leading "_", which is why addPlain keeps theme-less names bare.
std::string themed(Theme theme, const std::string& plain) { return std::string(themePrefix(theme)) + "_" + plain; }

// "player_collide_left_" -> subject "player", action "collide_left".
void splitBase(const std::string& plain, std::string& subject, std::string& action) {
  for (const char* s : kSubjects) {
    const std::string candidate = s;
    if (plain == candidate || plain.rfind(candidate + "_", 0) == 0) {
      subject = candidate;
      action = plain.size() > candidate.size() ? plain.substr(candidate.size() + 1) : "";
      while (!action.empty() && action.back() == '_') action.pop_back();
      return;
    }
  }
  subject = plain;
  action.clear();
}

void addAnimFrames(std::vector<FrameEntry>& out, Theme theme, const AnimBase* anims, std::size_t n,
                   const char* const* statics, std::size_t staticCount) {
  // "%.2d" pads to at least two digits: 0 becomes "00", 12 stays "12".
  char number[16];
  for (std::size_t a = 0; a < n; ++a) {
    // fire_ in the factory table (7 and 9) yields nine entries, fire_00 to fire_08, each carrying
    // both counts.
    const int frames = anims[a].sd > anims[a].hd ? anims[a].sd : anims[a].hd;
    for (int i = 0; i < frames; ++i) {
      std::snprintf(number, sizeof number, "%.2d", i);
      FrameEntry e;
      e.name = themed(theme, std::string(anims[a].base) + number + ".png");
      e.sheet = SheetId::Anim;
      e.theme = theme;
      splitBase(anims[a].base, e.subject, e.action);
      e.index = i;
      e.countSD = anims[a].sd;
      e.countHD = anims[a].hd;
      out.push_back(e);
    }
  }
  // Single pictures get only a name, theme, subject and action here; their index and counts are
  // left as FrameEntry sets them.
  for (std::size_t s = 0; s < staticCount; ++s) {
    FrameEntry e;
    e.name = themed(theme, std::string(statics[s]) + ".png");
    e.theme = theme;
    splitBase(statics[s], e.subject, e.action);
    out.push_back(e);
  }
  // The factory spike stands a half cell high: the game raises it by (height - 10) points.
  if (theme == Theme::Factory)
    for (FrameEntry& e : out)
      if (e.theme == theme && e.subject == "spike") e.height = 10;
}

// The subject starts as the whole name with its look still on; buildFrames splits looks off
// afterwards.
void addPlain(std::vector<FrameEntry>& out, SheetId sheet, Theme theme, const GuiSize& size) {
  FrameEntry e;
  e.name = (theme == Theme::None ? std::string(size.name) : themed(theme, size.name)) + ".png";
  e.sheet = sheet;
  e.theme = theme;
  e.subject = size.name;
  e.width = size.width;
  e.height = size.height;
  out.push_back(e);
}

// Order: doodle animations, factory animations, editor icons, then for each theme the two
// backgrounds, the gui frames and nine tutorial pages, then the theme-less gui frames.
std::vector<FrameEntry> buildFrames() {
  std::vector<FrameEntry> out;
  addAnimFrames(out, Theme::Doodle, kDoodleAnims, std::size(kDoodleAnims), kDoodleStatics,
                std::size(kDoodleStatics));
  addAnimFrames(out, Theme::Factory, kFactoryAnims, std::size(kFactoryAnims), kFactoryStatics,
                std::size(kFactoryStatics));
  for (const GuiSize& g : kUnthemedAnim) addPlain(out, SheetId::Anim, Theme::None, g);
  for (Theme theme : themes()) {
    addPlain(out, SheetId::Backgrounds, theme, {"game_background", 480, 320});
    addPlain(out, SheetId::Backgrounds, theme, {"menu_background", 480, 320});
    for (const GuiSize& g : kGuiFrames) addPlain(out, SheetId::Gui, theme, g);
    char name[32];
    // Pages 1 to 9 become tutorial01 to tutorial09; subject and index are overwritten on the entry
    // just added so the painter gets the page number, and "tutorial" carries no look suffix.
    for (int page = 1; page <= 9; ++page) {
      std::snprintf(name, sizeof name, "tutorial%.2d", page);
      addPlain(out, SheetId::Gui, theme, {name, kTutorialWidth, kTutorialHeight});
      out.back().subject = "tutorial";
      out.back().index = page;
    }
  }
  for (const GuiSize& g : kUnthemedGui) addPlain(out, SheetId::Gui, Theme::None, g);
  // Split "menu_button_off" style names into subject and look.
  for (FrameEntry& e : out) {
    // Themed animation frames already have subject and action from splitBase; editor icons pass
    // through but match no suffix.
    if (e.sheet == SheetId::Anim && e.theme != Theme::None) continue;
    // The first matching suffix wins: "menu_button_off" becomes menu_button / off, "FB_login_down"
    // becomes FB_login / down. The length check keeps a name that is only a suffix whole.
    for (const char* look : {"_off", "_on", "_dis", "_down", "_normal", "_disabled", "_locked", "_completed"}) {
      const std::string suffix = look;
      if (e.subject.size() > suffix.size() &&
          e.subject.compare(e.subject.size() - suffix.size(), suffix.size(), suffix) == 0) {
        e.action = suffix.substr(1);
        e.subject.resize(e.subject.size() - suffix.size());
        break;
      }
    }
  }
  return out;
}

std::vector<FontEntry> buildFonts() {
  struct Role {
    const char* role;
    int doodleSize;
    int factorySize;  // the pixel font is wider: smaller sizes keep the layouts' widths
    int maxLine;
  };
  const Role roles[] = {
      {"font_button", 20, 16, 0},          {"font_button_dis", 20, 16, 0},     {"font_text_normal", 13, 11, 18},
      {"font_text_big_1", 19, 16, 0},      {"font_text_big_2", 19, 16, 28},    {"font_text_big_disabled", 19, 16, 28},
      {"font_text_small", 12, 12, 22},     {"font_text_bottom", 16, 16, 0},
  };
  std::vector<FontEntry> out;
  for (Theme theme : themes())
    for (const Role& r : roles)
      out.push_back({themed(theme, r.role), theme, r.role, theme == Theme::Doodle ? r.doodleSize : r.factorySize,
                     r.maxLine});
  // The four theme-less fonts have fixed sizes and a maxLine of 0.
  out.push_back({"chalk", Theme::None, "chalk", 18, 0});
  out.push_back({"sketch", Theme::None, "sketch", 18, 0});
  out.push_back({"sketchWhite", Theme::None, "sketchWhite", 18, 0});
  out.push_back({"font_achievement", Theme::None, "font_achievement", 14, 0});
  return out;
}

}  // namespace

// Theme::None leaves the switch and gets the empty prefix.
const char* themePrefix(Theme theme) {
  switch (theme) {
    case Theme::Doodle: return "doodle";
    case Theme::Factory: return "factory";
    case Theme::None: break;
  }
  return "";
}

// Gui, and any value not listed, falls through to "gui".
const char* sheetName(SheetId sheet) {
  switch (sheet) {
    case SheetId::Anim: return "anim";
    case SheetId::Backgrounds: return "backgrounds";
    case SheetId::Gui: break;
  }
  return "gui";
}

// Doodle comes before Factory, and buildFrames and buildFonts add their entries in this order.
const std::vector<Theme>& themes() {
  static const std::vector<Theme> list = {Theme::Doodle, Theme::Factory};
  return list;
}

const std::vector<SheetId>& sheets() {
  static const std::vector<SheetId> list = {SheetId::Anim, SheetId::Backgrounds, SheetId::Gui};
  return list;
}

// C++ initialises the static once even under concurrent first calls; later calls return the same
// vector.
const std::vector<FrameEntry>& frameCatalogue() {
  static const std::vector<FrameEntry> frames = buildFrames();
  return frames;
}

const std::vector<FontEntry>& fontCatalogue() {
  static const std::vector<FontEntry> fonts = buildFonts();
  return fonts;
}

const std::vector<SoundEntry>& soundCatalogue() {
  static const std::vector<SoundEntry> sounds = {
      {"game loop v3.wav", "music"},    {"collision v2.wav", "collision"}, {"star particle v2.wav", "star"},
      {"destroy v5.wav", "destroy"},    {"out v3.wav", "out"},             {"pass v2.wav", "pass"},
      {"teleport v2.wav", "teleport"},  {"unlock v4.wav", "unlock"},       {"swipe v1.wav", "swipe"},
      {"player onfire.wav", "onfire"},  {"game win v3.wav", "win"},        {"wall burn v2.wav", "burn"},
      {"key v4.wav", "key"},            {"menu v2.wav", "menu"},           {"thud.wav", "thud"},
      {"key_break.wav", "key_break"},
  };
  return sounds;
}

// Two kinds, tab_top and tab_bottom, each appear under two file names and are painted alike;
// particle_star appears once per theme, and paintLoose uses the theme to choose the drawing.
// Loading.png and fps_images.png list no double-size file.
const std::vector<LooseImage>& looseImageCatalogue() {
  static const std::vector<LooseImage> images = {
      {"Loading.png", "loading", 480, 320, "", Theme::None},
      {"infoWindow.png", "info_window", 340, 52, "infoWindow-hd.png", Theme::None},
      {"Default.png", "launch", 320, 480, "Default@2x.png", Theme::None},
      {"fps_images.png", "fps", 256, 32, "", Theme::None},
      {"fire.png", "fire", 32, 32, "fire-hd.png", Theme::None},
      {"doodle_particle1.png", "flame", 32, 32, "doodle_particle1-hd.png", Theme::None},
      {"doodle_particle2.png", "glow", 32, 32, "doodle_particle2-hd.png", Theme::None},
      {"doodle_particle_victory.png", "confetti", 32, 32, "doodle_particle_victory-hd.png", Theme::None},
      {"doodle_particle_star.png", "particle_star", 32, 32, "doodle_particle_star-hd.png", Theme::Doodle},
      {"factory_particle_star.png", "particle_star", 32, 32, "factory_particle_star-hd.png", Theme::Factory},
      {"pelloru2_bg.png", "promo_bg", 480, 320, "pelloru2_bg-hd.png", Theme::None},
      // The news panel is laid out upright on the landscape screen: a landscape frame, and
      // buttons narrow enough to stand side by side 108.8 points apart.
      {"newsFrame.png", "news_frame", 440, 300, "newsFrame@2x.png", Theme::None},
      {"newsHide.png", "news_hide", 100, 44, "newsHide@2x.png", Theme::None},
      {"newsFree.png", "news_free", 100, 44, "newsFree@2x.png", Theme::None},
      {"newsDownload.png", "news_download", 100, 44, "newsDownload@2x.png", Theme::None},
      {"n_top.png", "tab_top", 120, 40, "n_top@2x.png", Theme::None},
      {"n_bot.png", "tab_bottom", 120, 40, "n_bot@2x.png", Theme::None},
      {"news_top.png", "tab_top", 120, 40, "news_top@2x.png", Theme::None},
      {"news_bottom.png", "tab_bottom", 120, 40, "news_bottom@2x.png", Theme::None},
      {"twitter_bg_small.png", "twitter_bg", 320, 280, "twitter_bg_small@2x.png", Theme::None},
      {"twitter_cancel_off.png", "twitter_cancel", 90, 36, "twitter_cancel_off@2x.png", Theme::None},
      {"twitter_cancel_on.png", "twitter_cancel_on", 90, 36, "twitter_cancel_on@2x.png", Theme::None},
      {"twitter_submit_off.png", "twitter_submit", 90, 36, "twitter_submit_off@2x.png", Theme::None},
      {"twitter_submit_on.png", "twitter_submit_on", 90, 36, "twitter_submit_on@2x.png", Theme::None},
      {"twitter_infotext.png", "twitter_infotext", 300, 30, "twitter_infotext@2x.png", Theme::None},
      {"twitter_invalid.png", "twitter_invalid", 300, 24, "twitter_invalid@2x.png", Theme::None},
      {"twitter_username.png", "twitter_username", 160, 20, "twitter_username@2x.png", Theme::None},
      {"twitter_pass.png", "twitter_pass", 160, 20, "twitter_pass@2x.png", Theme::None},
      {"twitter_remember.png", "twitter_remember", 150, 20, "twitter_remember@2x.png", Theme::None},
      {"twitter_toggle_no.png", "twitter_toggle_no", 44, 26, "twitter_toggle_no@2x.png", Theme::None},
      {"twitter_toggle_yes.png", "twitter_toggle_yes", 44, 26, "twitter_toggle_yes@2x.png", Theme::None},
      {"twitter_textfield.png", "twitter_textfield", 190, 34, "twitter_textfield@2x.png", Theme::None},
      // The text fields' clear button.
      {"twitter_clear.png", "twitter_clear", 19, 19, "twitter_clear@2x.png", Theme::None},
  };
  return images;
}

// Codes 32 to 126, the 95 printable ASCII characters; the loop stops at 127, which still fits in
// char.
const std::string& fontCharacters() {
  static const std::string chars = [] {
    std::string s;
    for (char c = 32; c < 127; ++c) s += c;
    return s;
  }();
  return chars;
}

// Each check pairs a font role with a sample string and a width in points, such as the longest
// title against 290 inside its 300-point rule.
const std::vector<TextFit>& textFits() {
  static const std::vector<TextFit> fits = {
      {"font_text_normal", "stars collected :", 108},
      {"font_text_normal", "To fully beat a level you have to aquire all", 310},
      {"font_text_normal", "available stars and reach the X in the least", 310},
      {"font_text_normal", "If you move off the screen", 170},
      // The longest title, inside the 300-point rule beneath it.
      {"font_text_big_1", "Level and Pack Completion", 290},
      {"font_text_big_2", "best moves: N/A", 150},
      {"font_text_big_2", "completed : 100%", 205},
      {"font_text_small", "moves: 999", 80},
      {"font_button", "Replay Level", 145},
      {"font_button", "Disable This", 145},
      {"font_text_bottom", "Current : PIXEL ART", 220},
  };
  return fits;
}

}  // namespace assetgen
