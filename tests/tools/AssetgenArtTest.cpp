// What the pictures must show: no frame comes out blank by a painter missing its subject,
// the touch area is invisible, and what the game lays over or under other things is opaque.
#include "tools/assetgen/Art.h"

#include <gtest/gtest.h>

namespace assetgen {
namespace {

double coverage(const Image& image) {
  std::size_t visible = 0;
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) visible += image.pixels[i] != 0;
  return static_cast<double>(visible) / (static_cast<double>(image.width) * image.height);
}

bool opaque(const Image& image) {
  for (std::size_t i = 3; i < image.pixels.size(); i += 4)
    if (image.pixels[i] != 255) return false;
  return true;
}

TEST(AssetgenArt, EveryFrameButTheTouchAreaShowsSomething) {
  for (const FrameEntry& f : frameCatalogue()) {
    const Image image = paintFrame(f, 1);
    ASSERT_EQ(image.width, f.width) << f.name;
    ASSERT_EQ(image.height, f.height) << f.name;
    if (f.subject == "cell") {
      // Drawn over every row as its touch area.
      EXPECT_EQ(coverage(image), 0.0) << f.name;
    } else {
      EXPECT_GT(coverage(image), 0.005) << f.name << " is blank";
    }
  }
}

TEST(AssetgenArt, BackgroundsAndTheTopBarAreOpaque) {
  // The top bar hides the editor's palette drawn under it; backgrounds fill the screen.
  for (const FrameEntry& f : frameCatalogue()) {
    if (f.subject != "topbar" && f.subject != "game_background" && f.subject != "menu_background") continue;
    for (int scale : {1, 2}) EXPECT_TRUE(opaque(paintFrame(f, scale))) << f.name << " at scale " << scale;
  }
}

TEST(AssetgenArt, LooseImagesShowSomething) {
  for (const LooseImage& l : looseImageCatalogue()) EXPECT_GT(coverage(paintLooseImage(l, 1)), 0.01) << l.file;
}

}  // namespace
}  // namespace assetgen
