/*
 * Draws every pixel-art block sprite of the pixel theme onto a 20 x 20 PixelCanvas, chosen by
 * subject, action and frame in drawPixelBlock; an unknown subject draws nothing. Each drawer turns
 * the frame into motion through the curves in Motion.h and then paints with the palette colours.
 * Colours pack R, G, B and alpha into 32 bits with alpha in the low byte, so `& 0xFF` tests
 * coverage. Several drawers paint into a scratch canvas and copy only opaque pixels back, so
 * fading, outlining or rotating the sprite leaves the rest of the block untouched.
 */
#include "tools/assetgen/PixelPainter.h"

#include "tools/assetgen/Motion.h"
#include "tools/assetgen/Rng.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

using namespace pal;
constexpr double kPi = 3.14159265358979;

void rivets(PixelCanvas& c, int x, int y, int w, int h) {
  // One rivet per corner, inset 2 pixels from the left and top and 3 from the right and bottom, a
  // light pixel with a dark one diagonally below it.
  for (auto [rx, ry] : {std::pair{x + 2, y + 2}, {x + w - 3, y + 2}, {x + 2, y + h - 3}, {x + w - 3, y + h - 3}}) {
    c.set(rx, ry, kLight);
    c.set(rx + 1, ry + 1, kDark);
  }
}

void eyes(PixelCanvas& c, const PlayerPose& p, int cx, int cy) {
  const int lx = static_cast<int>(std::lround(p.lookX));
  const int ly = static_cast<int>(std::lround(p.lookY));
  for (int side : {-1, 1}) {
    // The left eye moves one extra pixel left so the two 2-pixel-wide eyes sit symmetric:
    // cx-4..cx-3 and cx+3..cx+4. The pupil direction, rounded to -1, 0 or 1, shifts both eyes.
    const int ex = cx + side * 3 - (side < 0 ? 1 : 0) + lx;
    const int ey = cy + ly;
    switch (p.eyes) {
      case Eyes::Open:
        c.fill(ex, ey - 1, 2, 3, kCyan);
        c.set(ex, ey - 1, kWhite);
        break;
      case Eyes::Worried:
        c.fill(ex, ey - 1, 2, 3, kYellow);
        c.set(ex + (side < 0 ? 0 : 1), ey - 2, kYellow);
        break;
      case Eyes::Half:
        c.fill(ex, ey, 2, 2, kCyan);
        break;
      case Eyes::Closed:
        c.fill(ex - (side < 0 ? 1 : 0), ey + 1, 3, 1, kCyan);
        break;
      case Eyes::Happy:
        c.set(ex - 1, ey + 1, kCyan);
        c.fill(ex, ey, 2, 1, kCyan);
        c.set(ex + 2, ey + 1, kCyan);
        break;
      case Eyes::Cross:
        c.set(ex - 1, ey - 1, kRed);
        c.set(ex + 1, ey + 1, kRed);
        c.set(ex + 1, ey - 1, kRed);
        c.set(ex - 1, ey + 1, kRed);
        c.set(ex, ey, kRed);
        break;
    }
  }
}

void flames(PixelCanvas& c, int cx, int top, int width, double phase) {
  for (int i = 0; i < width; ++i) {
    const int x = cx - width / 2 + i;
    // Column heights run from 2 to 7 pixels. Red covers the whole column, orange all but the tip,
    // and yellow the part from the fourth pixel down.
    const int h = 2 + static_cast<int>(std::lround(2.5 + 2.5 * std::sin(phase * 2 * kPi + i * 1.3)));
    c.fill(x, top - h, 1, h, kRed);
    if (h > 2) c.fill(x, top - h + 1, 1, h - 1, kOrange);
    if (h > 3) c.fill(x, top - h + 3, 1, h - 3, kYellow);
  }
}

