/*
 * Draws every doodle-theme frame with cairo: paintDoodleFrame reads the frame's subject string to
 * choose a drawing and its action string as the look, such as "on", "dis", "locked" or
 * "completed". Animated block frames go to drawDoodleBlock, and the other subjects go to the local
 * helpers, which build cards, ruled or squared paper, icons and tutorial scenes from the ink
 * primitives. One Rng, seeded from the frame's name, is passed by reference through every helper.
 * The helpers save and restore the cairo state around each transform, clip or group, so later
 * drawing in the same frame starts untouched.
 */
#include "tools/assetgen/DoodlePainter.h"

#include "tools/assetgen/FontFiles.h"
#include "tools/assetgen/Ink.h"
#include "tools/assetgen/Tutorial.h"

#include <cmath>

namespace assetgen {

namespace {

using namespace ink;
constexpr double kPi = 3.14159265358979;
// Yellow highlighter used for pressed ("on") buttons and for the band behind the logo.
const Rgb kHighlight{1.0, 0.93, 0.45};
// Pale blue of the paper rulings, the tutorial grid and the bar hatching.
const Rgb kGridBlue{0.55, 0.7, 0.9};

// A paper card with a hand-drawn border and a soft pencil shadow.
void card(cairo_t* cr, Rng& rng, double x, double y, double w, double h, Rgb fill, double border, double inkAlpha = 1) {
  // Draws in three layers: a dark shadow at alpha 0.18 offset by (1.5, 1.8), then the fill, then
  // the border; each is shrunk by that offset so the shadow's far edges land exactly on x + w and
  // y + h.
  polygon(cr, rng, rectPoints(x + 1.5, y + 1.8, w - 1.5, h - 1.8), kInk, 0.18, 0);
  polygon(cr, rng, rectPoints(x, y, w - 1.5, h - 1.8), fill, 1, 0);
  cairo_save(cr);
  // The border is drawn into a group and painted with one alpha, so inkAlpha fades the outline
  // evenly even where the wobbly strokes overlap.
  cairo_push_group(cr);
  polygon(cr, rng, rectPoints(x, y, w - 1.5, h - 1.8), fill, 0, border);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, inkAlpha);
  cairo_restore(cr);
}

// Paints paper colour over the whole surface, scatters fibres at one per 900 square points (480 x
// 320 gives 170), and then strokes all rulings as one path; vertical rulings are added only when
// squared.
void paperGrid(cairo_t* cr, Rng& rng, double w, double h, double step, bool squared) {
  setColor(cr, kPaper);
  cairo_paint(cr);
  // Faint fibres in the paper.
  for (int i = 0; i < static_cast<int>(w * h / 900); ++i) {
    const double x = rng.range(0, w), y = rng.range(0, h);
    line(cr, rng, x, y, x + rng.range(-4, 4), y + rng.range(-2, 2), 0.3, {0.8, 0.75, 0.6}, 0.25);
  }
  cairo_set_line_width(cr, 0.5);
  setColor(cr, kGridBlue, 0.55);
  // Rulings start one step in, so none lies on the top edge; h = 320 with step 20 gives lines at y
  // = 20..300.
  for (double y = step; y < h; y += step) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  if (squared)
    for (double x = step; x < w; x += step) {
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x, h);
    }
  cairo_stroke(cr);
}

void drawStarIcon(cairo_t* cr, Rng& rng, double cx, double cy, double r, bool on) {
  // The inner radius is 0.43 of r and the border is a tenth of r; the off look is paper at 0.6
  // alpha with a grey outline instead of ink.
  polygon(cr, rng, starPoints(cx, cy, r, r * 0.43, 0), on ? kYellow : kPaper, on ? 1 : 0.6, r * 0.1,
          on ? kInk : kGrey);
}

void drawTrophy(cairo_t* cr, Rng& rng, double w, bool on) {
  const Rgb fill = on ? kYellow : kPaper;
  const Rgb stroke = on ? kInk : kGrey;
  // The trophy is laid out in a 28-unit box and scaled to the frame width, so w = 56 gives s = 2.
  const double s = w / 28;
  cairo_save(cr);
  cairo_scale(cr, s, s);
  polygon(cr, rng, {{7, 4}, {21, 4}, {20, 12}, {14, 17}, {8, 12}}, fill, on ? 1 : 0.6, 1.2, stroke);
  // Clears the current path so the first handle arc does not get a line drawn from a leftover
  // current point.
  cairo_new_path(cr);
  cairo_arc(cr, 7, 8, 3.5, kPi / 2, 3 * kPi / 2);
  cairo_arc(cr, 21, 8, 3.5, -kPi / 2, kPi / 2);
  setColor(cr, stroke);
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  line(cr, rng, 14, 17, 14, 21, 1.5, stroke);
  polygon(cr, rng, rectPoints(9, 21, 10, 3.5), fill, on ? 1 : 0.6, 1.1, stroke);
  cairo_restore(cr);
}

