// Completeness of the generated resource folder: every name the game loads exists, in the
// sheet it must be in, at both scales; fonts hold every character within the layouts' room;
// wave files parse; loose images have their sizes; the contents list names every file, the
// level packs too.
#include "tools/assetgen/Catalogue.h"
#include "tools/assetgen/FileIO.h"
#include "tools/assetgen/FntReader.h"
#include "tools/assetgen/PngFile.h"
#include "tools/assetgen/PvrKxz.h"
#include "tools/assetgen/ResourceBuilder.h"
#include "tools/assetgen/WaveSynth.h"

#include "engine/graphics/KxPVRData.h"
#include "platform/Bundle.h"
#include "platform/SdlAudio.h"
#include "engine/support/KxZipUtils.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

namespace assetgen {
namespace {

// Every test reads generated files from the build tree. Only the level packs are compared with
// their copies under KX_SOURCE_DIR.
const std::string kFolder = std::string(KX_BINARY_DIR) + "/resources";

std::string path(const std::string& file) { return kFolder + "/" + file; }

// Pixel rectangle of one frame as the sheet's list gives it. The fields stay zero when the frame's
// string is absent or does not match.
struct SheetRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Frame name -> pixel rectangle of a generated sheet, plus its texture size.
struct LoadedSheet {
  std::map<std::string, SheetRect> frames;
  int width = 0;
  int height = 0;
};

// Reads one scale's sheet plist with libplist and collects each frame's rectangle, plus the
// texture size from the metadata. It returns nullopt only when the file cannot be read or does not
// parse as XML. A frame whose rectangle cannot be read is still recorded, with zeros, so the size
// checks fail on it rather than the name check.
std::optional<LoadedSheet> loadSheet(SheetId sheet, int scale) {
  const auto text = readFile(path(sheetPlistFile(sheet, scale)));
  if (!text) return std::nullopt;
  plist_t root = nullptr;
  plist_from_xml(reinterpret_cast<const char*>(text->data()), static_cast<std::uint32_t>(text->size()), &root);
  if (!root) return std::nullopt;
  LoadedSheet out;
  plist_t frames = plist_dict_get_item(root, "frames");
  plist_dict_iter it = nullptr;
  plist_dict_new_iter(frames, &it);
  while (true) {
    char* key = nullptr;
    plist_t value = nullptr;
    plist_dict_next_item(frames, it, &key, &value);
    if (!key) break;
    char* rect = nullptr;
    plist_get_string_val(plist_dict_get_item(value, "frame"), &rect);
    SheetRect r;
    // Example: "{{2,4},{20,10}}" gives x 2, y 4, w 20, h 10; a string of another shape fills only
    // the fields matched before the mismatch.
    if (rect) std::sscanf(rect, "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h);
    out.frames[key] = r;
    // libplist returns malloc'd copies of keys and string values, so each is freed per entry; the
    // iterator, size string and tree are released after the loop.
    free(rect);
    free(key);
  }
  free(it);
  char* size = nullptr;
  plist_get_string_val(plist_dict_get_item(plist_dict_get_item(root, "metadata"), "size"), &size);
  // The size reads as "{width,height}": "{512,256}" gives 512 by 256, which the texture header
  // must then match.
  if (size) std::sscanf(size, "{%d,%d}", &out.width, &out.height);
  free(size);
  plist_free(root);
  return out;
}

// A fatal failure in SetUp makes gtest skip the test body, so every test stops at once when the
// folder is missing.
class AssetgenResources : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory(kFolder)) FAIL() << "build the 'resources' target first: " << kFolder;
  }
};

