// The one list of everything the game loads: sheet frames of both themes, bitmap fonts, sounds
// and loose images, with the sizes (in points) the art is drawn at. The generator walks it and
// the completeness tests check the output against it.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

enum class Theme { None, Doodle, Factory };
enum class SheetId { Anim, Backgrounds, Gui };

const char* themePrefix(Theme theme);  // "doodle", "factory", "" for None
const char* sheetName(SheetId sheet);  // "anim", "backgrounds", "gui"
const std::vector<Theme>& themes();    // Doodle, Factory
const std::vector<SheetId>& sheets();  // Anim, Backgrounds, Gui

struct FrameEntry {
  std::string name;     // full frame name, e.g. "factory_player_left_02.png"
  SheetId sheet = SheetId::Anim;
  Theme theme = Theme::None;
  std::string subject;  // what is drawn: "player", "wall", ..., "menu_button", "tutorial"
  std::string action;   // which picture of the subject: "", "left", "collide_left", "off", "on"...
  int index = 0;        // frame number inside its animation (or tutorial page number)
  int countSD = 1;      // frames the animation shows at scale 1 and at scale 2
  int countHD = 1;
  int width = 20;       // points
  int height = 20;

  int count(int scale) const { return scale == 2 ? countHD : countSD; }
};

struct FontEntry {
  std::string file;      // without ".fnt", e.g. "doodle_font_button"
  Theme theme = Theme::None;
  std::string role;      // "font_button", "chalk", ...
  int pixelSize = 16;    // em size in points
  int maxLineHeight = 0; // points the line height must not exceed; 0: no limit
};

struct SoundEntry {
  std::string file;  // e.g. "game loop v3.wav"
  std::string kind;  // synthesiser voice
};

struct LooseImage {
  std::string file;   // e.g. "Loading.png"
  std::string kind;   // picture to draw
  int width = 0;      // pixels of the plain file
  int height = 0;
  std::string hdFile; // the double-size variant's name, or empty
  Theme theme = Theme::None;
};

const std::vector<FrameEntry>& frameCatalogue();
const std::vector<FontEntry>& fontCatalogue();
const std::vector<SoundEntry>& soundCatalogue();
const std::vector<LooseImage>& looseImageCatalogue();

// Characters every font holds: printable ASCII.
const std::string& fontCharacters();

// Texts that must fit the given width (points) in the given font role: the layouts' tightest lines.
struct TextFit {
  std::string role;
  std::string text;
  double maxWidth = 0;
};
const std::vector<TextFit>& textFits();

}  // namespace assetgen
