/*
 * Implements the drawing primitives of PixelCanvas over its RGBA Image. Every primitive except
 * outline and multiplyAlpha ends in set. set adds the origin from setOrigin and silently drops
 * pixels that fall off the image, so shapes may run past the edges. Colours travel as 0xRRGGBBAA
 * words and are stored as four bytes R, G, B, A. Glyphs come from FreeType with a monochrome load,
 * so text has no soft edges, and textWidth measures a string without drawing it.
 */
#include "tools/assetgen/PixelCanvas.h"

#include "tools/assetgen/FontFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace assetgen {

void PixelCanvas::set(int x, int y, Colour c) {
  // The origin is added before the bounds test, so clipping is judged in image coordinates: with
  // origin (110, 102), set(-5, 0) lands at image x 105.
  x += ox_;
  y += oy_;
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
  std::uint8_t* p = image_.at(x, y);
  p[0] = static_cast<std::uint8_t>(c >> 24);
  p[1] = static_cast<std::uint8_t>(c >> 16);
  p[2] = static_cast<std::uint8_t>(c >> 8);
  p[3] = static_cast<std::uint8_t>(c);
}

Colour PixelCanvas::get(int x, int y) const {
  x += ox_;
  y += oy_;
  // Points outside the image read as kClear, so code copying from a scratch canvas treats them as
  // empty.
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return pal::kClear;
  const std::uint8_t* p = image_.at(x, y);
  return (Colour(p[0]) << 24) | (Colour(p[1]) << 16) | (Colour(p[2]) << 8) | p[3];
}

// A zero or negative w or h draws nothing.
void PixelCanvas::fill(int x, int y, int w, int h, Colour c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) set(i, j, c);
}

// The corners are painted twice, and a width or height of 1 gives a filled line.
void PixelCanvas::frame(int x, int y, int w, int h, Colour c) {
  fill(x, y, w, 1, c);
  fill(x, y + h - 1, w, 1, c);
  fill(x, y, 1, h, c);
  fill(x + w - 1, y, 1, h, c);
}

// Integer Bresenham stepping in every direction, both endpoints included. For (0,0) to (3,1): dx
// 3, dy -1, err starts at 2, and the loop sets (0,0), (1,0), (2,1), (3,1).
void PixelCanvas::line(int x0, int y0, int x1, int y1, Colour c) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    // Both tests use the doubled error, so a diagonal step moves x and y in the same pass.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// Scanline fill. Each row is sampled at its centre y + 0.5, and crossings with every edge,
// including the closing edge back to the first point, are sorted and filled in pairs, so overlaps
// follow the even-odd rule. Fewer than three points draw nothing.
void PixelCanvas::polygon(const std::vector<std::pair<double, double>>& pts, Colour c) {
  if (pts.size() < 3) return;
  double minY = pts[0].second, maxY = pts[0].second;
  for (auto& p : pts) {
    minY = std::min(minY, p.second);
    maxY = std::max(maxY, p.second);
  }
  for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
    const double py = y + 0.5;
    std::vector<double> xs;
    for (std::size_t i = 0; i < pts.size(); ++i) {
      auto [x0, y0] = pts[i];
      auto [x1, y1] = pts[(i + 1) % pts.size()];
      // The half-open test counts a vertex on the scanline for only one of its two edges and skips
      // horizontal edges, which keeps the crossing count even.
      if ((y0 <= py && y1 > py) || (y1 <= py && y0 > py)) xs.push_back(x0 + (py - y0) / (y1 - y0) * (x1 - x0));
    }
    std::sort(xs.begin(), xs.end());
    // Pixel x is filled when its centre x + 0.5 lies in [xs[i], xs[i+1]). For crossings 2.3 and
    // 5.0 the loop starts at ceil(1.8) = 2 and fills 2, 3 and 4.
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x + 0.5 < xs[i + 1]; ++x) set(x, y, c);
  }
}

// Searches a box one pixel wider than r on each side. For disc(8, 8, 6), pixel (2, 8) has centre
// offset (-5.5, 0.5), and 30.5 <= 36, so it is set.
void PixelCanvas::disc(double cx, double cy, double r, Colour c) {
  for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
    for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= r * r) set(x, y, c);
    }
}