TEST_F(AssetgenResources, EverySheetFrameExistsInItsSheetAtItsSizeOnBothScales) {
  for (int scale : {1, 2}) {
    // Reset per scale, because the "-hd" sheets repeat the same frame names; within one scale a
    // name may live in only one sheet.
    std::set<std::string> seen;
    for (SheetId sheet : sheets()) {
      const auto loaded = loadSheet(sheet, scale);
      ASSERT_TRUE(loaded) << sheetPlistFile(sheet, scale);
      // The texture holds what the list says.
      const auto file = readFile(path(sheetTextureFile(sheet, scale)));
      ASSERT_TRUE(file);
      const auto pvr = unwrapKxz(*file);
      ASSERT_TRUE(pvr) << sheetTextureFile(sheet, scale);
      const auto header = readPvrHeader(*pvr);
      ASSERT_TRUE(header);
      EXPECT_EQ(header->width, static_cast<std::uint32_t>(loaded->width));
      EXPECT_EQ(header->height, static_cast<std::uint32_t>(loaded->height));
      EXPECT_EQ(header->pixelType, kPvrRGBA8888);
      // The PVR data must be exactly the 52-byte header plus dataLength bytes of pixels, with
      // nothing else in the file.
      EXPECT_EQ(pvr->size(), 52u + header->dataLength);
      for (const auto& [name, rect] : loaded->frames) {
        EXPECT_TRUE(seen.insert(name).second) << name << " is in two sheets";
        // Rectangles must lie inside the size the list declares, which the header checks above tie
        // to the real texture.
        EXPECT_LE(rect.x + rect.w, loaded->width) << name;
        EXPECT_LE(rect.y + rect.h, loaded->height) << name;
      }
      for (const FrameEntry& f : frameCatalogue()) {
        if (f.sheet != sheet) continue;
        auto it = loaded->frames.find(f.name);
        ASSERT_NE(it, loaded->frames.end()) << f.name << " missing from " << sheetPlistFile(sheet, scale);
        // Catalogue sizes are in points, so at scale 2 a 20 by 10 frame must be 40 by 20 pixels.
        EXPECT_EQ(it->second.w, f.width * scale) << f.name;
        EXPECT_EQ(it->second.h, f.height * scale) << f.name;
      }
    }
  }
}

// Goes through the engine's own inflate and PVR unpack code, as the game does. It expects one
// mipmap level, alpha, RGBA8888 and sides of at most 2048.
TEST_F(AssetgenResources, EngineReadersAcceptEverySheetTexture) {
  for (int scale : {1, 2})
    for (SheetId sheet : sheets()) {
      const std::string file = path(sheetTextureFile(sheet, scale));
      platform::HugePageBuffer pvr;
      // A positive result is taken as success; zero or less stops the test.
      ASSERT_GT(kxInflateKXZFile(file.c_str(), pvr), 0) << file;
      KxPVRLayout layout;
      ASSERT_TRUE(kxUnpackPVRData(pvr.data(), pvr.size(), false, layout)) << file;
      EXPECT_EQ(layout.numberOfMipmaps, 1) << file;
      EXPECT_TRUE(layout.hasAlpha) << file;
      EXPECT_EQ(kKxPVRPixelFormats[layout.tableFormatIndex].pixelType, kPvrRGBA8888);
      EXPECT_LE(layout.width, 2048u);
      EXPECT_LE(layout.height, 2048u);
    }
}

// Only the scale-1 animation sheet is read here; scale 2 is covered by the size-times-scale check
// of the first sheet test.
TEST_F(AssetgenResources, BothThemesHaveEveryBlockAndAnimationFrameOfTheSameSize) {
  const auto anim = loadSheet(SheetId::Anim, 1);
  ASSERT_TRUE(anim);
  const char* const statics[] = {"player.png", "wall_idle_00.png", "exit_00.png",      "spike.png",
                                 "tunnel_idle_00.png", "corner_idle_00.png", "oneway_open_00.png", "door.png",
                                 "star.png",   "key.png",          "fire_00.png",      "teleport_00.png"};
  // Each theme needs its own copy of every static frame, named as its prefix, an underscore and
  // the plain name: prefix p with "spike.png" gives "p_spike.png".
  for (Theme theme : themes())
    for (const char* plain : statics)
      EXPECT_TRUE(anim->frames.count(std::string(themePrefix(theme)) + "_" + plain)) << themePrefix(theme) << plain;
  // Frames of one block's animations share its static frame's size (the game scales by the first).
  for (const FrameEntry& f : frameCatalogue()) {
    // Only themed frames of the Anim sheet are checked. at throws if one is absent, and gtest
    // reports that as a failure of this test.
    if (f.sheet != SheetId::Anim || f.theme == Theme::None) continue;
    const SheetRect& r = anim->frames.at(f.name);
    EXPECT_EQ(r.w, 20) << f.name;
    // Every themed frame is 20 by 20 pixels at scale 1, except the Factory theme's spike frames,
    // which are 20 by 10.
    EXPECT_EQ(r.h, f.theme == Theme::Factory && f.subject == "spike" ? 10 : 20) << f.name;
  }
  // Frames outside the loop above that must still be in the scale-1 Anim sheet under these exact
  // names.
  for (const char* shadow : {"doodle_player_left_02.png", "doodle_player_right_02.png", "doodle_player_up_02.png",
                             "doodle_player_down_02.png", "factory_player_left_03.png", "factory_player_right_03.png",
                             "factory_player_up_03.png", "factory_player_down_03.png", "factory_tunnel_idle_horizontal.png",
                             "editor_selection.png", "editor_delete.png", "editor_rotate.png", "editor_color.png"})
    EXPECT_TRUE(anim->frames.count(shadow)) << shadow;
}

