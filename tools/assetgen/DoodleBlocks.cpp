/*
 * Draws the Doodle theme's block frames into a 20×20-point box with the ink helpers: wobbly
 * circles, lines, polygons and hatching. drawDoodleBlock picks a painter from the subject string
 * and draws nothing for an unknown subject. Animated painters turn action, index and count into a
 * pose through Motion's progress, loopPhase, bump or playerPose. The same Rng is passed by
 * reference through every helper, so adding or reordering strokes can change the random values
 * that later strokes receive.
 */
#include "tools/assetgen/DoodlePainter.h"

#include "tools/assetgen/Ink.h"
#include "tools/assetgen/Motion.h"

#include <cmath>

namespace assetgen {

namespace {

using namespace ink;
constexpr double kPi = 3.14159265358979;

const Rgb kWallFill{0.83, 0.86, 0.93};
const Rgb kBody{1.0, 0.84, 0.42};
const Rgb kCheek{1.0, 0.55, 0.5};

// Draws both eyes, left (side −1) then right, spread either side of cx. The pose's eye state
// chooses the picture.
void drawEyes(cairo_t* cr, Rng& rng, const PlayerPose& p, double cx, double cy, double spread, double size) {
  for (int side = -1; side <= 1; side += 2) {
    const double ex = cx + side * spread;
    switch (p.eyes) {
      case Eyes::Open:
      case Eyes::Worried:
      case Eyes::Half: {
        circle(cr, rng, ex, cy, size * 0.85, size, {1, 1, 1}, 1, 0.55);
        const double px = ex + p.lookX * size * 0.3;
        // The pupil follows lookX and lookY; half-closed eyes drop it by a further 0.3 of the eye
        // size so it sits under the lid.
        const double py = cy + size * 0.1 + p.lookY * size * 0.35 + (p.eyes == Eyes::Half ? size * 0.3 : 0);
        circle(cr, rng, px, py, size * 0.5, size * 0.56, kInk, 1, 0);
        // A glint makes the eye shine.
        cairo_new_path(cr);
        cairo_arc(cr, px - size * 0.18, py - size * 0.22, size * 0.17, 0, 2 * kPi);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
        // The lid is a kBody-coloured rectangle painted over the upper eye, with a lid line drawn
        // on its lower edge.
        if (p.eyes == Eyes::Half) {
          cairo_new_path(cr);
          cairo_rectangle(cr, ex - size, cy - size * 1.2, size * 2, size * 1.1);
          setColor(cr, kBody);
          cairo_fill(cr);
          line(cr, rng, ex - size * 0.9, cy - size * 0.1, ex + size * 0.9, cy - size * 0.1, 0.6, kInk);
        }
        // The brows are mirrored so each one is higher at its inner end: the left runs from −1.3
        // up to −1.8 eye sizes, and the right runs back down.
        if (p.eyes == Eyes::Worried)
          line(cr, rng, ex - size * 0.8, cy - size * (side < 0 ? 1.3 : 1.8), ex + size * 0.8,
               cy - size * (side < 0 ? 1.8 : 1.3), 0.6, kInk);
        break;
      }
      case Eyes::Closed:
        line(cr, rng, ex - size * 0.8, cy + size * 0.2, ex + size * 0.8, cy + size * 0.2, 0.7, kInk);
        break;
      case Eyes::Happy:
        cairo_new_path(cr);
        // In cairo's downward y, angles from 1.1π to 1.9π are the upper part of the circle, giving
        // an upturned smiling-eye arc.
        cairo_arc(cr, ex, cy + size * 0.5, size * 0.8, kPi * 1.1, kPi * 1.9);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        break;
      case Eyes::Cross:
        line(cr, rng, ex - size * 0.7, cy - size * 0.7, ex + size * 0.7, cy + size * 0.7, 0.7, kInk);
        line(cr, rng, ex + size * 0.7, cy - size * 0.7, ex - size * 0.7, cy + size * 0.7, 0.7, kInk);
        break;
    }
  }
}

// Three tongues sit at −⅓, 0 and +⅓ of the width. Each rises 3 to 8 points with the phase and is
// offset by k·2.1 radians so they flicker out of step. A yellow core is drawn over each orange
// one.
void drawFlames(cairo_t* cr, Rng& rng, double cx, double top, double width, double phase, double alpha) {
  for (int k = 0; k < 3; ++k) {
    const double x = cx + (k - 1) * width * 0.33;
    const double h = 5.5 + 2.5 * std::sin(phase * 2 * kPi + k * 2.1);
    Points outer = {{x - 2.4, top + 1.5}, {x - 1.2, top - h * 0.5}, {x + 0.3 * std::sin(phase * 6 + k), top - h},
                    {x + 1.6, top - h * 0.45}, {x + 2.4, top + 1.5}};
    polygon(cr, rng, outer, kOrange, alpha, 0.5, kRed, 0.15);
    Points inner = {{x - 1.1, top + 1}, {x, top - h * 0.55}, {x + 1.1, top + 1}};
    polygon(cr, rng, inner, kYellow, alpha, 0, kYellow, 0.1);
  }
}

void drawPlayer(cairo_t* cr, Rng& rng, const std::string& action, int index, int count) {
  const PlayerPose p = playerPose(action, index, count);
  // The body is centred at (10, 11), a point below the box centre, moved by the pose's offset.
  const double cx = 10 + p.dx;
  const double cy = 11 + p.dy;
  if (p.speedLines) {
    // speedLines selects the trail direction: 1 → +x, 2 → −x, 3 → +y, 4 → −y. Three strokes start
    // 7.5 from the centre, spaced 3.5 apart across the direction.
    const double ox = p.speedLines == 1 ? 1 : p.speedLines == 2 ? -1 : 0;
    const double oy = p.speedLines == 3 ? 1 : p.speedLines == 4 ? -1 : 0;
    for (int k = -1; k <= 1; ++k) {
      const double px = cx + ox * 7.5 + oy * k * 3.5;
      const double py = cy + oy * 7.5 + ox * k * 3.5;
      line(cr, rng, px, py, px + ox * 3.5, py + oy * 3.5, 0.6, kInk, 0.7);
    }
  }
  if (p.burst > 0) {
    // Scribbled puff and flying bits.
    for (int k = 0; k < 7; ++k) {
      const double a = k * 2 * kPi / 7 + 0.3;
      // Seven puffs sit on a ring that widens from radius 3 to 9 as burst goes to 1. They shrink
      // to half size and fade to fully transparent at burst 1.
      const double r = 3 + p.burst * 6;
      circle(cr, rng, cx + r * std::cos(a), cy + r * std::sin(a), 1.2 * (1 - p.burst * 0.5), 1.2 * (1 - p.burst * 0.5),
             kGrey, 0.8 * (1 - p.burst), 0.4);
    }
  }
  const Rgb body = p.fire ? Rgb{1.0, 0.45, 0.25} : kBody;
  // Body, face and flames are collected in one group and painted with p.alpha. Fading the group as
  // a whole keeps overlapping parts from showing through each other.
  cairo_push_group(cr);
  circle(cr, rng, cx, cy, 7.3 * p.sx, 7.0 * p.sy, body, 1, 1.1);
  // A quick shading scribble on the lower right.
  cairo_save(cr);
  cairo_new_path(cr);
  // The clip circle sits just inside the body outline, so the shading hatch never crosses the
  // edge.
  cairo_arc(cr, cx, cy, 6.6 * std::min(p.sx, p.sy), 0, 2 * kPi);
  cairo_clip(cr);
  hatch(cr, rng, cx + 2.5 * p.sx, cy + 2.5 * p.sy, 6, 6, -0.8, 1.5, 0.35, {0.75, 0.45, 0.15}, 0.5);
  cairo_restore(cr);
  circle(cr, rng, cx - 3 * p.sx, cy - 4.2 * p.sy, 1.8 * p.sx, 1.0 * p.sy, {1, 1, 1}, 0.65, 0);
  circle(cr, rng, cx - 4.2 * p.sx, cy + 2.4 * p.sy, 1.3, 0.8, kCheek, 0.7, 0);
  circle(cr, rng, cx + 4.2 * p.sx, cy + 2.4 * p.sy, 1.3, 0.8, kCheek, 0.7, 0);
  drawEyes(cr, rng, p, cx + p.lookX * 1.0, cy - 1.5 * p.sy + p.lookY * 1.0, 2.6 * p.sx, 1.9);
  if (p.eyes == Eyes::Happy) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + 2.5, 2, 0.15 * kPi, 0.85 * kPi);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
  } else if (p.eyes == Eyes::Worried || p.eyes == Eyes::Cross) {
    circle(cr, rng, cx, cy + 3.3, 1.1, 0.8, kInk, 1, 0);
  }
  if (p.fire) drawFlames(cr, rng, cx, cy - 5.5, 12, p.flame, 0.95);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, p.alpha);
  // The sparkles are painted after the group, so p.alpha does not fade them. Three stars at fixed
  // spots each run a third of a cycle apart, rise 2 points and swell then shrink. One is skipped
  // while its size is 0.2 or less.
  if (p.sparkle >= 0) {
    for (int k = 0; k < 3; ++k) {
      const double ph = std::fmod(p.sparkle * 3 + k / 3.0, 1.0);
      const double sx = k == 0 ? 3 : k == 1 ? 17 : 15.5;
      const double sy = (k == 0 ? 4 : k == 1 ? 6 : 16) - ph * 2;
      const double s = 1.6 * std::sin(ph * kPi);
      if (s > 0.2) polygon(cr, rng, starPoints(sx, sy, s * 1.4, s * 0.5, 0), kYellow, 1, 0.35);
    }
  }
}