void drawRobot(PixelCanvas& c, const std::string& action, int index, int count) {
  const PlayerPose p = playerPose(action, index, count);
  // Example: a stretch of sx = 1.18 gives round(16.52) = 17. The clamps keep the body between 8 x
  // 7 and 19 x 18.
  const int w = std::clamp(static_cast<int>(std::lround(14 * p.sx)), 8, 19);
  const int h = std::clamp(static_cast<int>(std::lround(13 * p.sy)), 7, 18);
  const int cx = 10 + static_cast<int>(std::lround(p.dx));
  // A rise (negative dy) is applied in full, but a drop is halved so the feet stay near the floor.
  const int bottom = 18 + static_cast<int>(std::lround(p.dy < 0 ? p.dy : p.dy * 0.5));
  const int x = cx - w / 2;
  const int y = bottom - h;
  // The sparks go straight onto c before the body is copied in, so the body covers any that fall
  // inside it.
  if (p.burst > 0) {
    // Bolts and sparks flying off.
    for (int k = 0; k < 8; ++k) {
      const double a = k * 2 * kPi / 8 + 0.4;
      const double r = 4 + p.burst * 7;
      // Eight sparks on a circle about (10, 11) whose radius grows from 4 to 11 as the break-up
      // proceeds.
      c.set(static_cast<int>(10 + r * std::cos(a)), static_cast<int>(11 + r * std::sin(a)), k % 2 ? kYellow : kLight);
    }
  }
  // The body has its own canvas so multiplyAlpha below fades only the robot.
  PixelCanvas body(20, 20);
  const Colour face = p.fire ? kOrange : kSteel;
  const Colour lightEdge = p.fire ? kYellow : kLight;
  const Colour darkEdge = p.fire ? kRed : kDark;
  body.bevelBox(x, y, w, h, face, lightEdge, darkEdge);
  // Antenna with a lamp.
  body.fill(cx, y - 3, 1, 3, kOutline);
  // Except when on fire, the lamp alternates red and orange from frame to frame.
  body.set(cx, y - 4, p.fire ? kYellow : (index % 2 ? kRed : kOrange));
  // Visor.
  const int vw = std::max(6, w - 4);
  const int vh = std::max(4, h / 2 - 1);
  const int vy = y + 2;
  body.fill(cx - vw / 2, vy, vw, vh, kOutline);
  body.fill(cx - vw / 2 + 1, vy + 1, vw - 2, vh - 2, kPurple);
  eyes(body, p, cx, vy + vh / 2);
  // Feet and a belly vent.
  body.fill(x + 2, bottom, 3, 1, kOutline);
  body.fill(x + w - 5, bottom, 3, 1, kOutline);
  // Up to three vent stripes two rows apart, only on tall bodies and never touching the feet.
  if (h > 9)
    for (int k = 0; k < 3 && vy + vh + 1 + k * 2 < bottom - 1; ++k)
      body.fill(cx - 2, vy + vh + 1 + k * 2, 5, 1, darkEdge);
  if (p.burst > 0) {
    // Cracks.
    body.line(cx - 1, y, cx + 1, bottom - 1, kOutline);
  }
  if (p.fire) flames(body, cx, y, w - 2, p.flame);
  if (p.alpha < 1) body.multiplyAlpha(p.alpha);
  const Image& bi = body.image();
  for (int j = 0; j < 20; ++j)
    for (int i = 0; i < 20; ++i) {
      const std::uint8_t* px = bi.at(i, j);
      // Rebuilds the packed colour from the image bytes, copying only pixels with any coverage.
      if (px[3]) c.set(i, j, (Colour(px[0]) << 24) | (Colour(px[1]) << 16) | (Colour(px[2]) << 8) | px[3]);
    }
  if (p.speedLines) {
    // The lines trail behind the motion: moving left (code 1) puts them on the right. The three
    // lines are spread 4 pixels apart across the direction of travel.
    const int ox = p.speedLines == 1 ? 1 : p.speedLines == 2 ? -1 : 0;
    const int oy = p.speedLines == 3 ? 1 : p.speedLines == 4 ? -1 : 0;
    for (int k = -1; k <= 1; ++k) {
      const int sx = cx + ox * (w / 2 + 1) + oy * k * 4;
      const int sy = 11 + oy * (h / 2 + 1) + ox * k * 4;
      // Each line is 2 or 3 pixels long, alternating from frame to frame.
      for (int s = 0; s < 2 + (index + k + 1) % 2; ++s) c.set(sx + ox * s, sy + oy * s, kLight);
    }
  }
  if (p.sleepZ >= 0) {
    // A 3 x 3 "z" drifting right over x 14..16 and up over y 5..2 as the phase steps.
    const int zx = 14 + p.sleepZ % 3, zy = 5 - p.sleepZ % 4;
    c.fill(zx, zy, 3, 1, kWhite);
    c.set(zx + 1, zy + 1, kWhite);
    c.fill(zx, zy + 2, 3, 1, kWhite);
  }
  if (p.sparkle >= 0) {
    for (int k = 0; k < 3; ++k) {
      // Three sparkles a third of a cycle apart, each repeating four times over the animation,
      // hidden for the last 30 percent of each cycle while rising up to 2 pixels.
      const double ph = std::fmod(p.sparkle * 4 + k / 3.0, 1.0);
      if (ph > 0.7) continue;
      const int sx = k == 0 ? 2 : k == 1 ? 17 : 16;
      const int sy = (k == 0 ? 5 : k == 1 ? 3 : 13) - static_cast<int>(ph * 3);
      c.set(sx, sy, kYellow);
      if (ph > 0.2 && ph < 0.5) {
        c.set(sx - 1, sy, kWhite);
        c.set(sx + 1, sy, kWhite);
        c.set(sx, sy - 1, kWhite);
        c.set(sx, sy + 1, kWhite);
      }
    }
  }
}