// Each font is checked at both scales against its own page image. The checks are a single page
// with a matching name and size, a positive line height, and every character present and inside
// the page. Each role's sample texts must also fit their widths in points.
TEST_F(AssetgenResources, FontsAreWellFormedWithEveryCharacterWithinTheLayouts) {
  for (const FontEntry& entry : fontCatalogue())
    for (int scale : {1, 2}) {
      const std::string file = fontFileName(entry, scale);
      const auto text = readFile(path(file));
      ASSERT_TRUE(text) << file;
      const auto font = parseFnt(std::string(text->begin(), text->end()));
      ASSERT_TRUE(font) << file;
      EXPECT_EQ(font->pages, 1) << file;
      EXPECT_EQ(font->pageFile, fontPageName(entry, scale)) << file;
      const auto page = readPng(path(font->pageFile));
      ASSERT_TRUE(page) << font->pageFile;
      EXPECT_EQ(page->width, font->scaleW) << file;
      EXPECT_EQ(page->height, font->scaleH) << file;
      EXPECT_GT(font->lineHeight, 0) << file;
      if (entry.maxLineHeight > 0) {
        // A maxLineHeight of zero or less sets no limit. Otherwise the limit is in points, so at
        // scale 2 a limit of 16 allows 32 pixels.
        EXPECT_LE(font->lineHeight, entry.maxLineHeight * scale) << file;
      }
      for (unsigned char ch : fontCharacters()) {
        ASSERT_TRUE(font->chars.count(ch)) << file << " lacks " << ch;
        const FntChar& c = font->chars.at(ch);
        EXPECT_GT(c.xadvance, 0) << file << " " << ch;
        EXPECT_LE(c.x + c.width, page->width) << file << " " << ch;
        EXPECT_LE(c.y + c.height, page->height) << file << " " << ch;
        // Glyphs stay inside their line (the label draws each line H pixels tall).
        EXPECT_LE(c.yoffset + c.height, font->lineHeight + font->lineHeight / 3) << file << " " << ch;
        // Only the space may have an empty glyph, though it still needs a positive advance.
        if (ch != ' ') {
          EXPECT_GT(c.width, 0) << file << " " << ch;
        }
      }
      for (const TextFit& fit : textFits()) {
        if (fit.role == entry.role) {
          // Widths are measured in the file's pixels, so dividing by the scale holds both files to
          // one limit in points: 300 pixels at scale 2 is 150 points.
          EXPECT_LE(static_cast<double>(fntTextWidth(*font, fit.text)) / scale, fit.maxWidth) << file << ": \"" << fit.text << "\"";
        }
      }
    }
}