// Fill, diagonal hatch and brick courses every 5.5 points come first. The outline is drawn last,
// with zero fill alpha, so the edge sits over the hatching.
void drawWallBox(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, Rgb fill, double alpha) {
  Points box = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  polygon(cr, rng, box, fill, alpha, 0, kInk);
  hatch(cr, rng, x0 + 0.8, y0 + 0.8, x1 - x0 - 1.6, y1 - y0 - 1.6, kPi / 4, 2.6, 0.4, kInk, 0.55 * alpha);
  // Brick courses.
  for (double y = y0 + 5.5; y < y1 - 1; y += 5.5) line(cr, rng, x0 + 0.5, y, x1 - 0.5, y, 0.45, kInk, 0.6 * alpha);
  polygon(cr, rng, box, fill, 0, 1.2, kInk);
}

void drawWall(cairo_t* cr, Rng& rng, const std::string& action, int index, int count) {
  double x0 = 1.5, y0 = 1.5, x1 = 18.5, y1 = 18.5;
  if (action == "burned") {
    // Catches fire, chars, breaks up and sinks into a smoking heap of ash.
    const double t = progress(index, count);
    const Rgb charred{0.83 - 0.55 * t, 0.78 - 0.55 * t, 0.75 - 0.5 * t};
    const double top = 1.5 + t * 12;
    Points body = {{x0, y1}, {x0, top + 1.5}};
    for (int k = 1; k < 6; ++k) body.emplace_back(x0 + k * 17.0 / 6, top + (k % 2 ? 0 : 2.5 * t) + rng.range(0, 1.5 * t));
    body.emplace_back(x1, top + 1);
    body.emplace_back(x1, y1);
    polygon(cr, rng, body, charred, 1, 1.1);
    cairo_save(cr);
    cairo_new_path(cr);
    wobblyPath(cr, rng, body, true, 0.1);
    // Hatching and cracks are clipped to the wall's own outline, so they shrink with it. Cracks
    // appear after t 0.3, flames die out at t 0.9 and smoke rises after t 0.3.
    cairo_clip(cr);
    hatch(cr, rng, 0, 0, 20, 20, kPi / 4, 2.6 - t, 0.45, kInk, 0.5 + 0.4 * t);
    if (t > 0.3) {
      line(cr, rng, 6, top + 2, 9, 12, 0.6, kInk);
      line(cr, rng, 9, 12, 7.5, 17, 0.6, kInk);
      line(cr, rng, 14, top + 3, 12.5, 15, 0.6, kInk);
    }
    cairo_restore(cr);
    if (t < 0.9) drawFlames(cr, rng, 10, top + 1.5, 15 - 6 * t, t * 2.3 + 0.2, 1 - 0.5 * t);
    // Smoke rising once it burns down.
    for (int k = 0; k < 3 && t > 0.3; ++k)
      circle(cr, rng, 5 + k * 5, top - 3 - k * 1.5 - t * 2, 1.6 + t, 1.3 + t, kGrey, 0.35 * t, 0);
    return;
  }
  const int dir = directionOf(action);
  // Idle and unnamed actions give k = 0. Otherwise the struck face is pushed inward by up to 2.2
  // times the bump value: direction 1 moves the left edge right, 2 the right edge left, 3 the top
  // down and 4 the bottom up.
  const double k = action.empty() || action == "idle" ? 0 : bump(progress(index, count)) * 2.2;
  if (dir == 1) x0 += k;
  if (dir == 2) x1 -= k;
  if (dir == 3) y0 += k;
  if (dir == 4) y1 -= k;
  drawWallBox(cr, rng, x0, y0, x1, y1, kWallFill, 1);
  // Impact marks are drawn just outside the dented face, and only when the dent exceeds 0.3.
  if (k > 0.3) {
    // Impact marks on the struck face.
    for (int m = -1; m <= 1; ++m) {
      if (dir == 1) line(cr, rng, x0 - 0.5, 10 + m * 4, x0 - 0.5 - k, 10 + m * 5, 0.5, kInk);
      if (dir == 2) line(cr, rng, x1 + 0.5, 10 + m * 4, x1 + 0.5 + k, 10 + m * 5, 0.5, kInk);
      if (dir == 3) line(cr, rng, 10 + m * 4, y0 - 0.5, 10 + m * 5, y0 - 0.5 - k, 0.5, kInk);
      if (dir == 4) line(cr, rng, 10 + m * 4, y1 + 0.5, 10 + m * 5, y1 + 0.5 + k, 0.5, kInk);
    }
  }
}