void steelPlate(PixelCanvas& c, int x, int y, int w, int h, Colour face = kSteel) {
  c.bevelBox(x, y, w, h, face, kLight, kDark);
  rivets(c, x, y, w, h);
}

void drawWall(PixelCanvas& c, const std::string& action, int index, int count) {
  if (action == "burned") {
    const double t = progress(index, count);
    // The plate heats from steel to orange at t = 0.3 and to red at t = 0.6.
    steelPlate(c, 1, 1, 18, 18, t < 0.3 ? kSteel : t < 0.6 ? kOrange : kRed);
    // Glowing seams, then the plate falls apart pixel by pixel.
    if (t > 0.1) {
      c.line(4, 4, 15, 15, kYellow);
      c.line(15, 4, 4, 15, kYellow);
    }
    // One fixed pattern for every frame, so the holes grow instead of flickering.
    Rng holes(0x5EEDull);
    for (int j = 0; j < 20; ++j)
      for (int i = 0; i < 20; ++i)
        if (holes.unit() < t * 1.1 - 0.1) c.set(i, j, kClear);
    for (int k = 0; k < 5; ++k) {
      const int ex = static_cast<int>(holes.range(2, 18));
      // The embers come from the same seeded stream after the holes, so each keeps its place
      // across frames and rises from the bottom as t grows.
      const int ey = static_cast<int>(19 - t * holes.range(4, 14));
      c.set(ex, ey, k % 2 ? kOrange : kYellow);
    }
    return;
  }
  int x0 = 1, y0 = 1, x1 = 19, y1 = 19;
  const int dir = directionOf(action);
  // An idle or empty action gives a still plate; other actions dent the hit side over time.
  const double k = action.empty() || action == "idle" ? 0 : bump(progress(index, count));
  // Up to 2 pixels at the bump's peak. Its rebound, about -0.35, rounds to -1 and pushes that edge
  // out a pixel.
  const int dent = static_cast<int>(std::lround(k * 2));
  if (dir == 1) x0 += dent;
  if (dir == 2) x1 -= dent;
  if (dir == 3) y0 += dent;
  if (dir == 4) y1 -= dent;
  steelPlate(c, x0, y0, x1 - x0, y1 - y0);
  c.line(x0 + 3, y1 - 4, x1 - 4, y0 + 3, kDark);
  if (k > 0.4) {
    const Colour flash = kWhite;
    if (dir == 1) c.fill(x0 + 1, y0 + 1, 1, y1 - y0 - 2, flash);
    if (dir == 2) c.fill(x1 - 2, y0 + 1, 1, y1 - y0 - 2, flash);
    if (dir == 3) c.fill(x0 + 1, y0 + 1, x1 - x0 - 2, 1, flash);
    if (dir == 4) c.fill(x0 + 1, y1 - 2, x1 - x0 - 2, 1, flash);
  }
}

