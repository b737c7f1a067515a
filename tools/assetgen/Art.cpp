/*
 * Paints every catalogue picture with cairo. paintFrame sends factory frames to the pixel painter
 * and all others through drawVector, which makes an ARGB surface of the entry's points times the
 * scale, scales the context so painters work in points, and turns the surface into an Image;
 * doodle frames then go to the doodle painter and theme-less ones to paintUnthemed.
 * paintLooseImage takes the same path through paintLoose. Both local painters pick a drawing by
 * matching the entry's subject or kind string, and a string that matches nothing leaves the
 * surface unpainted.
 */
#include "tools/assetgen/Art.h"

#include "tools/assetgen/DoodlePainter.h"
#include "tools/assetgen/FontFiles.h"
#include "tools/assetgen/Ink.h"
#include "tools/assetgen/PixelPainter.h"

#include <cmath>

namespace assetgen {

namespace {

using namespace ink;
constexpr double kPi = 3.14159265358979;
const Rgb kFacebook{0.23, 0.35, 0.6};
const Rgb kTwitter{0.33, 0.67, 0.93};
const Rgb kWhite{1, 1, 1};

// A cairo surface of w x h points at the scale; the painter draws in points.
template <typename Paint>
Image drawVector(double w, double h, int scale, Paint paint) {
  // Pixel sizes round to the nearest integer, so a 19-point image at scale 2 becomes 38 pixels;
  // the scale set next lets the painter use the same point coordinates at every scale.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(w * scale)),
                                                        static_cast<int>(std::lround(h * scale)));
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  paint(cr);
  // The context is released before the surface is read, and the surface is destroyed only after
  // imageFromSurface has built the image from it.
  cairo_destroy(cr);
  Image image = imageFromSurface(surface);
  cairo_surface_destroy(surface);
  return image;
}

// Adds four corner arcs of radius r, clockwise from the top right; cairo joins each arc to the
// previous one with a straight edge and close_path adds the last, so an r above half the shorter
// side makes the arcs overlap.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// A plain rounded button in a colour, darker when pressed, with a caption.
void flatButton(cairo_t* cr, double w, double h, Rgb colour, bool pressed, const std::string& caption) {
  // Pressing scales every channel by 0.75; the gradient runs from that colour plus 0.15 (capped at
  // 1) at the top to the plain colour at the bottom, so the Facebook red channel goes 0.38 to 0.23
  // unpressed and about 0.32 to 0.17 pressed.
  const double k = pressed ? 0.75 : 1.0;
  roundRect(cr, 1, 1, w - 2, h - 2, std::min(8.0, h / 3));
  cairo_pattern_t* grad = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(grad, 0, std::min(1.0, colour.r * k + 0.15), std::min(1.0, colour.g * k + 0.15),
                                   std::min(1.0, colour.b * k + 0.15));
  cairo_pattern_add_color_stop_rgb(grad, 1, colour.r * k, colour.g * k, colour.b * k);
  cairo_set_source(cr, grad);
  // The path is kept so the same outline can be stroked in translucent black.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(grad);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Captionless buttons end with the outline; the font size is measured only when there is text.
  if (caption.empty()) return;
  // The largest size up to 14 points at which the caption fits the button with a margin.
  double size = std::min(h * 0.45, 14.0);
  cairo_set_font_face(cr, cairoFace(plainFont()));
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, caption.c_str(), &ext);
  // Text width grows with font size, so scaling the size by the ratio fits the caption into w
  // minus 16 points: at 14 points a caption measuring 160 on a 150-wide button drops to 14 * 134 /
  // 160, about 11.7.
  if (ext.width > w - 16) size *= (w - 16) / ext.width;
  text(cr, plainFont(), size, caption, w / 2, h / 2, kWhite);
}

// Fills the whole surface with a radial gradient centred on a size-wide square: opaque inner
// colour at the centre, the outer colour at 0.6 alpha at 45% of the radius, fully transparent at
// the edge and, since gradients pad past their last stop, in the corners.
void softDot(cairo_t* cr, double size, Rgb inner, Rgb outer) {
  cairo_pattern_t* grad = cairo_pattern_create_radial(size / 2, size / 2, 0, size / 2, size / 2, size / 2);
  cairo_pattern_add_color_stop_rgba(grad, 0, inner.r, inner.g, inner.b, 1);
  cairo_pattern_add_color_stop_rgba(grad, 0.45, outer.r, outer.g, outer.b, 0.6);
  cairo_pattern_add_color_stop_rgba(grad, 1, outer.r, outer.g, outer.b, 0);
  cairo_set_source(cr, grad);
  cairo_paint(cr);
  cairo_pattern_destroy(grad);
}

