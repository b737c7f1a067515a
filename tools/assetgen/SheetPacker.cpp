/*
 * Packs named pictures into the smallest power-of-two texture that holds them, and writes the
 * matching property list. packSheet fixes one placement order: tallest first, then widest, then by
 * name. It then tries candidate sizes from the smallest area up and calls placeAll for each. The
 * first size whose skyline placement succeeds gets its texture blitted and its frames sorted by
 * name. The result depends only on the input, so the same pictures always give the same sheet.
 * sheetPlist turns a packed sheet into text through PlistWriter.
 */
#include "tools/assetgen/SheetPacker.h"

#include "tools/assetgen/PlistWriter.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace assetgen {

namespace {

// Skyline packing (bottom-left) in the given order; false when the pictures overflow the height.
// Each picture gets `padding` empty pixels on its right and bottom, and the texture a border.
bool placeAll(const std::vector<NamedImage>& images, const std::vector<std::size_t>& order, int padding,
              int width, int height, std::vector<PackedFrame>& placed) {
  // A horizontal run of the skyline: it starts at x, spans width pixels, and everything above y
  // (texture rows grow downward) is taken.
  struct Segment {
    int x;
    int y;
    int width;
  };
  // The skyline starts as a single run at (padding, padding), leaving a border on the left and
  // top. With each picture's right and bottom padding, every picture ends up padding pixels from
  // its neighbours and from the edges.
  std::vector<Segment> skyline = {{padding, padding, width - padding}};
  // Results are indexed by the picture's original position, not by the placement order.
  placed.assign(images.size(), {});
  for (std::size_t i : order) {
    const int w = images[i].image.width + padding;
    const int h = images[i].image.height + padding;
    // height + 1 is a sentinel that no real rest height can beat.
    int bestY = height + 1, bestX = 0;
    std::size_t bestIndex = skyline.size();
    for (std::size_t s = 0; s < skyline.size(); ++s) {
      // Runs are sorted by x, so once a picture starting here would cross the right edge, no later
      // run can fit it either.
      if (skyline[s].x + w > width) break;
      // The picture rests on the highest segment it spans.
      int y = 0, spanned = 0;
      // The picture rests at the highest (largest y) top among the runs its padded width covers.
      for (std::size_t t = s; t < skyline.size() && spanned < w; ++t) {
        y = std::max(y, skyline[t].y);
        spanned += skyline[t].width;
      }
      // The remaining runs are narrower than the picture, so no later start position fits it
      // either.
      if (spanned < w) break;
      // The padded height must fit, so the bottom padding counts against the texture. The strict <
      // keeps the leftmost of equally low spots.
      if (y + h <= height && y < bestY) {
        bestY = y;
        bestX = skyline[s].x;
        bestIndex = s;
      }
    }
    if (bestIndex == skyline.size()) return false;
    // The frame records the picture's own size, without padding.
    placed[i] = {images[i].name, bestX, bestY, images[i].image.width, images[i].image.height};
    // Raise the skyline under the picture.
    std::vector<Segment> next(skyline.begin(), skyline.begin() + static_cast<std::ptrdiff_t>(bestIndex));
    // A new run covers the picture and its right padding, at the picture's padded bottom.
    next.push_back({bestX, bestY + h, w});
    const int right = bestX + w;
    // Runs fully under the picture are dropped; a run the picture partly covers is trimmed to
    // start at its right edge. Example: skyline {2, 2, 30} and a picture 10 wide at x 2 gives {2,
    // y + h, 10} then {12, 2, 20}.
    for (std::size_t t = bestIndex; t < skyline.size(); ++t) {
      const int segRight = skyline[t].x + skyline[t].width;
      if (segRight <= right) continue;
      const int x = std::max(skyline[t].x, right);
      next.push_back({x, skyline[t].y, segRight - x});
    }
    // Merge neighbours of equal height.
    skyline.clear();
    for (const Segment& seg : next) {
      // Neighbouring runs are contiguous in x, so adding their widths merges them exactly; this
      // keeps the skyline short.
      if (!skyline.empty() && skyline.back().y == seg.y) skyline.back().width += seg.width;
      else skyline.push_back(seg);
    }
  }
  return true;
}

}  // namespace

std::optional<PackedSheet> packSheet(const std::vector<NamedImage>& images, int padding, int maxSide) {
  std::vector<std::size_t> order(images.size());
  std::iota(order.begin(), order.end(), 0);
  // The name tie-break makes the order total, so equal-sized pictures always go in the same order.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (images[a].image.height != images[b].image.height) return images[a].image.height > images[b].image.height;
    if (images[a].image.width != images[b].image.width) return images[a].image.width > images[b].image.width;
    return images[a].name < images[b].name;
  });
  std::vector<std::pair<int, int>> sizes;
  // Both sides are powers of two from 32 up to maxSide, with an aspect of at most 2:1. A maxSide
  // below 32 yields no sizes, so packSheet returns nothing.
  for (int w = 32; w <= maxSide; w *= 2)
    for (int h = 32; h <= maxSide; h *= 2)
      if (h <= 2 * w && w <= 2 * h) sizes.emplace_back(w, h);
  // The stable sort keeps equal areas in generation order, so a narrow candidate comes first: 32 x
  // 64 is tried before 64 x 32.
  std::stable_sort(sizes.begin(), sizes.end(), [](auto a, auto b) {
    return static_cast<long>(a.first) * a.second < static_cast<long>(b.first) * b.second;
  });
  std::vector<PackedFrame> placed;
  for (auto [w, h] : sizes) {
    if (!placeAll(images, order, padding, w, h, placed)) continue;
    PackedSheet sheet;
    sheet.texture = Image(w, h);
    // Pixels outside the pictures, including the padding, keep the new Image's initial contents.
    for (std::size_t i = 0; i < images.size(); ++i) blit(sheet.texture, images[i].image, placed[i].x, placed[i].y);
    sheet.frames = placed;
    // Only the listing is sorted by name; each frame keeps its position in the texture.
    std::sort(sheet.frames.begin(), sheet.frames.end(),
              [](const PackedFrame& a, const PackedFrame& b) { return a.name < b.name; });
    return sheet;
  }
  return std::nullopt;
}

std::string sheetPlist(const PackedSheet& sheet, const std::string& textureFileName) {
  char buffer[128];
  PlistWriter plist;
  plist.beginDict();
  plist.key("frames");
  plist.beginDict();
  for (const PackedFrame& frame : sheet.frames) {
    plist.key(frame.name);
    plist.beginDict();
    // The frame rectangle is written as "{{x,y},{w,h}}". The offset is zero, rotated is false and
    // sourceSize equals the frame size, because the packer neither rotates nor trims.
    std::snprintf(buffer, sizeof buffer, "{{%d,%d},{%d,%d}}", frame.x, frame.y, frame.width, frame.height);
    plist.key("frame");
    plist.string(buffer);
    plist.key("offset");
    plist.string("{0,0}");
    plist.key("rotated");
    plist.boolean(false);
    std::snprintf(buffer, sizeof buffer, "{%d,%d}", frame.width, frame.height);
    plist.key("sourceSize");
    plist.string(buffer);
    plist.endDict();
  }
  plist.endDict();
  plist.key("metadata");
  plist.beginDict();
  plist.key("format");
  plist.integer(2);
  std::snprintf(buffer, sizeof buffer, "{%d,%d}", sheet.texture.width, sheet.texture.height);
  plist.key("size");
  plist.string(buffer);
  plist.key("textureFileName");
  plist.string(textureFileName);
  plist.endDict();
  plist.endDict();
  return plist.text();
}

}  // namespace assetgen