void drawExit(PixelCanvas& c, int index, int count) {
  const double ph = loopPhase(index, count);
  c.bevelBox(1, 1, 18, 18, kDark, kSteel, kOutline);
  // Passing the frame index as the stripe phase makes the hazard bands crawl.
  c.hazard(2, 2, 16, 2, 2, index);
  c.hazard(2, 16, 16, 2, 2, index);
  // The glow switches from green to lime halfway through the loop.
  const Colour glow = ph < 0.5 ? kGreen : kLime;
  for (int i = 0; i < 9; ++i) {
    c.fill(5 + i, 5 + i, 2, 2, glow);
    c.fill(13 - i, 5 + i, 2, 2, glow);
  }
  c.set(5, 5, kWhite);
  c.set(14, 5, kWhite);
}

void drawSpike(PixelCanvas& c, int index, int count) {
  c.fill(0, 8, 20, 2, kOutline);
  c.fill(1, 8, 18, 1, kSteel);
  // The glint sweeps from x = -2 to 21 over the loop. A still image puts it at -10, so no spike
  // lights up.
  const int glint = count > 1 ? static_cast<int>(loopPhase(index, count) * 24) - 2 : -10;
  for (int k = 0; k < 4; ++k) {
    const double x = k * 5;
    c.polygon({{x, 8}, {x + 2.5, 0.6}, {x + 5, 8}}, kOutline);
    c.polygon({{x + 0.9, 8}, {x + 2.5, 2.2}, {x + 4.1, 8}}, kLight);
    c.polygon({{x + 2.5, 8}, {x + 2.5, 2.2}, {x + 4.1, 8}}, kSteel);
    // A spike glints while the glint is within one pixel of its centre column k * 5 + 2.
    if (std::abs(glint - (k * 5 + 2)) <= 1) {
      c.set(k * 5 + 2, 2, kWhite);
      c.set(k * 5 + 2, 3, kWhite);
    }
  }
}

void pillars(PixelCanvas& c, int leftFlash, int rightFlash, int phase) {
  c.bevelBox(0, 0, 6, 20, kSteel, kLight, kDark);
  c.bevelBox(14, 0, 6, 20, kSteel, kLight, kDark);
  c.hazard(2, 1, 2, 18, 3, phase);
  c.hazard(16, 1, 2, 18, 3, phase);
  if (leftFlash) c.fill(1, 1, 1, 18, kWhite);
  if (rightFlash) c.fill(18, 1, 1, 18, kWhite);
  // The dark channel between the pillars, x 6..13, is the way through.
  c.fill(6, 0, 8, 20, kOutline);
  c.fill(7, 0, 6, 20, kDark);
}