// Chooses the drawing from the entry's subject, which buildFrames has already stripped of looks
// such as "_on" or "_down" and stored in the action.
void paintUnthemed(cairo_t* cr, const FrameEntry& e) {
  Rng rng(e.name);
  const double w = e.width, h = e.height;
  const std::string& s = e.subject;
  if (s == "gui_black_particle") {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  } else if (s == "editor_selection") {
    // Fixed coordinates fit the 20 by 20 point editor frames of the catalogue.
    cairo_rectangle(cr, 1, 1, 18, 18);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, 3, 3, 14, 14);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
  } else if (s == "editor_delete") {
    circle(cr, rng, 10, 10, 8.5, 8.5, kRed, 1, 1, kInk);
    line(cr, rng, 6.5, 6.5, 13.5, 13.5, 2, kWhite);
    line(cr, rng, 13.5, 6.5, 6.5, 13.5, 2, kWhite);
  } else if (s == "editor_rotate") {
    circle(cr, rng, 10, 10, 8.5, 8.5, kBlue, 1, 1, kInk);
    cairo_new_path(cr);
    cairo_arc(cr, 10, 10, 4.8, 0.2, 1.6 * kPi);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    polygon(cr, rng, {{13.5, 3.5}, {16.5, 8.5}, {11, 8}}, kWhite, 1, 0);
  } else if (s == "editor_color") {
    circle(cr, rng, 10, 10, 8.5, 8.5, kPaper, 1, 1, kInk);
    circle(cr, rng, 7, 7.5, 2.6, 2.6, kRed, 1, 0);
    circle(cr, rng, 13, 7.5, 2.6, 2.6, kGreen, 1, 0);
    circle(cr, rng, 10, 13, 2.6, 2.6, kBlue, 1, 0);
  } else if (s.rfind("FB_", 0) == 0) {
    const bool down = e.action == "down";
    flatButton(cr, w, h, kFacebook, down, e.name.rfind("FB_login", 0) == 0 ? "Connect with Facebook" : "Log out of Facebook");
  } else if (s == "pelloru2_back") {
    circle(cr, rng, w / 2, h / 2, w / 2 - 2, h / 2 - 2, e.action == "on" ? kYellow : kPaper, 1, 2, kInk);
    polygon(cr, rng, {{w * 0.62, h * 0.28}, {w * 0.32, h * 0.5}, {w * 0.62, h * 0.72}}, kInk, 1, 0);
  } else if (s == "pelloru2_button") {
    flatButton(cr, w, h, kGreen, false, "Get it now!");
  }
}