// Keeps pixels whose centre distance d satisfies r - thickness < d <= r. For r 6 and thickness 2
// that is the band above 4 up to 6.
void PixelCanvas::ring(double cx, double cy, double r, double thickness, Colour c) {
  for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
    for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d <= r && d > r - thickness) set(x, y, c);
    }
}

// Later fills overwrite earlier ones, so the dark bottom row and right column take the bottom-left
// and top-right inner corners from the light edge. A box under 3 by 3 shows only its outline.
void PixelCanvas::bevelBox(int x, int y, int w, int h, Colour face, Colour lightEdge, Colour darkEdge, Colour outline) {
  fill(x, y, w, h, outline);
  fill(x + 1, y + 1, w - 2, h - 2, face);
  fill(x + 1, y + 1, w - 2, 1, lightEdge);
  fill(x + 1, y + 1, 1, h - 2, lightEdge);
  fill(x + 1, y + h - 2, w - 2, 1, darkEdge);
  fill(x + w - 2, y + 1, 1, h - 2, darkEdge);
}

void PixelCanvas::hazard(int x, int y, int w, int h, int band, int phase) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Stripes follow i + j, so they run diagonally. The double modulo keeps k in [0, 2 * band)
      // even for a negative phase. With band 3, sums 0 to 2 are yellow and 3 to 5 are kOutline,
      // repeating.
      const int k = ((i + j + phase) % (2 * band) + 2 * band) % (2 * band);
      set(x + i, y + j, k < band ? pal::kYellow : pal::kOutline);
    }
}

void PixelCanvas::outline(Colour c) {
  // Neighbours are tested against this snapshot, so freshly outlined pixels never count as drawn
  // and the ring stays one pixel thick. Only the four side neighbours count, and writes go
  // straight to the image, ignoring the origin.
  const Image before = image_;
  for (int y = 0; y < image_.height; ++y)
    for (int x = 0; x < image_.width; ++x) {
      if (before.at(x, y)[3] != 0) continue;
      bool touches = false;
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < image_.width && ny < image_.height && before.at(nx, ny)[3] != 0) touches = true;
      }
      if (touches) {
        std::uint8_t* p = image_.at(x, y);
        p[0] = static_cast<std::uint8_t>(c >> 24);
        p[1] = static_cast<std::uint8_t>(c >> 16);
        p[2] = static_cast<std::uint8_t>(c >> 8);
        p[3] = static_cast<std::uint8_t>(c);
      }
    }
}

int PixelCanvas::textWidth(const std::string& s, int pixelSize) {
  // Sums glyph advances, shifting out the 26.6 fixed-point fraction, without rendering. Characters
  // that fail to load add nothing.
  FT_Face face = freeTypeFace(pixelFont());
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  int pen = 0;
  for (unsigned char ch : s) {
    if (FT_Load_Char(face, ch, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) == 0) pen += static_cast<int>(face->glyph->advance.x >> 6);
  }
  return pen;
}

int PixelCanvas::text(const std::string& s, int x, int y, int pixelSize, Colour c) {
  FT_Face face = freeTypeFace(pixelFont());
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  // The baseline sits ascender pixels below y, so y is the top of the line rather than its
  // baseline.
  const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
  int pen = x;
  for (unsigned char ch : s) {
    if (FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
    const FT_Bitmap& bm = face->glyph->bitmap;
    for (unsigned row = 0; row < bm.rows; ++row)
      for (unsigned col = 0; col < bm.width; ++col) {
        // Monochrome rows pack eight pixels per byte, leftmost in the high bit, pitch bytes apart.
        // Column 9 reads byte 1 under mask 0x40.
        const unsigned char byte = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col / 8];
        if (byte & (0x80 >> (col % 8)))
          set(pen + face->glyph->bitmap_left + static_cast<int>(col), y + ascender - face->glyph->bitmap_top + static_cast<int>(row), c);
      }
    pen += static_cast<int>(face->glyph->advance.x >> 6);
  }
  // The result is the total advance, not the inked extent.
  return pen - x;
}

// Scales only the alpha byte of each pixel, rounding to nearest: 255 at 0.5 becomes 128.
void PixelCanvas::multiplyAlpha(double alpha) {
  for (std::size_t i = 3; i < image_.pixels.size(); i += 4)
    image_.pixels[i] = static_cast<std::uint8_t>(std::lround(image_.pixels[i] * alpha));
}

}  // namespace assetgen
