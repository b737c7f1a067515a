/*
 * Moves pixels between cairo ARGB32 surfaces, which are premultiplied 32-bit words, and Image's
 * straight RGBA bytes, and works on Images directly. The Image helpers copy or composite one image
 * onto another with clipping, halve an image with alpha-weighted averaging, spread colour into
 * transparent pixels and enlarge by whole factors. Each function takes its sizes from the images
 * it is given.
 */
#include "tools/assetgen/Image.h"

#include <cstring>

namespace assetgen {

// Unpremultiplies with rounding: a stored 64 at alpha 128 gives (16320 + 64) / 128 = 128. Fully
// transparent pixels become transparent black.
Image imageFromSurface(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  Image image(w, h);
  for (int y = 0; y < h; ++y) {
    // Pixels are read as 32-bit words, so the channel order is cairo's native ARGB rather than
    // byte order.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t argb = row[x];
      const unsigned a = argb >> 24;
      std::uint8_t* p = image.at(x, y);
      p[3] = static_cast<std::uint8_t>(a);
      if (a == 0) {
        p[0] = p[1] = p[2] = 0;
        continue;
      }
      const unsigned c[3] = {(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF};
      for (int i = 0; i < 3; ++i) {
        const unsigned v = (c[i] * 255 + a / 2) / a;
        // The clamp keeps the result in a byte when a stored colour exceeds its alpha.
        p[i] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
      }
    }
  }
  return image;
}

cairo_surface_t* surfaceFromImage(const Image& image) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  // Flushing before writing the data directly, and marking the surface dirty afterwards, is how
  // cairo requires direct pixel access to be bracketed.
  cairo_surface_flush(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.at(x, y);
      const unsigned a = p[3];
      // Premultiplies with rounding to nearest.
      const unsigned r = (p[0] * a + 127) / 255;
      const unsigned g = (p[1] * a + 127) / 255;
      const unsigned b = (p[2] * a + 127) / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

// Copies all four bytes, alpha included, with no blending; pixels outside dst are skipped.
void blit(Image& dst, const Image& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy) {
    const int dy = y + sy;
    if (dy < 0 || dy >= dst.height) continue;
    for (int sx = 0; sx < src.width; ++sx) {
      const int dx = x + sx;
      if (dx < 0 || dx >= dst.width) continue;
      std::memcpy(dst.at(dx, dy), src.at(sx, sy), 4);
    }
  }
}

void blitOver(Image& dst, const Image& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy) {
    const int dy = y + sy;
    if (dy < 0 || dy >= dst.height) continue;
    for (int sx = 0; sx < src.width; ++sx) {
      const int dx = x + sx;
      if (dx < 0 || dx >= dst.width) continue;
      const std::uint8_t* s = src.at(sx, sy);
      std::uint8_t* d = dst.at(dx, dy);
      const unsigned sa = s[3], da = d[3];
      // Straight-alpha "over": source alpha 128 on destination alpha 255 gives 128 + 255 × 127 /
      // 255 = 255.
      const unsigned outA = sa + da * (255 - sa) / 255;
      if (outA == 0) continue;
      for (int c = 0; c < 3; ++c)
        d[c] = static_cast<std::uint8_t>((s[c] * sa + d[c] * da * (255 - sa) / 255) / outA);
      d[3] = static_cast<std::uint8_t>(outA);
    }
  }
}

// Each output pixel averages a 2 × 2 block, with colour weighted by alpha so transparent pixels
// add no colour; an odd last row or column is dropped.
Image downsample2(const Image& src) {
  Image out(src.width / 2, src.height / 2);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      unsigned sum[4] = {0, 0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        const std::uint8_t* p = src.at(2 * x + k % 2, 2 * y + k / 2);
        for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
        sum[3] += p[3];
      }
      std::uint8_t* o = out.at(x, y);
      for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(sum[3] ? (sum[c] + sum[3] / 2) / sum[3] : 0);
      o[3] = static_cast<std::uint8_t>((sum[3] + 2) / 4);
    }
  return out;
}

// Gives fully transparent pixels the mean colour of their opaque or already-filled neighbours, one
// ring per pass, while their alpha stays 0.
void bleedEdges(Image& image, int passes) {
  std::vector<std::uint8_t> known(static_cast<std::size_t>(image.width) * image.height);
  for (std::size_t i = 0; i < known.size(); ++i) known[i] = image.pixels[i * 4 + 3] != 0;
  for (int pass = 0; pass < passes; ++pass) {
    // Pixels filled in this pass are marked in next, so they feed their neighbours only from the
    // following pass on.
    std::vector<std::uint8_t> next = known;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * image.width + x;
        if (known[i]) continue;
        unsigned sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
            if (!known[static_cast<std::size_t>(ny) * image.width + nx]) continue;
            const std::uint8_t* p = image.at(nx, ny);
            for (int c = 0; c < 3; ++c) sum[c] += p[c];
            ++n;
          }
        if (n == 0) continue;
        std::uint8_t* p = image.at(x, y);
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(sum[c] / n);
        next[i] = 1;
      }
    known.swap(next);
  }
}

// Each output pixel copies the source pixel at its coordinates divided by the factor: with factor
// 3, (5, 7) reads (1, 2).
Image scaleNearest(const Image& src, int factor) {
  Image out(src.width * factor, src.height * factor);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) std::memcpy(out.at(x, y), src.at(x / factor, y / factor), 4);
  return out;
}

}  // namespace assetgen
