// The doodle drawing kit: hand-drawn ink strokes with a slight wobble, hatching, filled
// shapes and hand-written text, on a cairo context whose units are points.
#pragma once

#include "tools/assetgen/Rng.h"

#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

struct Rgb {
  double r = 0;
  double g = 0;
  double b = 0;
};

namespace ink {

inline constexpr Rgb kInk{0.13, 0.15, 0.28};
inline constexpr Rgb kPaper{0.99, 0.98, 0.94};
inline constexpr Rgb kRed{0.86, 0.24, 0.2};
inline constexpr Rgb kBlue{0.22, 0.46, 0.86};
inline constexpr Rgb kYellow{1.0, 0.8, 0.2};
inline constexpr Rgb kOrange{1.0, 0.55, 0.15};
inline constexpr Rgb kGreen{0.33, 0.72, 0.32};
inline constexpr Rgb kPurple{0.55, 0.33, 0.8};
inline constexpr Rgb kGrey{0.6, 0.6, 0.62};

using Points = std::vector<std::pair<double, double>>;

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Adds a wobbly path through the points (jitter in points) to the context's current path.
void wobblyPath(cairo_t* cr, Rng& rng, const Points& points, bool closed, double jitter);

void line(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, double width, Rgb c,
          double alpha = 1.0);
// Optional fill (alpha 0 skips it), then an ink outline (width 0 skips it).
void polygon(cairo_t* cr, Rng& rng, const Points& points, Rgb fill, double fillAlpha, double width,
             Rgb stroke = kInk, double jitter = 0.35);
void circle(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, Rgb fill, double fillAlpha,
            double width, Rgb stroke = kInk);
Points rectPoints(double x, double y, double w, double h);
Points starPoints(double cx, double cy, double outer, double inner, double rotation);
// Parallel strokes at the angle (radians) clipped to the rectangle.
void hatch(cairo_t* cr, Rng& rng, double x, double y, double w, double h, double angle, double spacing,
           double width, Rgb c, double alpha = 1.0);
// Text centred on (cx, cy) in the font file at the size (points).
void text(cairo_t* cr, const std::string& fontFile, double size, const std::string& s, double cx, double cy,
          Rgb c, double alpha = 1.0);

}  // namespace ink
}  // namespace assetgen