void drawExit(cairo_t* cr, Rng& rng, int index, int count) {
  // pulse swings between −0.6 and 0.6 over the loop, slightly resizing both the ring and the
  // cross.
  const double pulse = 0.6 * std::sin(loopPhase(index, count) * 2 * kPi);
  // A pencil ring scribbled twice around the mark.
  for (int k = 0; k < 2; ++k)
    circle(cr, rng, 10, 10, 8.4 + pulse * 0.4 - k * 0.6, 8.2 + pulse * 0.4, kInk, 0, 0.5, kGrey);
  const double a = 4.4 - pulse * 0.5;
  const double b = 15.6 + pulse * 0.5;
  // The dark red strokes, offset by about half a point, go first as a shadow under the bright
  // cross. At pulse 0 the cross spans 4.4 to 15.6.
  line(cr, rng, a + 0.5, a + 0.6, b + 0.5, b + 0.6, 3.2, {0.55, 0.1, 0.1}, 0.5);
  line(cr, rng, b + 0.5, a + 0.6, a + 0.5, b + 0.6, 3.2, {0.55, 0.1, 0.1}, 0.5);
  line(cr, rng, a, a, b, b, 2.8, kRed);
  line(cr, rng, b, a, a, b, 2.8, kRed);
}

void drawSpike(cairo_t* cr, Rng& rng) {
  const Rgb steel{0.75, 0.77, 0.82};
  for (int k = 0; k < 3; ++k) {
    // Three teeth 5.7 wide fill x from 1.5 to 18.6. The middle tooth's tip is 1.5 lower than the
    // outer two.
    const double x = 1.5 + k * 5.7;
    Points tooth = {{x, 18}, {x + 2.85, 4 + (k % 2) * 1.5}, {x + 5.7, 18}};
    polygon(cr, rng, tooth, steel, 1, 1.0);
    line(cr, rng, x + 2.85, 6 + (k % 2) * 1.5, x + 4.3, 17, 0.4, kInk, 0.6);
  }
  line(cr, rng, 0.8, 18.4, 19.2, 18.4, 1.3, kInk);
}

