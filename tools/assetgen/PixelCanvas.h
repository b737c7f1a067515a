// The factory drawing kit: a small grid of hard pixels from a limited palette, drawn without
// smoothing (rectangles, lines, polygons, discs, bevels, hazard stripes, pixel text).
#pragma once

#include "tools/assetgen/Image.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

using Colour = std::uint32_t;  // 0xRRGGBBAA

namespace pal {
inline constexpr Colour kClear = 0x00000000;
inline constexpr Colour kOutline = 0x1a1c2cff;
inline constexpr Colour kDark = 0x333c57ff;
inline constexpr Colour kSteel = 0x566c86ff;
inline constexpr Colour kLight = 0x94b0c2ff;
inline constexpr Colour kWhite = 0xf4f4f4ff;
inline constexpr Colour kYellow = 0xffcd75ff;
inline constexpr Colour kOrange = 0xef7d57ff;
inline constexpr Colour kRed = 0xb13e53ff;
inline constexpr Colour kGreen = 0x38b764ff;
inline constexpr Colour kTeal = 0x257179ff;
inline constexpr Colour kBlue = 0x3b5dc9ff;
inline constexpr Colour kSky = 0x41a6f6ff;
inline constexpr Colour kCyan = 0x73eff7ff;
inline constexpr Colour kPurple = 0x5d275dff;
inline constexpr Colour kLime = 0xa7f070ff;
inline constexpr Colour kConcrete = 0xd8dbdfff;
inline constexpr Colour kConcreteDark = 0xb7bcc4ff;
}  // namespace pal

class PixelCanvas {
 public:
  PixelCanvas(int width, int height) : image_(width, height) {}

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const Image& image() const { return image_; }

  // Drawing offset added to every coordinate (for composing scenes).
  void setOrigin(int x, int y) { ox_ = x; oy_ = y; }

  void set(int x, int y, Colour c);
  Colour get(int x, int y) const;
  void fill(int x, int y, int w, int h, Colour c);
  void frame(int x, int y, int w, int h, Colour c);
  void line(int x0, int y0, int x1, int y1, Colour c);
  // Pixels whose centres lie inside the polygon.
  void polygon(const std::vector<std::pair<double, double>>& points, Colour c);
  void disc(double cx, double cy, double r, Colour c);
  void ring(double cx, double cy, double r, double thickness, Colour c);
  // Filled box: outline, light top-left edge, dark bottom-right edge.
  void bevelBox(int x, int y, int w, int h, Colour face, Colour lightEdge, Colour darkEdge, Colour outline = pal::kOutline);
  // Yellow and black bands at 45 degrees, shifted by phase pixels.
  void hazard(int x, int y, int w, int h, int band, int phase = 0);
  // Outlines every transparent pixel touching a drawn one.
  void outline(Colour c);
  // Text in the pixel font at the pixel size, top-left at (x, y); returns its width.
  int text(const std::string& s, int x, int y, int pixelSize, Colour c);
  static int textWidth(const std::string& s, int pixelSize);
  void multiplyAlpha(double alpha);

 private:
  Image image_;
  int ox_ = 0;
  int oy_ = 0;
};

}  // namespace assetgen