TEST_F(AssetgenResources, SoundsAreShortMonoWavesAndTheMusicIsALoop) {
  // The count is fixed, so a sound dropped from the catalogue fails here.
  ASSERT_EQ(soundCatalogue().size(), 16u);
  for (const SoundEntry& sound : soundCatalogue()) {
    const auto bytes = readFile(path(sound.file));
    ASSERT_TRUE(bytes) << sound.file;
    const auto info = parseWav(*bytes);
    ASSERT_TRUE(info) << sound.file;
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->bitsPerSample, 16);
    EXPECT_EQ(info->sampleRate, platform::SdlAudio::kMixerRate) << sound.file << " would be resampled as it loads";
    const double seconds = static_cast<double>(info->frames) / info->sampleRate;
    // The samples close the file: a loop must join its end to its start, an effect end in silence.
    ASSERT_GE(info->frames, 1u);
    auto sample = [&](std::size_t frame) {
      // Samples are taken as the file's last frames times 2 bytes, mono 16-bit. In a 1000-byte
      // file of 400 frames, frame 0 sits at byte 200 and frame 399 at byte 998.
      const std::size_t at = bytes->size() - (info->frames - frame) * 2;
      // The low byte is joined with the high byte shifted up, then narrowed to int16 so the sign
      // returns: bytes 0x00 then 0x80 give -32768.
      return static_cast<std::int16_t>((*bytes)[at] | ((*bytes)[at + 1] << 8));
    };
    const int first = sample(0), last = sample(info->frames - 1);
    if (sound.kind == "music") {
      // The wave carried on past the end by its last slope lands on the first sample.
      const int carriedOn = 2 * last - sample(info->frames - 2);
      EXPECT_LT(std::abs(first - carriedOn), 300) << sound.file << " clicks where it loops";
    } else {
      EXPECT_LT(std::abs(last), 100) << sound.file << " ends on a click";
    }
    if (sound.kind == "music") {
      // Music must last 20 to 40 seconds inclusive; effects must last strictly between 0.05 and
      // 1.5 seconds.
      EXPECT_GE(seconds, 20) << sound.file;
      EXPECT_LE(seconds, 40) << sound.file;
    } else {
      EXPECT_GT(seconds, 0.05) << sound.file;
      EXPECT_LT(seconds, 1.5) << sound.file;
    }
  }
}

TEST_F(AssetgenResources, LooseImagesHaveTheirSizes) {
  for (const LooseImage& image : looseImageCatalogue()) {
    const auto plain = readPng(path(image.file));
    ASSERT_TRUE(plain) << image.file;
    EXPECT_EQ(plain->width, image.width) << image.file;
    EXPECT_EQ(plain->height, image.height) << image.file;
    // Images without an hd file are checked at one scale only; for the rest only the hd width is
    // compared, at exactly twice the plain width.
    if (image.hdFile.empty()) continue;
    const auto hd = readPng(path(image.hdFile));
    ASSERT_TRUE(hd) << image.hdFile;
    EXPECT_EQ(hd->width, image.width * 2) << image.hdFile;
  }
  // The frame-rate label reads cells of 16 x 24 from '.' on the first row.
  const auto fps = readPng(path("fps_images.png"));
  ASSERT_TRUE(fps);
  // Twelve cells of 16 pixels need at least 192 pixels across, and one row of cells needs 24
  // pixels down.
  EXPECT_GE(fps->width, 16 * 12);
  EXPECT_GE(fps->height, 24);
}

// Compares the contents list with what the catalogues say is made, plus the level packs. Both are
// multisets, so a duplicate line and a missing name each show as a mismatch.
TEST_F(AssetgenResources, TheContentsListNamesEveryFileMadeOnce) {
  const auto list = readFile(path(platform::Bundle::kContentsFile));
  ASSERT_TRUE(list);
  std::multiset<std::string> listed;
  std::string name;
  for (char c : *list) {
    if (c != '\n') {
      name += c;
      continue;
    }
    // Each newline ends one name. An empty line adds an empty name, which matches nothing made.
    listed.insert(name);
    name.clear();
  }
  // Text after the last newline stays in name and never reaches listed.
  EXPECT_TRUE(name.empty()) << "the list ends with a new line";
  std::multiset<std::string> made;
  for (int scale : {1, 2}) {
    for (SheetId sheet : sheets()) made.insert({sheetPlistFile(sheet, scale), sheetTextureFile(sheet, scale)});
    for (const FontEntry& font : fontCatalogue()) made.insert({fontFileName(font, scale), fontPageName(font, scale)});
  }
  for (const SoundEntry& sound : soundCatalogue()) made.insert(sound.file);
  for (const LooseImage& image : looseImageCatalogue()) {
    made.insert(image.file);
    if (!image.hdFile.empty()) made.insert(image.hdFile);
  }
  // The level packs, copied in as they are authored.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(KX_SOURCE_DIR) + "/assets/levels")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("pack") && entry.path().extension() == ".plist") {
      made.insert(name);
      EXPECT_EQ(readFile(path(name)), readFile(entry.path().string())) << name;
    }
  }
  EXPECT_EQ(listed, made);
  // Matching names is not enough: each listed file must also exist as a regular file.
  for (const std::string& file : listed) EXPECT_TRUE(std::filesystem::is_regular_file(path(file))) << file;
}