void drawSideWalls(cairo_t* cr, Rng& rng, double leftDent, double rightDent) {
  // The left wall spans x 1.5 to 6 and the right 14 to 18.5, leaving the passage between them.
  // leftDent is multiplied by 0, so it does not narrow the left wall.
  drawWallBox(cr, rng, 1.5, 1, 6 - leftDent * 0, 19, kWallFill, 1);
  drawWallBox(cr, rng, 14, 1, 18.5, 19, kWallFill, 1);
  // A dent above 0.2 adds a short mark outside the struck wall.
  if (leftDent > 0.2) line(cr, rng, 0.5 - leftDent, 7, 0.5 - leftDent, 13, 0.5, kInk);
  if (rightDent > 0.2) line(cr, rng, 19.5 + rightDent, 7, 19.5 + rightDent, 13, 0.5, kInk);
}

void drawTunnel(cairo_t* cr, Rng& rng, const std::string& action, int index, int count) {
  const int dir = directionOf(action);
  // During a collision both walls shift sideways together by up to 1.5 times the bump value; the
  // direction chooses the sign.
  const double k = action == "idle" ? 0 : bump(progress(index, count)) * 1.5;
  cairo_save(cr);
  if (dir == 1) cairo_translate(cr, k, 0);
  if (dir == 2) cairo_translate(cr, -k, 0);
  drawSideWalls(cr, rng, dir == 1 ? k : 0, dir == 2 ? k : 0);
  cairo_restore(cr);
  // Up-down arrows in the passage, drifting along it.
  const double shift = action == "idle" ? loopPhase(index, count) * 3 : 0;
  for (int s = -1; s <= 1; s += 2) {
    const double y = 10 + s * (4.5 + shift * 0.5);
    line(cr, rng, 8, y - s * 1.6, 10, y, 0.7, kBlue);
    line(cr, rng, 12, y - s * 1.6, 10, y, 0.7, kBlue);
  }
  line(cr, rng, 10, 6, 10, 14, 0.5, kBlue, 0.6);
}