void drawTunnel(PixelCanvas& c, const std::string& action, int index, int count, bool horizontal) {
  const int dir = directionOf(action);
  const double k = action == "idle" || action == "idle_horizontal" ? 0 : bump(progress(index, count));
  PixelCanvas v(20, 20);
  // The flashes are placed in the upright frame, before any rotation into the horizontal one.
  pillars(v, dir == 1 && k > 0.3, dir == 2 && k > 0.3, 0);
  if (dir == 3 && k > 0.3) v.fill(1, 1, 18, 1, kWhite);
  if (dir == 4 && k > 0.3) v.fill(1, 18, 18, 1, kWhite);
  for (int y = 2; y < 20; y += 6) {
    v.set(9, y, kTeal);
    v.set(10, y, kTeal);
    v.set(9, y + 1, kTeal);
    v.set(10, y + 1, kTeal);
  }
  // A left hit (code 1) pushes the tunnel right, and a right hit pushes it left, by up to
  // round(1.5) = 2 pixels at the peak.
  const int shift = static_cast<int>(std::lround(k * 1.5)) * (dir == 1 ? 1 : dir == 2 ? -1 : 0);
  for (int j = 0; j < 20; ++j)
    for (int i = 0; i < 20; ++i) {
      const int sx = horizontal ? j : i;
      // Destination (i, j) reads source (j, 19 - i), a quarter turn clockwise: the source's
      // top-left lands at the top-right.
      const int sy = horizontal ? 19 - i : j;
      const Colour col = v.get(sx, sy);
      if (col & 0xFF) c.set(i + shift, j, col);
    }
}

void drawCorner(PixelCanvas& c, const std::string& action, int index, int count) {
  const double t = progress(index, count);
  // Only the collide_X and collide_Y actions move the L, left or down by up to 2 pixels.
  const int kx = action == "collide_X" ? static_cast<int>(std::lround(bump(t) * 1.5)) : 0;
  const int ky = action == "collide_Y" ? static_cast<int>(std::lround(bump(t) * 1.5)) : 0;
  // Solid on the left and bottom: an L of steel with a hazard band.
  c.bevelBox(-kx, 0, 7, 20, kSteel, kLight, kDark);
  c.bevelBox(-kx, 13 + ky, 20, 7, kSteel, kLight, kDark);
  // Paints over the seam where the two bevelled boxes overlap, so the L looks like one piece.
  c.fill(1 - kx, 13 + ky, 5, 1, kSteel);
  c.hazard(2 - kx, 15 + ky, 16, 3, 2);
  c.hazard(2 - kx, 2, 3, 11, 2);
  // The turn: a conveyor arc from the top opening to the right one, its lights running along.
  const double ph = action == "idle" ? loopPhase(index, count) : 0;
  c.ring(19.5, 0.5, 12.5, 6, kOutline);
  c.ring(19.5, 0.5, 11.5, 4, kDark);
  for (int step = 0; step <= 24; ++step) {
    const double a = kPi - step * (kPi / 2) / 24;
    const int x = static_cast<int>(std::lround(19.5 + 9.5 * std::cos(a)));
    // This works out to 0.5 + 9.5 sin(a). As a falls from pi to pi/2, the lights go from (10, 0.5)
    // on the top edge to (19.5, 10) on the right edge.
    const int y = static_cast<int>(std::lround(0.5 - 9.5 * std::sin(a) * -1));
    // Lights come in groups of three that alternate yellow and orange and shift along the arc as
    // the phase advances; negative floors still alternate because -1 % 2 is not 0.
    const bool lit = static_cast<int>(std::floor(step / 3.0 - ph * 8)) % 2 == 0;
    c.fill(x - 1, y - 1, 2, 2, lit ? kYellow : kOrange);
  }
  // Arrow head pointing right at the end of the arc.
  c.fill(15, 7, 1, 7, kYellow);
  c.fill(16, 8, 1, 5, kYellow);
  c.fill(17, 9, 1, 3, kYellow);
  c.set(18, 10, kYellow);
}