void drawArrowHead(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, double size, Rgb c) {
  // Two strokes of length size run back from the tip at ±0.5 radians from the last segment's
  // direction.
  const double a = std::atan2(y1 - y0, x1 - x0);
  line(cr, rng, x1, y1, x1 - size * std::cos(a - 0.5), y1 - size * std::sin(a - 0.5), 1.2, c);
  line(cr, rng, x1, y1, x1 - size * std::cos(a + 0.5), y1 - size * std::sin(a + 0.5), 1.2, c);
}

// Draws one tutorial page: a card with a half-cell grid clipped 2 points inside its border, then
// the page's arrows, then its blocks placed by row and column.
void drawTutorial(cairo_t* cr, Rng& rng, int page) {
  const double w = kTutorialWidth, h = kTutorialHeight;
  card(cr, rng, 0, 0, w, h, kPaper, 1.2);
  cairo_save(cr);
  cairo_rectangle(cr, 2, 2, w - 5, h - 5);
  cairo_clip(cr);
  cairo_set_line_width(cr, 0.4);
  setColor(cr, kGridBlue, 0.5);
  for (double y = kTutorialTop; y < h - 2; y += kTutorialCell / 2) {
    cairo_move_to(cr, 2, y);
    cairo_line_to(cr, w - 3, y);
  }
  for (double x = kTutorialLeft; x < w - 2; x += kTutorialCell / 2) {
    cairo_move_to(cr, x, 2);
    cairo_line_to(cr, x, h - 3);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  const TutorialScene scene = tutorialScene(page);
  const double dashes[] = {3, 2};
  for (const TutorialArrow& a : scene.arrows) {
    // Copies the arrow's path into Points, which is what wobblyPath takes.
    Points pts(a.path.begin(), a.path.end());
    cairo_new_path(cr);
    wobblyPath(cr, rng, pts, false, 0.4);
    // The dash is set only for this stroke and cleared right after it, so the heads, crosses and
    // blocks drawn later stay solid.
    cairo_set_dash(cr, dashes, 2, 0);
    setColor(cr, a.link ? kPurple : kRed, a.link ? 0.6 : 1);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Link arrows are faint purple guides and get no head.
    if (a.link) continue;
    // The head direction comes from the last segment, so a head-bearing arrow needs at least two
    // points in its path.
    const auto& p1 = pts[pts.size() - 2];
    const auto& p2 = pts.back();
    if (a.blocked) {
      // A blocked move ends in an 8 x 8 red cross instead of a head.
      line(cr, rng, p2.first - 4, p2.second - 4, p2.first + 4, p2.second + 4, 1.8, kRed);
      line(cr, rng, p2.first + 4, p2.second - 4, p2.first - 4, p2.second + 4, 1.8, kRed);
    } else {
      drawArrowHead(cr, rng, p1.first, p1.second, p2.first, p2.second, 5, kRed);
    }
  }
  // drawDoodleBlock draws in a 20-point box, so this zoom makes that box one tutorial cell wide; a
  // 40-point cell would give 2.
  const double zoom = kTutorialCell / 20;
  for (const TutorialBlock& b : scene.blocks) {
    cairo_save(cr);
    cairo_translate(cr, kTutorialLeft + b.col * kTutorialCell, kTutorialTop + b.row * kTutorialCell);
    cairo_scale(cr, zoom, zoom);
    drawDoodleBlock(cr, rng, b.subject, b.action, b.index, 5);
    cairo_restore(cr);
  }
}

void drawSwitch(cairo_t* cr, Rng& rng, const std::string& look) {
  const bool on = look == "on";
  const bool dis = look == "dis";
  const Rgb fill = dis ? Rgb{0.85, 0.85, 0.85} : on ? Rgb{0.62, 0.88, 0.55} : Rgb{1.0, 0.72, 0.66};
  Points pill;
  // Two 13-point half circles of radius 11 centred at (14, 14) and (41, 14): the left one runs
  // from the bottom round the left side, the right one from the top round the right side, so the
  // polygon closes into a pill from x = 3 to 52.
  for (int i = 0; i <= 12; ++i) {
    const double a = kPi / 2 + kPi * i / 12;
    pill.emplace_back(14 + 11 * std::cos(a), 14 + 11 * std::sin(a));
  }
  for (int i = 0; i <= 12; ++i) {
    const double a = -kPi / 2 + kPi * i / 12;
    pill.emplace_back(41 + 11 * std::cos(a), 14 + 11 * std::sin(a));
  }
  polygon(cr, rng, pill, fill, 1, 1.2, dis ? kGrey : kInk);
  // The knob sits over the right end when on and the left end otherwise; on adds a green tick, off
  // a red cross, and the disabled look has no mark.
  const double kx = on ? 41 : 14;
  circle(cr, rng, kx, 14, 8.5, 8.5, {1, 1, 1}, 1, 1.1, dis ? kGrey : kInk);
  if (on) {
    line(cr, rng, 37.5, 14, 40.3, 17, 1.4, kGreen);
    line(cr, rng, 40.3, 17, 45, 10.5, 1.4, kGreen);
  } else if (!dis) {
    line(cr, rng, 11, 11, 17, 17, 1.4, kRed);
    line(cr, rng, 17, 11, 11, 17, 1.4, kRed);
  }
}

void drawPack(cairo_t* cr, Rng& rng, const std::string& look) {
  const bool locked = look == "locked";
  // Locked packs are grey, completed ones green and any other look blue.
  const Rgb cover = locked ? Rgb{0.82, 0.82, 0.82} : look == "completed" ? Rgb{0.7, 0.9, 0.6} : Rgb{0.62, 0.78, 1.0};
  card(cr, rng, 8, 4, 64, 44, cover, 1.2);
  // Five binding holes down the left edge, 8 points apart.
  for (int r = 0; r < 5; ++r) circle(cr, rng, 12, 10 + r * 8, 1.4, 1.4, kPaper, 1, 0.6);
  polygon(cr, rng, rectPoints(22, 12, 40, 12), kPaper, 1, 0.8);
  if (locked) {
    cairo_new_path(cr);
    // Angles π to 2π give the upper half circle in cairo's y-down space: the shackle of a padlock
    // whose yellow body is drawn below.
    cairo_arc(cr, 42, 30, 4, kPi, 2 * kPi);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    polygon(cr, rng, rectPoints(36, 30, 12, 10), kYellow, 1, 1);
  } else if (look == "completed") {
    line(cr, rng, 34, 33, 40, 40, 2.2, kGreen);
    line(cr, rng, 40, 40, 52, 25, 2.2, kGreen);
  } else {
    drawStarIcon(cr, rng, 42, 34, 7, true);
  }
}

void drawIconCard(cairo_t* cr, Rng& rng, const FrameEntry& e) {
  const double w = e.width, h = e.height;
  card(cr, rng, 0.5, 0.5, w - 0.5, h - 0.5, kPaper, 1.1);
  // Icons are centred 0.6 above the middle of the frame; the skip glyph uses fixed x from 9 to 25
  // rather than the frame width.
  const double cy = h / 2 - 0.6;
  if (e.subject == "hud_pause") {
    polygon(cr, rng, rectPoints(w / 2 - 5, cy - 5.5, 3.5, 11), kInk, 1, 0);
    polygon(cr, rng, rectPoints(w / 2 + 1.5, cy - 5.5, 3.5, 11), kInk, 1, 0);
  } else if (e.subject == "hud_skip") {
    polygon(cr, rng, {{9, cy - 5.5}, {16, cy}, {9, cy + 5.5}}, kBlue, 1, 0.9);
    polygon(cr, rng, {{16, cy - 5.5}, {23, cy}, {16, cy + 5.5}}, kBlue, 1, 0.9);
    line(cr, rng, 25, cy - 5.5, 25, cy + 5.5, 1.5, kInk);
  } else if (e.subject == "hud_restart") {
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, cy, 5.5, 0.3, 1.8 * kPi);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // End point of the restart arc at angle 1.8π, where its arrowhead goes.
    const double ax = w / 2 + 5.5 * std::cos(1.8 * kPi), ay = cy + 5.5 * std::sin(1.8 * kPi);
    polygon(cr, rng, {{ax - 3, ay - 2}, {ax + 3, ay - 2.5}, {ax + 0.5, ay + 3}}, kInk, 1, 0);
  }
}

}  // namespace