// All catalogues feed one set, with fonts keyed by file plus ".fnt", so a clash between kinds also
// fails.
TEST(AssetgenCatalogue, NamesAreUniqueAndNoResourceStartsWithPack) {
  std::set<std::string> names;
  for (const FrameEntry& f : frameCatalogue()) EXPECT_TRUE(names.insert(f.name).second) << f.name;
  for (const FontEntry& f : fontCatalogue()) EXPECT_TRUE(names.insert(f.file + ".fnt").second) << f.file;
  for (const SoundEntry& s : soundCatalogue()) EXPECT_TRUE(names.insert(s.file).second) << s.file;
  for (const LooseImage& l : looseImageCatalogue()) EXPECT_TRUE(names.insert(l.file).second) << l.file;
  // Level packs are counted by the "pack" prefix of bundle files.
  for (const std::string& n : names) EXPECT_NE(n.rfind("pack", 0), 0u) << n;
  EXPECT_EQ(fontCatalogue().size(), 20u);
}


// Screen rectangle, in points, of a frame of the catalogue placed as the screens place it.
struct Placed {
  // Y grows upward here, so bottom is below top.
  double left = 0, bottom = 0, right = 0, top = 0;
};

// Looks up the Factory frame "factory_" + plain, scales its point size and offsets it by the
// anchor fractions. A 20 by 10 frame at (100, 50), scale 1, anchor 0.5 gives left 90, bottom 45,
// right 110, top 55. A name that is not found adds a failure and returns an all-zero rectangle.
Placed place(const std::string& plain, double x, double y, double scale = 1, double ax = 0.5, double ay = 0.5) {
  for (const FrameEntry& f : frameCatalogue())
    if (f.name == "factory_" + plain) {
      const double w = f.width * scale, h = f.height * scale;
      return {x - ax * w, y - ay * h, x + (1 - ax) * w, y + (1 - ay) * h};
    }
  ADD_FAILURE() << "no frame " << plain;
  return {};
}

TEST(AssetgenCatalogue, GuiFramesLeaveRoomForWhatTheScreensPlaceBesideThem) {
  // The pause button ends before the pack text, which starts at x 30.
  EXPECT_LT(place("hud_pause_off.png", 1, 320, 1, 0, 1).right, 30);
  // The rule under a box's title stays inside the narrower box.
  const Placed box = place("container_pause.png", 240, 160);
  // Box and rule are both centred on x 240, so the rule must be at least 10 points narrower than
  // the box: 5 on each side.
  const Placed rule = place("line.png", 240, 235);
  EXPECT_GE(rule.left, box.left + 5);
  EXPECT_LE(rule.right, box.right - 5);
  // Every tutorial picture, where its page puts it, stays between the buttons and the rule.
  const struct {
    const char* picture;
    double scale, x, y;
  } pages[] = {{"tutorial01.png", 1, 336, 169.6},   {"tutorial02.png", 1, 326.4, 160}, {"tutorial04.png", 0.9, 326.4, 160},
               {"tutorial06.png", 1, 331.2, 160},   {"tutorial09.png", 1, 331.2, 160}};
  const Placed continueButton = place("menu_button_off.png", 320, 90);
  for (const auto& page : pages) {
    const Placed picture = place(page.picture, page.x, page.y, page.scale);
    // The picture must end below y 230 and start more than 1 point above the continue button's
    // top.
    EXPECT_LT(picture.top, 230) << page.picture;
    EXPECT_GT(picture.bottom, continueButton.top + 1) << page.picture;
  }
}

}  // namespace
}  // namespace assetgen