void drawOneWay(PixelCanvas& c, const std::string& action, int index, int count) {
  // A conveyor plate between thin rails, its big chevrons running the one way through.
  const int dir = directionOf(action);
  // Any action other than "open" flashes the rail on the side its name points to while the bump is
  // above 0.3.
  const bool flash = action != "open" && bump(progress(index, count)) > 0.3;
  c.fill(0, 0, 20, 20, kOutline);
  c.fill(3, 0, 14, 20, kDark);
  c.bevelBox(0, 0, 3, 20, dir == 1 && flash ? kWhite : kSteel, kLight, kDark);
  c.bevelBox(17, 0, 3, 20, dir == 2 && flash ? kWhite : kSteel, kLight, kDark);
  // While open, the chevrons scroll down by up to 9 pixels over the loop. The row starting at -10
  // fills the gap that opens at the top.
  const int scroll = action == "open" ? static_cast<int>(loopPhase(index, count) * 10) : 0;
  PixelCanvas belt(14, 20);
  for (int base = -10; base < 20; base += 10) {
    const int y = base + scroll;
    for (int i = 0; i < 6; ++i) {
      // The two arms slant toward each other as they go down, forming a V that points down the
      // belt.
      belt.fill(1 + i, y + i, 1, 3, kYellow);
      belt.fill(12 - i, y + i, 1, 3, kYellow);
    }
  }
  // The belt has its own 14-pixel-wide canvas and is copied to x 3..16, so chevrons cannot spill
  // onto the rails.
  for (int j = 0; j < 20; ++j)
    for (int i = 0; i < 14; ++i)
      if (belt.get(i, j) & 0xFF) c.set(3 + i, j, belt.get(i, j));
}

void drawDoor(PixelCanvas& c, const std::string& action, int index, int count) {
  int lift = 0;
  int shake = 0;
  bool vertical = false;
  bool flash = false;
  if (action == "open") {
    // Example for count 4: frames 0 to 3 lift 3, 6, 10 and 13 pixels, never reaching the full 17.
    lift = (index + 1) * 17 / (count + 1);
  } else if (!action.empty()) {
    const double b = bump(progress(index, count));
    // The shake flips sign each frame and shrinks with the bump. For up/down actions it moves the
    // door vertically.
    shake = static_cast<int>(std::lround(b * 1.4)) * (index % 2 ? -1 : 1);
    vertical = directionOf(action) >= 3;
    flash = index % 2 == 0;
  }
  const int ox = vertical ? 0 : shake, oy = vertical ? shake : 0;
  c.bevelBox(ox, oy, 20, 20, kDark, kSteel, kOutline);
  for (int y = 2; y < 18 - lift; y += 2) {
    c.fill(2 + ox, y + oy, 16, 1, kLight);
    c.fill(2 + ox, y + 1 + oy, 16, 1, kSteel);
  }
  // The hazard band and lamp rise with the door and are skipped once it has lifted to within 2
  // pixels of the top.
  if (18 - lift > 2) {
    c.hazard(2 + ox, 15 - lift + oy, 16, 3, 2);
    c.fill(8 + ox, 9 - lift + oy, 4, 4, kOutline);
    // The lamp is green while opening and red otherwise, but a shaking door flashes white every
    // other frame.
    c.fill(9 + ox, 10 - lift + oy, 2, 2, flash ? kWhite : action == "open" ? kGreen : kRed);
  }
  // The lintel is drawn last so it covers the top of the rising door.
  c.fill(ox, oy, 20, 2, kOutline);
  c.fill(1 + ox, oy, 18, 1, kSteel);
}

void drawKey(PixelCanvas& c) {
  c.ring(6, 10, 4.6, 2.4, kOutline);
  c.ring(6, 10, 3.8, 1.6, kYellow);
  c.fill(9, 8, 10, 4, kOutline);
  c.fill(10, 9, 8, 2, kYellow);
  c.fill(13, 11, 2, 4, kOutline);
  c.fill(16, 11, 3, 3, kOutline);
  c.fill(13, 11, 1, 3, kYellow);
  c.fill(17, 11, 1, 2, kYellow);
  c.set(4, 7, kWhite);
}