void paintDoodleFrame(cairo_t* cr, const FrameEntry& e, int scale) {
  Rng rng(e.name);
  const std::string& s = e.subject;
  const std::string& look = e.action;
  const double w = e.width, h = e.height;
  if (e.sheet == SheetId::Anim) {
    // Animation sheets hand the look and frame index to the block painter, together with the frame
    // count for this scale.
    drawDoodleBlock(cr, rng, s, look, e.index, e.count(scale));
  } else if (s == "game_background" || s == "background_mini") {
    // Squared paper whose squares are the board's cells.
    if (s == "background_mini") cairo_scale(cr, 0.25, 0.25);
    paperGrid(cr, rng, 480, 320, 20, true);
  } else if (s == "menu_background") {
    paperGrid(cr, rng, w, h, 20, false);
    // A red margin line at x = 44 and five punched holes 60 points apart, starting at y = 40, make
    // it a ruled notebook page.
    line(cr, rng, 44, 0, 44, h, 0.9, kRed, 0.6);
    for (int k = 0; k < 5; ++k) circle(cr, rng, 20, 40 + k * 60, 6, 6, {0.9, 0.88, 0.82}, 1, 0.6, kGrey);
    cairo_save(cr);
    cairo_translate(cr, 66, 212);
    cairo_scale(cr, 2.4, 2.4);
    cairo_rotate(cr, -0.15);
    // Frame 6 of 23 of the player's victory animation, enlarged 2.4 times and tilted.
    drawDoodleBlock(cr, rng, "player", "victory", 6, 23);
    cairo_restore(cr);
    // Faint margin sketches of the game's pieces, joined by a dotted path, left of the buttons.
    const struct {
      const char* subject;
      const char* action;
      double x, y, size, turn;
    } sketches[] = {{"star", "", 150, 70, 2.2, 0.2},  {"key", "", 70, 120, 2.0, -0.4}, {"exit", "", 230, 170, 2.2, 0.1},
                    {"teleport", "", 120, 200, 1.8, 0}, {"wall", "", 260, 90, 1.6, 0.15}};
    const double dashes[] = {2, 3};
    cairo_new_path(cr);
    wobblyPath(cr, rng, {{92, 222}, {92, 140}, {172, 92}, {262, 110}, {252, 192}}, false, 1.5);
    cairo_set_dash(cr, dashes, 2, 0);
    setColor(cr, kInk, 0.3);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (const auto& k : sketches) {
      cairo_save(cr);
      cairo_translate(cr, k.x, k.y);
      cairo_rotate(cr, k.turn);
      cairo_scale(cr, k.size, k.size);
      // After the move to (x, y), the turn and the scale, this shift centres the 20-point block
      // box on the origin, so each sketch rotates about its own middle.
      cairo_translate(cr, -10, -10);
      // Each sketch is drawn into a group and painted at 0.45 alpha as a whole.
      cairo_push_group(cr);
      drawDoodleBlock(cr, rng, k.subject, k.action, 0, 3);
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, 0.45);
      cairo_restore(cr);
    }
  } else if (s == "menu_button" || s == "menu_back" || s == "pelloru2_button") {
    const bool dis = look == "dis";
    Rgb fill = look == "on" ? kHighlight : dis ? Rgb{0.9, 0.9, 0.9} : kPaper;
    // The cross-promotion button's resting fill is light blue instead of paper.
    if (s == "pelloru2_button" && look == "off") fill = {0.85, 0.92, 1.0};
    // A disabled button fades only its border to 0.35; its grey fill is already set above.
    card(cr, rng, 1, 1, w - 1, h - 1, fill, 1.6, dis ? 0.35 : 1);
    if (look == "on") hatch(cr, rng, 4, 4, w - 9, h - 9, -0.6, 3.5, 0.5, kOrange, 0.35);
    // The cross-promotion button carries its own caption.
    if (s == "pelloru2_button") text(cr, handFont(), 17, "More Games", w / 2 - 0.5, h / 2 - 0.5, dis ? kGrey : kBlue);
  } else if (s == "menu_bottomBar" || s == "topbar") {
    setColor(cr, kPaper);
    cairo_paint(cr);
    hatch(cr, rng, 0, 0, w, h, 0.35, 6, 0.4, kGridBlue, 0.45);
    // The ink rule goes on the edge that faces the play area: the bottom edge of the top bar and
    // the top edge of the bottom bar.
    const double y = s == "topbar" ? h - 1.2 : 1.2;
    line(cr, rng, 0, y, w, y, 1.4, kInk);
  } else if (s == "menu_logo") {
    // A highlighter band behind the title, a red underline below it and a star at the right end.
    polygon(cr, rng, rectPoints(28, 34, 204, 12), kHighlight, 0.9, 0);
    text(cr, handFont(), 42, "Quorbit", 130, 26, kInk);
    line(cr, rng, 40, 50, 220, 48, 1.6, kRed);
    polygon(cr, rng, starPoints(236, 12, 8, 3.5, 0.2), kYellow, 1, 1);
  } else if (s == "menu_pack") {
    drawPack(cr, rng, look);
  } else if (s == "menu_black_line") {
    line(cr, rng, 1, h / 2, w - 1, h / 2, 1.2, kInk);
  } else if (s == "line") {
    // The rule lies along the bottom of its frame, clear of the title it underlines.
    line(cr, rng, 1, h - 1.5, w - 1, h - 1.5, 1.2, kInk);
  } else if (s == "menu_dot") {
    circle(cr, rng, 8, 8, 5, 5, look == "normal" ? kBlue : kGrey, 1, 1, look == "normal" ? kInk : kGrey);
  } else if (s == "cell") {
    // Transparent: only a touch area.
  } else if (s == "menu_star" || s == "hud_star") {
    // The star fills its frame, with a radius of half the width less 1 point.
    drawStarIcon(cr, rng, w / 2, h / 2 + 0.5, w / 2 - 1, look == "on");
  } else if (s == "menu_award") {
    drawTrophy(cr, rng, w, look == "on");
  } else if (s == "hud_pause" || s == "hud_skip" || s == "hud_restart") {
    drawIconCard(cr, rng, e);
  } else if (s == "container_pause" || s == "container_win") {
    card(cr, rng, 2, 2, w - 3, h - 3, kPaper, 1.8);
    cairo_set_line_width(cr, 0.5);
    setColor(cr, kGridBlue, 0.45);
    // Rulings every 18 points from y = 26, stopping 10 points above the bottom.
    for (double y = 26; y < h - 10; y += 18) {
      cairo_move_to(cr, 8, y);
      cairo_line_to(cr, w - 10, y);
    }
    cairo_stroke(cr);
    // Sticky tape across the two top corners, small enough to stay clear of a long title.
    cairo_save(cr);
    // Each strip of tape is centred near a top corner and turned ±0.75 radians so it lies across
    // that corner.
    cairo_translate(cr, 9, 7);
    cairo_rotate(cr, -0.75);
    polygon(cr, rng, rectPoints(-11, -4, 22, 8), {0.95, 0.92, 0.7}, 0.85, 0.4, kGrey);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, w - 10, 7);
    cairo_rotate(cr, 0.75);
    polygon(cr, rng, rectPoints(-11, -4, 22, 8), {0.95, 0.92, 0.7}, 0.85, 0.4, kGrey);
    cairo_restore(cr);
  } else if (s == "switch") {
    drawSwitch(cr, rng, look);
  } else if (s == "slider_background") {
    polygon(cr, rng, rectPoints(2, 4, w - 4, h - 8), {0.88, 0.9, 0.96}, 1, 1.1);
    hatch(cr, rng, 3, 5, w - 6, h - 10, 0.8, 3, 0.4, kBlue, 0.5);
  } else if (s == "slider_handle") {
    // A pentagon pointing down, with three grip lines.
    polygon(cr, rng, {{4, 2}, {18, 2}, {18, 17}, {11, 24}, {4, 17}}, kYellow, 1, 1.1);
    line(cr, rng, 7, 6, 7, 15, 0.6, kInk, 0.6);
    line(cr, rng, 11, 6, 11, 17, 0.6, kInk, 0.6);
    line(cr, rng, 15, 6, 15, 15, 0.6, kInk, 0.6);
  } else if (s == "tutorial") {
    // For tutorial frames the frame index is the page number.
    drawTutorial(cr, rng, e.index);
  }
}

}  // namespace assetgen
