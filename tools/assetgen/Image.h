// An RGBA picture with straight (not premultiplied) alpha, row 0 at the top, and the few
// operations the generator needs: copying cairo surfaces in, blitting, nearest-neighbour scaling.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace assetgen {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, R G B A

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

  std::uint8_t* at(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* at(int x, int y) const {
    return &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  }
  bool operator==(const Image&) const = default;
};

// Copies an ARGB32 cairo surface (premultiplied, native-endian) into a straight-alpha image.
Image imageFromSurface(cairo_surface_t* surface);

// A new ARGB32 surface holding the image (premultiplied); the caller destroys it.
cairo_surface_t* surfaceFromImage(const Image& image);

// Copies src into dst with its top-left corner at (x, y); pixels outside dst are dropped.
void blit(Image& dst, const Image& src, int x, int y);

// Draws src over dst (alpha compositing) with its top-left corner at (x, y).
void blitOver(Image& dst, const Image& src, int x, int y);

// Half the size, each pixel the alpha-weighted mean of a 2 x 2 block.
Image downsample2(const Image& src);

// Gives fully transparent pixels next to visible ones the mean colour of those neighbours (alpha
// stays 0), `passes` pixels deep, so straight-alpha textures filtered linearly get no dark fringe.
void bleedEdges(Image& image, int passes);

// Every pixel becomes a factor x factor block.
Image scaleNearest(const Image& src, int factor);

}  // namespace assetgen