void drawStar(PixelCanvas& c, int index, int count) {
  const double ph = loopPhase(index, count);
  // A coin turning about its vertical axis; edge-on it still shows a sliver.
  double squeeze = count > 1 ? std::cos(ph * 2 * kPi) : 1;
  // The scale is held to at least 0.2 in size so an edge-on frame keeps a sliver.
  if (std::abs(squeeze) < 0.2) squeeze = squeeze < 0 ? -0.2 : 0.2;
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + kPi * i / 5;
    const double r = i % 2 == 0 ? 9.5 : 4.2;
    pts.emplace_back(10 + r * std::cos(a) * squeeze, 10.5 + r * std::sin(a));
  }
  PixelCanvas s(20, 20);
  // A negative scale mirrors the star to show its back, which is drawn orange, as is any frame
  // near edge-on. Only the front face is yellow.
  s.polygon(pts, std::abs(squeeze) < 0.35 ? kOrange : squeeze > 0 ? kYellow : kOrange);
  // The star has its own canvas so the outline traces only the star, not the rest of the block.
  s.outline(kOutline);
  if (squeeze > 0.5) {
    s.set(8, 7, kWhite);
    s.set(8, 8, kWhite);
  }
  const Image& si = s.image();
  for (int j = 0; j < 20; ++j)
    for (int i = 0; i < 20; ++i) {
      const std::uint8_t* px = si.at(i, j);
      if (px[3]) c.set(i, j, (Colour(px[0]) << 24) | (Colour(px[1]) << 16) | (Colour(px[2]) << 8) | px[3]);
    }
}

void drawFireball(PixelCanvas& c, int index, int count) {
  const double ph = loopPhase(index, count) * 2 * kPi;
  for (int i = 0; i < 7; ++i) {
    // Seven flame tongues above row 9, each 3 to 7 pixels tall, with phases set 1.7 radians apart
    // so they flicker unevenly.
    const int h = 3 + static_cast<int>(std::lround(2 + 2 * std::sin(ph + i * 1.7)));
    c.fill(7 + i, 9 - h, 1, h, i % 2 ? kOrange : kRed);
  }
  c.disc(10, 12, 6.5, kRed);
  c.disc(10, 12.5, 5, kOrange);
  // The yellow core and white centre sway sideways by up to 0.6 pixels with the phase.
  c.disc(9.5 + 0.6 * std::sin(ph), 13, 3.2, kYellow);
  c.disc(9 + 0.6 * std::sin(ph), 13.5, 1.5, kWhite);
}

void drawTeleport(PixelCanvas& c, int index, int count) {
  const double ph = loopPhase(index, count);
  c.disc(10, 10, 9.5, kOutline);
  c.disc(10, 10, 8.5, kDark);
  for (int k = 0; k < 3; ++k) {
    // Each ring's radius grows from 2 toward 9 over the loop and wraps back to 2. The rings are
    // offset so they never move together.
    const double r = 2 + std::fmod(k * 2.3 + ph * 7, 7);
    c.ring(10, 10, r, 1.2, r > 6.5 ? kBlue : r > 4 ? kSky : kCyan);
  }
  c.disc(10, 10, 1.5, kWhite);
  for (int k = 0; k < 4; ++k) {
    // Four yellow dots a quarter turn apart orbit at radius 8, one full turn per loop.
    const double a = ph * 2 * kPi + k * kPi / 2;
    c.set(static_cast<int>(10 + 8 * std::cos(a)), static_cast<int>(10 + 8 * std::sin(a)), kYellow);
  }
}

}  // namespace

void drawPixelBlock(PixelCanvas& c, const std::string& subject, const std::string& action, int index,
                    int count) {
  // Only the tunnel is told its orientation, taken from the idle_horizontal action.
  if (subject == "player") drawRobot(c, action, index, count);
  else if (subject == "wall") drawWall(c, action, index, count);
  else if (subject == "exit") drawExit(c, index, count);
  else if (subject == "spike") drawSpike(c, index, count);
  else if (subject == "tunnel") drawTunnel(c, action, index, count, action == "idle_horizontal");
  else if (subject == "corner") drawCorner(c, action, index, count);
  else if (subject == "oneway") drawOneWay(c, action, index, count);
  else if (subject == "door") drawDoor(c, action, index, count);
  else if (subject == "key") drawKey(c);
  else if (subject == "star") drawStar(c, index, count);
  else if (subject == "fire") drawFireball(c, index, count);
  else if (subject == "teleport") drawTeleport(c, index, count);
}

}  // namespace assetgen