// Chooses the drawing from the loose image's kind; w and h are its size in points.
void paintLoose(cairo_t* cr, const LooseImage& li, double w, double h) {
  Rng rng(li.file);
  const std::string& k = li.kind;
  if (k == "loading") {
    cairo_set_source_rgba(cr, 0.05, 0.06, 0.12, 0.82);
    cairo_paint(cr);
    text(cr, handFont(), 26, "Loading...", w / 2, h / 2 + 52, kWhite);
  } else if (k == "info_window") {
    roundRect(cr, 2, 2, w - 4, h - 4, 12);
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(grad, 0, 0.32, 0.36, 0.5);
    cairo_pattern_add_color_stop_rgb(grad, 1, 0.12, 0.14, 0.22);
    cairo_set_source(cr, grad);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(grad);
    cairo_set_source_rgb(cr, 1, 0.8, 0.2);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A round badge on the right for the points.
    // The game puts the points label at x 376.8 of the screen, the box being centred at 240.
    circle(cr, rng, 376.8 - (240 - w / 2), h / 2, 17, 17, {1, 0.85, 0.3}, 1, 1.5, {0.5, 0.35, 0});
    polygon(cr, rng, starPoints(24, h / 2, 14, 6, 0), kYellow, 1, 1, {0.5, 0.35, 0});
  } else if (k == "launch") {
    // Portrait picture holding the landscape title turned a quarter.
    cairo_translate(cr, w, 0);
    cairo_rotate(cr, kPi / 2);
    Rng paper("launch");
    setColor(cr, kPaper);
    cairo_paint(cr);
    cairo_set_line_width(cr, 0.5);
    setColor(cr, {0.55, 0.7, 0.9}, 0.5);
    // Ruled lines every 20 points run across the full landscape width h.
    for (double y = 20; y < w; y += 20) {
      cairo_move_to(cr, 0, y);
      cairo_line_to(cr, h, y);
    }
    cairo_stroke(cr);
    text(cr, handFont(), 64, "Quorbit", h / 2, w / 2 - 14, kInk);
    line(cr, paper, h / 2 - 120, w / 2 + 30, h / 2 + 120, w / 2 + 28, 2.5, kRed);
    cairo_save(cr);
    cairo_translate(cr, h / 2 + 130, w / 2 - 60);
    cairo_scale(cr, 2, 2);
    drawDoodleBlock(cr, paper, "player", "victory", 4, 23);
    cairo_restore(cr);
  } else if (k == "fps") {
    // Glyph i sits at x 8 + 16 i, so the last one, '9' (i 11), is at 184 of the 256-point strip.
    const std::string chars = "./0123456789";
    for (std::size_t i = 0; i < chars.size(); ++i)
      text(cr, plainFont(), 20, std::string(1, chars[i]), 8 + 16.0 * static_cast<double>(i), 12, kWhite);
  } else if (k == "fire") {
    softDot(cr, w, kWhite, {1, 1, 1});
  } else if (k == "flame") {
    softDot(cr, w, {1, 1, 0.8}, {1, 0.5, 0.1});
  } else if (k == "glow") {
    softDot(cr, w, kWhite, {0.85, 1, 0.85});
  } else if (k == "confetti") {
    polygon(cr, rng, starPoints(w / 2, h / 2, w * 0.45, w * 0.2, 0), kWhite, 1, 0);
  } else if (k == "particle_star") {
    // Antialiasing is off so the cells keep hard edges; at 32 points each of the 8 by 8 cells is 4
    // points square.
    if (li.theme == Theme::Factory) {
      cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
      const int grid = 8;
      const double cell = w / grid;
      const char* rows[grid] = {"...##...", "...##...", "########", ".######.", "..####..", ".##..##.", ".#....#.", "........"};
      for (int y = 0; y < grid; ++y)
        for (int x = 0; x < grid; ++x)
          if (rows[y][x] == '#') cairo_rectangle(cr, x * cell, y * cell, cell, cell);
      cairo_set_source_rgb(cr, 1, 0.85, 0.45);
      cairo_fill(cr);
    } else {
      polygon(cr, rng, starPoints(w / 2, h / 2 + 1, w * 0.46, w * 0.2, 0), kYellow, 1, 1.2, {0.6, 0.4, 0});
    }
  } else if (k == "promo_bg") {
    cairo_pattern_t* grad = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(grad, 0, 0.2, 0.3, 0.55);
    cairo_pattern_add_color_stop_rgb(grad, 1, 0.05, 0.08, 0.2);
    cairo_set_source(cr, grad);
    cairo_paint(cr);
    cairo_pattern_destroy(grad);
    // Positions and opacities of the 40 dots come from rng.
    for (int i = 0; i < 40; ++i) circle(cr, rng, rng.range(0, w), rng.range(0, h), 1, 1, kWhite, rng.range(0.3, 0.9), 0);
    text(cr, handFont(), 40, "More puzzles!", w / 2, 70, kYellow);
    text(cr, handFont(), 20, "Another game from the same makers", w / 2, 120, kWhite);
  } else if (k == "news_frame") {
    roundRect(cr, 4, 4, w - 8, h - 8, 14);
    cairo_set_source_rgba(cr, 0.08, 0.09, 0.14, 0.92);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 0.8, 0.2);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  } else if (k == "news_hide") {
    flatButton(cr, w, h, {0.45, 0.45, 0.5}, false, "Hide");
  } else if (k == "news_free") {
    flatButton(cr, w, h, kGreen, false, "Get it FREE");
  } else if (k == "news_download") {
    flatButton(cr, w, h, kBlue, false, "Download");
  } else if (k == "tab_top" || k == "tab_bottom") {
    const bool top = k == "tab_top";
    // The rectangle runs 12 points past the top (tab_top) or 10 past the bottom (tab_bottom), so
    // only the rounded corners at the other end fall on the picture.
    roundRect(cr, 2, top ? -12 : 2, w - 4, h + 10, 10);
    cairo_set_source_rgba(cr, 0.08, 0.09, 0.14, 0.9);
    cairo_fill(cr);
    const double y = h / 2;
    // The arrow's tip points down on the top tab and up on the bottom tab.
    polygon(cr, rng, top ? Points{{w / 2 - 9, y - 4}, {w / 2 + 9, y - 4}, {w / 2, y + 6}}
                         : Points{{w / 2 - 9, y + 4}, {w / 2 + 9, y + 4}, {w / 2, y - 6}},
            kYellow, 1, 0);
  } else if (k == "twitter_bg") {
    roundRect(cr, 2, 2, w - 4, h - 4, 16);
    cairo_set_source_rgb(cr, 0.93, 0.97, 1);
    cairo_fill_preserve(cr);
    setColor(cr, kTwitter);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  } else if (k == "twitter_cancel" || k == "twitter_cancel_on") {
    flatButton(cr, w, h, {0.55, 0.55, 0.6}, k == "twitter_cancel_on", "Cancel");
  } else if (k == "twitter_submit" || k == "twitter_submit_on") {
    flatButton(cr, w, h, kTwitter, k == "twitter_submit_on", "Submit");
  } else if (k == "twitter_infotext") {
    text(cr, plainFont(), 13, "Sign in to tweet your score", w / 2, h / 2, {0.15, 0.2, 0.3});
  } else if (k == "twitter_invalid") {
    text(cr, plainFont(), 12, "Invalid user name or password", w / 2, h / 2, {0.8, 0.1, 0.1});
  } else if (k == "twitter_username") {
    text(cr, plainFont(), 12, "User name", w / 2, h / 2, {0.15, 0.2, 0.3});
  } else if (k == "twitter_pass") {
    text(cr, plainFont(), 12, "Password", w / 2, h / 2, {0.15, 0.2, 0.3});
  } else if (k == "twitter_remember") {
    text(cr, plainFont(), 12, "Remember me", w / 2, h / 2, {0.15, 0.2, 0.3});
  } else if (k == "twitter_toggle_no" || k == "twitter_toggle_yes") {
    const bool yes = k == "twitter_toggle_yes";
    // A radius of h / 2 - 1 makes a pill; the knob moves to the right end when the toggle is on.
    roundRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    setColor(cr, yes ? kGreen : Rgb{0.75, 0.75, 0.78});
    cairo_fill(cr);
    circle(cr, rng, yes ? w - h / 2 : h / 2, h / 2, h / 2 - 3, h / 2 - 3, kWhite, 1, 0);
  } else if (k == "twitter_clear") {
    cairo_arc(cr, w / 2, h / 2, w / 2 - 1, 0, 2 * kPi);
    cairo_set_source_rgb(cr, 0.7, 0.71, 0.74);
    cairo_fill(cr);
    // Each arm of the cross reaches 20% of the width from the centre in both directions.
    const double arm = w * 0.2;
    cairo_move_to(cr, w / 2 - arm, h / 2 - arm);
    cairo_line_to(cr, w / 2 + arm, h / 2 + arm);
    cairo_move_to(cr, w / 2 + arm, h / 2 - arm);
    cairo_line_to(cr, w / 2 - arm, h / 2 + arm);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  } else if (k == "twitter_textfield") {
    roundRect(cr, 1, 1, w - 2, h - 2, 6);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.6, 0.65, 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

}  // namespace

// Factory frames bypass drawVector and are drawn by the pixel painter at the given scale.
Image paintFrame(const FrameEntry& frame, int scale) {
  if (frame.theme == Theme::Factory) return paintPixelFrame(frame, scale);
  return drawVector(frame.width, frame.height, scale, [&](cairo_t* cr) {
    if (frame.theme == Theme::Doodle)
      paintDoodleFrame(cr, frame, scale);
    else
      paintUnthemed(cr, frame);
  });
}

// The loose image's width and height are in points; drawVector multiplies them by the scale.
Image paintLooseImage(const LooseImage& image, int scale) {
  return drawVector(image.width, image.height, scale, [&](cairo_t* cr) { paintLoose(cr, image, image.width, image.height); });
}

}  // namespace assetgen
