/*
 * Turns point lists into hand-drawn-looking cairo paths and strokes. wobblyPath does the core
 * work: it subdivides and jitters the points with the caller's Rng and rounds the corners with
 * curves. line, polygon, circle and hatch all build their outlines through it, so each call
 * consumes random numbers and the picture depends on the order of calls on one Rng. rectPoints and
 * starPoints only produce vertex lists for polygon, and text uses no Rng at all.
 */
#include "tools/assetgen/Ink.h"

#include "tools/assetgen/FontFiles.h"

#include <cmath>

namespace assetgen::ink {

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void wobblyPath(cairo_t* cr, Rng& rng, const Points& points, bool closed, double jitter) {
  // An empty list adds nothing to the path; a single point still yields a one-point path below.
  if (points.empty()) return;
  // Subdivide long segments so the wobble runs along them, then smooth with midpoint curves.
  Points fine;
  const std::size_t n = points.size();
  const std::size_t segments = closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    auto [x0, y0] = points[i];
    auto [x1, y1] = points[(i + 1) % n];
    const double length = std::hypot(x1 - x0, y1 - y0);
    // One sub-point roughly every 4 points of length; a 10-point segment gives steps 2, at t = 0
    // and 0.5. Zero-length segments still give one point.
    const int steps = std::max(1, static_cast<int>(length / 4.0));
    for (int s = 0; s < steps; ++s) {
      const double t = static_cast<double>(s) / steps;
      fine.emplace_back(x0 + (x1 - x0) * t + rng.range(-jitter, jitter), y0 + (y1 - y0) * t + rng.range(-jitter, jitter));
    }
  }
  // Open paths stop short of the last vertex in the loop above, so it is added here, jittered like
  // the rest.
  if (!closed) fine.emplace_back(points.back().first + rng.range(-jitter, jitter), points.back().second + rng.range(-jitter, jitter));
  // Too few points to smooth: plain straight segments.
  if (fine.size() < 3) {
    cairo_move_to(cr, fine.front().first, fine.front().second);
    for (std::size_t i = 1; i < fine.size(); ++i) cairo_line_to(cr, fine[i].first, fine[i].second);
    if (closed) cairo_close_path(cr);
    return;
  }
  const std::size_t m = fine.size();
  // Midpoint of two fine points, indices wrapping so closed paths can run past the end.
  auto mid = [&](std::size_t a, std::size_t b) {
    return std::pair{(fine[a % m].first + fine[b % m].first) / 2, (fine[a % m].second + fine[b % m].second) / 2};
  };
  if (closed) {
    auto start = mid(0, 1);
    cairo_move_to(cr, start.first, start.second);
    // Each curve has both control points on a fine point and ends at the midpoint after it,
    // rounding every corner. The last step, i = m, ends at mid(0, 1), which is where the path
    // began.
    for (std::size_t i = 1; i <= m; ++i) {
      auto end = mid(i, i + 1);
      const auto& c = fine[i % m];
      cairo_curve_to(cr, c.first, c.second, c.first, c.second, end.first, end.second);
    }
    cairo_close_path(cr);
  } else {
    cairo_move_to(cr, fine[0].first, fine[0].second);
    for (std::size_t i = 1; i + 1 < m; ++i) {
      auto end = mid(i, i + 1);
      cairo_curve_to(cr, fine[i].first, fine[i].second, fine[i].first, fine[i].second, end.first, end.second);
    }
    cairo_line_to(cr, fine[m - 1].first, fine[m - 1].second);
  }
}

void line(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, double width, Rgb c, double alpha) {
  cairo_new_path(cr);
  // The jitter is a quarter of the stroke width, so thicker lines wobble more.
  wobblyPath(cr, rng, {{x0, y0}, {x1, y1}}, false, width * 0.25);
  setColor(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void polygon(cairo_t* cr, Rng& rng, const Points& points, Rgb fill, double fillAlpha, double width, Rgb stroke,
             double jitter) {
  // The fill and the outline are two separate wobbly paths, the fill at half the jitter, so the
  // ink edge does not sit exactly on the fill. The fill comes first so the outline is drawn over
  // it.
  if (fillAlpha > 0) {
    cairo_new_path(cr);
    wobblyPath(cr, rng, points, true, jitter * 0.5);
    setColor(cr, fill, fillAlpha);
    cairo_fill(cr);
  }
  if (width > 0) {
    cairo_new_path(cr);
    wobblyPath(cr, rng, points, true, jitter);
    setColor(cr, stroke);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  }
}

void circle(cairo_t* cr, Rng& rng, double cx, double cy, double rx, double ry, Rgb fill, double fillAlpha,
            double width, Rgb stroke) {
  Points pts;
  // Vertex count grows with size: rx = ry = 10 gives 32 points, and small ellipses get at least
  // 10.
  const int n = std::max(10, static_cast<int>((rx + ry) * 1.6));
  // A random starting angle keeps the vertices of repeated circles from lining up.
  const double phase = rng.range(0, 6.283);
  for (int i = 0; i < n; ++i) {
    const double a = phase + 6.2831853 * i / n;
    pts.emplace_back(cx + rx * std::cos(a), cy + ry * std::sin(a));
  }
  // The wobble scales with the smaller radius: a radius of 10 gives 0.5 points.
  polygon(cr, rng, pts, fill, fillAlpha, width, stroke, std::min(rx, ry) * 0.04 + 0.1);
}

Points rectPoints(double x, double y, double w, double h) { return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }

Points starPoints(double cx, double cy, double outer, double inner, double rotation) {
  Points pts;
  for (int i = 0; i < 10; ++i) {
    // Ten vertices 36 degrees apart, alternating outer and inner radius, starting straight up
    // before rotation.
    const double a = rotation - 1.5707963 + 3.14159265 * i / 5;
    const double r = i % 2 == 0 ? outer : inner;
    pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return pts;
}

void hatch(cairo_t* cr, Rng& rng, double x, double y, double w, double h, double angle, double spacing, double width,
           Rgb c, double alpha) {
  // save/restore limit the clip to this call's strokes.
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  const double cx = x + w / 2;
  const double cy = y + h / 2;
  const double reach = std::hypot(w, h) / 2 + spacing;
  const double dx = std::cos(angle);
  const double dy = std::sin(angle);
  for (double d = -reach; d <= reach; d += spacing) {
    // Steps perpendicular to the stroke direction to the start of each parallel line.
    const double px = cx - dy * d;
    const double py = cy + dx * d;
    line(cr, rng, px - dx * reach, py - dy * reach, px + dx * reach, py + dy * reach, width, c, alpha);
  }
  cairo_restore(cr);
}

void text(cairo_t* cr, const std::string& fontFile, double size, const std::string& s, double cx, double cy, Rgb c,
          double alpha) {
  cairo_save(cr);
  cairo_set_font_face(cr, cairoFace(fontFile));
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, s.c_str(), &ext);
  // Centres the ink box rather than the advance: the bearings move from the glyph origin to the
  // box corner, and y_bearing is negative for glyphs above the baseline.
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  setColor(cr, c, alpha);
  cairo_show_text(cr, s.c_str());
  cairo_restore(cr);
}

}  // namespace assetgen::ink