void drawCorner(cairo_t* cr, Rng& rng, const std::string& action, int index, int count) {
  const double t = progress(index, count);
  // collide_X shifts the corner left and collide_Y shifts it down, each by up to 1.5 times the
  // bump value.
  const double kx = action == "collide_X" ? bump(t) * 1.5 : 0;
  const double ky = action == "collide_Y" ? bump(t) * 1.5 : 0;
  cairo_save(cr);
  cairo_translate(cr, -kx, ky);
  // Solid on the left and bottom; open to the top and right.
  Points body = {{1.5, 1.5}, {6, 1.5}, {6, 14}, {18.5, 14}, {18.5, 18.5}, {1.5, 18.5}};
  polygon(cr, rng, body, kWallFill, 1, 0);
  cairo_save(cr);
  cairo_new_path(cr);
  wobblyPath(cr, rng, body, true, 0.1);
  cairo_clip(cr);
  hatch(cr, rng, 1, 1, 18, 18, kPi / 4, 2.6, 0.4, kInk, 0.55);
  cairo_restore(cr);
  polygon(cr, rng, body, kWallFill, 0, 1.2);
  cairo_restore(cr);
  // The turn: a curved arrow from the top opening to the right opening.
  const double pulse = action == "idle" ? 0.4 * std::sin(loopPhase(index, count) * 2 * kPi) : 0;
  cairo_new_path(cr);
  // The arc is centred on the top-right corner with radius 8. It runs from angle π at (10.5, 1.5)
  // back to π/2 at (18.5, 9.5), where the two strokes below add an arrowhead pointing right.
  cairo_arc_negative(cr, 18.5, 1.5, 8 + pulse, kPi, kPi / 2);
  setColor(cr, kRed);
  cairo_set_line_width(cr, 1.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  const double ay = 1.5 + 8 + pulse;
  line(cr, rng, 18.5, ay, 15.8, ay - 2.2, 1.1, kRed);
  line(cr, rng, 18.5, ay, 15.8, ay + 2.2, 1.1, kRed);
}

void drawOneWay(cairo_t* cr, Rng& rng, const std::string& action, int index, int count) {
  const int dir = directionOf(action);
  // Only a collision shakes the walls; while "open" the arrow slides down instead, up to 2.5
  // points by the end.
  const double k = action == "open" ? 0 : bump(progress(index, count)) * 1.5;
  cairo_save(cr);
  if (dir == 1) cairo_translate(cr, k, 0);
  if (dir == 2) cairo_translate(cr, -k, 0);
  drawSideWalls(cr, rng, dir == 1 ? k : 0, dir == 2 ? k : 0);
  cairo_restore(cr);
  // A fat arrow pointing down: the only way through.
  const double d = action == "open" ? progress(index, count) * 2.5 : 0;
  Points arrow = {{8.2, 2 + d}, {11.8, 2 + d}, {11.8, 9 + d}, {13.6, 9 + d}, {10, 15 + d}, {6.4, 9 + d}, {8.2, 9 + d}};
  polygon(cr, rng, arrow, kGreen, 1, 0.8);
}

void drawDoor(cairo_t* cr, Rng& rng, const std::string& action, int index, int count) {
  const double t = progress(index, count);
  double lift = 0;
  double alpha = 1;
  double shakeX = 0, shakeY = 0;
  if (action == "open") {
    // The opening frames take their step from index, not count: index 0 lifts 4 with alpha 0.75,
    // and index 3 lifts 16 with alpha 0.
    lift = (index + 1) * 4.0;
    alpha = 1 - 0.25 * (index + 1);
  } else if (!action.empty()) {
    const int dir = directionOf(action);
    // The shake flips sign on every frame. Directions 1–2 shake sideways and 3–4 vertically.
    const double s = bump(t) * 1.3 * (index % 2 == 0 ? 1 : -1);
    shakeX = dir <= 2 ? s : 0;
    shakeY = dir >= 3 ? s : 0;
  }
  const Rgb wood{0.85, 0.62, 0.38};
  cairo_save(cr);
  cairo_translate(cr, shakeX, shakeY);
  // The door is grouped so the fade while opening applies to it as one picture.
  cairo_push_group(cr);
  polygon(cr, rng, rectPoints(1.5, 1.5, 17, 17), {0.93, 0.9, 0.85}, 1, 1.2);
  cairo_save(cr);
  // Planks and the crossbar are clipped to the door frame, so lifting them makes them slide out of
  // sight at the top.
  cairo_rectangle(cr, 1.5, 1.5, 17, 17);
  cairo_clip(cr);
  for (int b = 0; b < 4; ++b) {
    const double x = 3.4 + b * 4.4;
    polygon(cr, rng, rectPoints(x, 1.8 - lift, 2.4, 16.4), wood, 1, 0.6);
  }
  line(cr, rng, 1.5, 6 - lift, 18.5, 6 - lift, 0.8, kInk);
  cairo_restore(cr);
  if (action != "open") {
    // Padlock.
    cairo_new_path(cr);
    cairo_arc(cr, 10, 10.5, 2.2, kPi, 2 * kPi);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    polygon(cr, rng, rectPoints(7, 10.5, 6, 5.5), kYellow, 1, 0.8);
    circle(cr, rng, 10, 12.6, 0.7, 0.7, kInk, 1, 0);
    line(cr, rng, 10, 12.8, 10, 14.4, 0.6, kInk);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

void drawKey(cairo_t* cr, Rng& rng) {
  circle(cr, rng, 6, 10, 4, 4, kYellow, 1, 1.0);
  circle(cr, rng, 6, 10, 1.5, 1.5, {1, 1, 1}, 1, 0.7);
  Points shaft = {{9.6, 8.9}, {18.2, 8.9}, {18.2, 11.1}, {9.6, 11.1}};
  polygon(cr, rng, shaft, kYellow, 1, 0.8);
  polygon(cr, rng, rectPoints(14.2, 11, 1.8, 3.2), kYellow, 1, 0.7);
  polygon(cr, rng, rectPoints(16.6, 11, 1.6, 2.3), kYellow, 1, 0.7);
}

void drawStar(cairo_t* cr, Rng& rng, int index, int count) {
  const double phase = loopPhase(index, count);
  // A single-frame star gets no rotation or scale change. Animated stars rock ±0.18 radians and
  // breathe ±5 %.
  const double rot = count > 1 ? std::sin(phase * 2 * kPi) * 0.18 : 0;
  const double s = 1 + (count > 1 ? 0.05 * std::cos(phase * 2 * kPi) : 0);
  polygon(cr, rng, starPoints(10, 10.6, 9 * s, 3.9 * s, rot), kYellow, 1, 1.1);
  circle(cr, rng, 8.2, 8.6, 1.2, 0.7, {1, 1, 1}, 0.8, 0);
}

void drawFireball(cairo_t* cr, Rng& rng, int index, int count) {
  const double ph = loopPhase(index, count) * 2 * kPi;
  // Three tongues licking upwards from a round core, flickering out of step.
  auto flame = [&](double scale, Rgb fill, double fillAlpha, double stroke) {
    Points pts;
    for (int i = 0; i <= 24; ++i) {
      const double a = kPi * 2 * i / 24;
      double r = 6.2 * scale;
      const double up = std::max(0.0, -std::sin(a));
      const double tongues = 0.5 + 0.5 * std::cos(3 * (a + kPi / 2) + 0.5 * std::sin(ph + i));
      r += up * up * tongues * (5.5 + 1.5 * std::sin(ph * 2 + i * 0.7)) * scale;
      pts.emplace_back(10 + r * std::cos(a) * 0.9, 12.5 + r * std::sin(a));
    }
    polygon(cr, rng, pts, fill, fillAlpha, stroke, kRed, 0.2);
  };
  // The orange outer flame is drawn first, then a yellow one at 0.68 scale, then a pale core.
  flame(1.0, kOrange, 1, 1.0);
  flame(0.68, kYellow, 1, 0);
  circle(cr, rng, 9.3, 13.5, 2.2, 2.0, {1, 1, 0.85}, 1, 0);
}

void drawTeleport(cairo_t* cr, Rng& rng, int index, int count) {
  const double rot = loopPhase(index, count) * 2 * kPi;
  circle(cr, rng, 10, 10, 8.6, 8.6, {0.88, 0.84, 1.0}, 1, 1.1, kPurple);
  cairo_new_path(cr);
  // Sixty-one points trace two turns (4π) of a spiral whose radius grows from 0.5 to 7.5. It
  // starts at the phase angle, so the spiral turns over the loop.
  for (int i = 0; i <= 60; ++i) {
    const double t = i / 60.0;
    const double a = rot + t * 4 * kPi;
    const double r = 0.5 + t * 7;
    const double x = 10 + r * std::cos(a);
    const double y = 10 + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  setColor(cr, kPurple);
  cairo_set_line_width(cr, 1.1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  circle(cr, rng, 10, 10, 1.3, 1.3, kBlue, 1, 0);
}

}  // namespace

// Compares subject against each known name in turn; a subject matching none leaves the frame
// empty.
void drawDoodleBlock(cairo_t* cr, Rng& rng, const std::string& subject, const std::string& action, int index,
                     int count) {
  if (subject == "player") drawPlayer(cr, rng, action, index, count);
  else if (subject == "wall") drawWall(cr, rng, action, index, count);
  else if (subject == "exit") drawExit(cr, rng, index, count);
  else if (subject == "spike") drawSpike(cr, rng);
  else if (subject == "tunnel") drawTunnel(cr, rng, action, index, count);
  else if (subject == "corner") drawCorner(cr, rng, action, index, count);
  else if (subject == "oneway") drawOneWay(cr, rng, action, index, count);
  else if (subject == "door") drawDoor(cr, rng, action, index, count);
  else if (subject == "key") drawKey(cr, rng);
  else if (subject == "star") drawStar(cr, rng, index, count);
  else if (subject == "fire") drawFireball(cr, rng, index, count);
  else if (subject == "teleport") drawTeleport(cr, rng, index, count);
}

}  // namespace assetgen
