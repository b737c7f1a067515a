/*
 * Paints every frame of the factory theme. paintPixelFrame sends tutorial frames to tutorial. For
 * any other frame it picks a grid unit, has paintGrid draw on a canvas of the frame's size divided
 * by that unit, then enlarges the result by unit times scale with nearest-neighbour scaling.
 * paintGrid chooses a picture by the frame's subject and reads its action as a look such as "on",
 * "dis" or "locked", while block frames go to drawPixelBlock. Helpers that outline a shape draw it
 * on a scratch canvas first and copy back only its non-clear pixels.
 */
#include "tools/assetgen/PixelPainter.h"

#include "tools/assetgen/Rng.h"
#include "tools/assetgen/Tutorial.h"

#include <cmath>

namespace assetgen {

namespace {

using namespace pal;

// Grid pixels per point: blocks and small icons one, large pieces two.
int unitFor(const FrameEntry& e) {
  // The cross-promotion button carries its caption and the head-up display's buttons their
  // icons, which need the finer grid.
  if (e.sheet == SheetId::Anim || e.subject == "pelloru2_button" || e.subject.rfind("hud_", 0) == 0) return 1;
  // A 120 x 40 piece takes unit 2 and a 60 x 20 canvas, while a 40 x 40 piece keeps unit 1.
  return e.width >= 60 || e.height >= 60 ? 2 : 1;
}

void starIcon(PixelCanvas& c, double cx, double cy, double r, bool on) {
  std::vector<std::pair<double, double>> pts;
  // Ten points alternate between radius r and 0.45 r at 36-degree steps, starting straight up,
  // giving a five-pointed star.
  for (int i = 0; i < 10; ++i) {
    const double a = -3.14159265 / 2 + 3.14159265 * i / 5;
    const double rr = i % 2 == 0 ? r : r * 0.45;
    pts.emplace_back(cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  // A scratch canvas of the target's size lets outline ring the star alone rather than whatever c
  // already holds.
  PixelCanvas s(c.width(), c.height());
  s.polygon(pts, on ? kYellow : kDark);
  s.outline(on ? kOutline : kSteel);
  // Copies each pixel with a nonzero alpha byte, laying the outlined star over c.
  for (int j = 0; j < c.height(); ++j)
    for (int i = 0; i < c.width(); ++i)
      if (s.get(i, j) & 0xFF) c.set(i, j, s.get(i, j));
}

// Draws a dashed line along the path. Arrows that are not links also get a head or a blocked mark
// at the last point. The path needs at least two points, because the end reads the last two.
void arrowPath(PixelCanvas& c, const TutorialArrow& a) {
  const Colour colour = a.link ? kSky : kYellow;
  for (std::size_t i = 0; i + 1 < a.path.size(); ++i) {
    const int x0 = static_cast<int>(a.path[i].first), y0 = static_cast<int>(a.path[i].second);
    const int x1 = static_cast<int>(a.path[i + 1].first), y1 = static_cast<int>(a.path[i + 1].second);
    // Steps along the longer axis, and s % 4 < 2 draws two 2 x 2 dots then skips two. For (0,0) to
    // (10,5), s = 0, 1, 4, 5, 8 and 9 are drawn, and s = 1 lands at (1, 0) by integer division.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int s = 0; s <= steps; ++s)
      if (s % 4 < 2) {
        // max(1, steps) avoids dividing by zero when two path points coincide.
        const int x = x0 + (x1 - x0) * s / std::max(1, steps), y = y0 + (y1 - y0) * s / std::max(1, steps);
        c.fill(x, y, 2, 2, colour);
      }
  }
  if (a.link) return;
  const auto [ex, ey] = a.path.back();
  const auto [px, py] = a.path[a.path.size() - 2];
  const int x = static_cast<int>(ex), y = static_cast<int>(ey);
  // A red cross of 2 x 2 dots along both diagonals, reaching 3 either side of the end.
  if (a.blocked) {
    for (int k = -3; k <= 3; ++k) {
      c.fill(x + k, y + k, 2, 2, kRed);
      c.fill(x + k, y - k, 2, 2, kRed);
    }
    return;
  }
  // The last segment's direction, rounded per axis to -1, 0 or 1 with half a pixel of slack.
  const int dx = ex > px + 0.5 ? 1 : ex < px - 0.5 ? -1 : 0;
  const int dy = ey > py + 0.5 ? 1 : ey < py - 0.5 ? -1 : 0;
  // Two arms run back from the tip. For dx 1, dy 0 they go to (x - k, y - k) and (x - k, y + k),
  // an arrowhead pointing right.
  for (int k = 0; k < 4; ++k) {
    c.fill(x - dx * k - dy * k, y - dy * k - dx * k, 2, 2, kYellow);
    c.fill(x - dx * k + dy * k, y - dy * k + dx * k, 2, 2, kYellow);
  }
}

// Drawn at double size, where blocks are enlarged twice (their size on the board) so their
// pixels stay square; the plain size is the double one halved.
Image tutorial(const FrameEntry& e, int scale) {
  const int w = kTutorialWidth, h = kTutorialHeight;
  PixelCanvas back(w, h);
  back.bevelBox(0, 0, w, h, kDark, kSteel, kOutline);
  const int half = static_cast<int>(kTutorialCell / 2);
  // Grid lines fall every half cell from the board's top-left and stop inside the 2-pixel bevel.
  for (int y = static_cast<int>(kTutorialTop); y < h - 2; y += half) back.fill(2, y, w - 4, 1, kOutline);
  for (int x = static_cast<int>(kTutorialLeft); x < w - 2; x += half) back.fill(x, 2, 1, h - 4, kOutline);
  const TutorialScene scene = tutorialScene(e.index);
  // Arrows are painted before the enlargement, so they double together with the board.
  for (const TutorialArrow& a : scene.arrows) arrowPath(back, a);
  Image hd = scaleNearest(back.image(), 2);
  // Each block is drawn at plain size, 20 x 20 or 20 x 10 for the spike, with count 5, and is then
  // doubled to 40 hd pixels wide.
  for (const TutorialBlock& b : scene.blocks) {
    const bool spike = b.subject == "spike";
    PixelCanvas block(20, spike ? 10 : 20);
    drawPixelBlock(block, b.subject, b.action, b.index, 5);
    // Twice enlarged, a block is 20 points: centred on its cell.
    const int x = static_cast<int>((kTutorialLeft + b.col * kTutorialCell) * 2 + kTutorialCell - 20);
    // In hd pixels the cell is 2 * kTutorialCell wide and the block 40, so kTutorialCell - 20 is
    // the margin on each side. The spike, 20 tall once doubled, moves 20 down so it rests on the
    // cell's lower half.
    const int y = static_cast<int>((kTutorialTop + b.row * kTutorialCell) * 2 + kTutorialCell - 20) + (spike ? 20 : 0);
    blitOver(hd, scaleNearest(block.image(), 2), x, y);
  }
  // Any scale other than 2 gets the double image halved by downsample2.
  return scale == 2 ? hd : downsample2(hd);
}

// Light concrete slabs, one a board cell each, so dark blocks and dark captions read on it.
void floorTiles(PixelCanvas& c, Rng& rng, int w, int h, int tile) {
  c.fill(0, 0, w, h, kConcrete);
  // Each tile gets a dark seam on its bottom row and right column and a white top-left pixel, so
  // neighbouring tiles meet seam to highlight.
  for (int y = 0; y < h; y += tile)
    for (int x = 0; x < w; x += tile) {
      c.fill(x, y + tile - 1, tile, 1, kConcreteDark);
      c.fill(x + tile - 1, y, 1, tile, kConcreteDark);
      c.set(x, y, kWhite);
      // A few specks and cracks.
      if (rng.unit() < 0.35) c.set(x + 1 + static_cast<int>(rng.range(0, tile - 3)), y + 1 + static_cast<int>(rng.range(0, tile - 3)), kConcreteDark);
      // Cracks appear only on tiles of at least 10, so game_background can get them and
      // background_mini cannot.
      if (tile >= 10 && rng.unit() < 0.06) {
        const int cx = x + 2 + static_cast<int>(rng.range(0, tile - 5));
        const int cy = y + 2 + static_cast<int>(rng.range(0, tile - 5));
        c.line(cx, cy, cx + 2, cy + 1, kConcreteDark);
      }
    }
}

void button(PixelCanvas& c, const std::string& look, Colour accent) {
  const int w = c.width(), h = c.height();
  // "dis" is a flat dark box. "on" is the pressed state: its face is in accent and drawn one pixel
  // lower, and the white top dots move down with it. Any other look is raised steel with a second
  // outline row as a bottom lip.
  if (look == "dis") {
    c.bevelBox(0, 0, w, h, kDark, kSteel, kOutline);
    return;
  }
  const bool on = look == "on";
  c.bevelBox(0, on ? 1 : 0, w, h - (on ? 1 : 0), on ? accent : kSteel, on ? kWhite : kLight, kDark);
  if (!on) c.fill(1, h - 2, w - 2, 1, kOutline);
  c.set(2, 2 + (on ? 1 : 0), kWhite);
  c.set(w - 3, 2 + (on ? 1 : 0), kWhite);
  c.set(2, h - 4, kDark);
  c.set(w - 3, h - 4, kDark);
}

// A slim top edge leaves the box's title room below it; the hazard band runs along the bottom.
void container(PixelCanvas& c) {
  const int w = c.width(), h = c.height();
  // The inner panel spans rows 2 to h - 7, which leaves rows h - 5 to h - 3 for a band of width 3.
  // White dots mark the panel's inner corners.
  c.bevelBox(0, 0, w, h, kSteel, kLight, kOutline);
  c.bevelBox(2, 2, w - 4, h - 8, kLight, kLight, kSteel);
  c.hazard(2, h - 5, w - 4, 3, 3);
  for (auto [x, y] : {std::pair{3, 3}, {w - 4, 3}, {3, h - 8}, {w - 4, h - 8}}) c.set(x, y, kWhite);
}

// A subject matching no branch leaves the canvas as it was created.
void paintGrid(PixelCanvas& c, Rng& rng, const FrameEntry& e, int scale) {
  const std::string& s = e.subject;
  const std::string& look = e.action;
  const int w = c.width(), h = c.height();
  if (e.sheet == SheetId::Anim) {
    // Block frames are drawn with e.count(scale) passed as the count.
    drawPixelBlock(c, s, look, e.index, e.count(scale));
  } else if (s == "game_background") {
    floorTiles(c, rng, w, h, 10);
  } else if (s == "background_mini") {
    floorTiles(c, rng, w, h, 5);
  } else if (s == "menu_background") {
    c.fill(0, 0, w, h, kDark);
    // Wall plates in rows of 16, each odd row shifted 8 pixels like brickwork.
    for (int y = 0; y < h; y += 16)
      for (int x = (y / 16) % 2 * 8; x < w; x += 16) c.bevelBox(x, y, 16, 16, kDark, kSteel, kOutline);
    // Hazard rows h - 12 to h - 5, between an outline row above and a 4-row outline floor below.
    c.hazard(0, h - 12, w, 8, 4);
    c.fill(0, h - 13, w, 1, kOutline);
    c.fill(0, h - 4, w, 4, kOutline);
    // Pipes along the left and the top.
    c.bevelBox(10, 0, 8, h - 13, kTeal, kGreen, kOutline);
    c.bevelBox(10, 30, w - 20, 8, kTeal, kGreen, kOutline);
    for (int x = 30; x < w - 20; x += 40) c.fill(x, 29, 3, 10, kLight);
    // A conveyor carrying crates and the robot along the floor.
    c.fill(24, 122, 130, 8, kOutline);
    c.fill(25, 123, 128, 2, kSteel);
    // Rollers every 6 pixels beneath the belt.
    for (int x = 26; x < 152; x += 6) c.disc(x + 2, 127.5, 2, kDark);
    for (int k = 0; k < 3; ++k) {
      const int x = 34 + k * 24;
      c.bevelBox(x, 106, 16, 16, kOrange, kYellow, kRed);
      c.line(x + 2, 108, x + 13, 119, kRed);
      c.line(x + 13, 108, x + 2, 119, kRed);
    }
    // drawPixelBlock draws in the box at the canvas origin, so moving the origin places the robot
    // at (110, 102). The origin is reset at once so the fixed coordinates that follow are not
    // shifted.
    c.setOrigin(110, 102);
    drawPixelBlock(c, "player", "right", 1, 4);
    c.setOrigin(0, 0);
    // A warning lamp on the wall.
    c.fill(96, 46, 10, 4, kOutline);
    c.disc(101, 54, 5, kOutline);
    c.disc(101, 54, 4, kRed);
    c.set(99, 52, kWhite);
    // A cog: rim, steel body and dark hub, with eight 3 x 3 teeth at 45-degree steps around radius
    // 14.
    c.disc(130, 76, 14, kOutline);
    c.disc(130, 76, 12, kSteel);
    c.disc(130, 76, 5, kDark);
    for (int k = 0; k < 8; ++k) {
      const double a = k * 3.14159265 / 4;
      c.fill(static_cast<int>(129 + 14 * std::cos(a)), static_cast<int>(75 + 14 * std::sin(a)), 3, 3, kSteel);
    }
  } else if (s == "menu_button" || s == "menu_back") {
    button(c, look, kYellow);
  } else if (s == "pelloru2_button") {
    button(c, look, kCyan);
    const std::string caption = "MORE GAMES";
    // The caption is centred by textWidth and drawn on a scratch canvas so its outline rings only
    // the letters. It sits one row higher unless pressed, and when "on" it is copied down one row
    // to follow the face that bevelBox lowered.
    const int tw = PixelCanvas::textWidth(caption, 16);
    PixelCanvas t(w, h);
    t.text(caption, (w - tw) / 2, (h - 16) / 2 - (look == "on" ? 0 : 1), 16, look == "dis" ? kSteel : kWhite);
    if (look != "dis") t.outline(kOutline);
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i)
        if (t.get(i, j) & 0xFF) c.set(i, j + (look == "on" ? 1 : 0), t.get(i, j));
  } else if (s == "menu_bottomBar" || s == "topbar") {
    c.fill(0, 0, w, h, kSteel);
    // The two bars mirror each other. topbar puts its outline on the bottom row with the band just
    // above, while the bottom bar puts its outline on top with the light row and band below.
    c.fill(0, s == "topbar" ? h - 1 : 0, w, 1, kOutline);
    c.fill(0, s == "topbar" ? 0 : 1, w, 1, kLight);
    c.hazard(0, s == "topbar" ? h - 3 : 2, w, 2, 2);
    for (int x = 3; x < w; x += 12) c.set(x, h / 2, kDark);
  } else if (s == "menu_logo") {
    // A one-pixel orange drop shadow under the yellow title, outlined together on the scratch
    // canvas.
    const int tw = PixelCanvas::textWidth("QUORBIT", 16);
    PixelCanvas t(w, h);
    t.text("QUORBIT", (w - tw) / 2 + 1, 4, 16, kOrange);
    t.text("QUORBIT", (w - tw) / 2, 3, 16, kYellow);
    t.outline(kOutline);
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i)
        if (t.get(i, j) & 0xFF) c.set(i, j, t.get(i, j));
    c.hazard(10, h - 5, w - 20, 3, 2);
  } else if (s == "menu_pack") {
    // The face colour follows the pack state, and any look other than "locked" or "completed" gets
    // the star.
    const Colour face = look == "locked" ? kDark : look == "completed" ? kGreen : kSky;
    c.bevelBox(4, 2, w - 8, h - 4, face, kWhite, kOutline);
    c.fill(8, 5, w - 16, 6, kOutline);
    c.hazard(9, 6, w - 18, 4, 2);
    if (look == "locked") {
      // A padlock: an 8 x 7 body with a 6 x 4 shackle frame above it.
      c.fill(w / 2 - 4, 14, 8, 7, kYellow);
      c.frame(w / 2 - 3, 11, 6, 4, kYellow);
    } else if (look == "completed") {
      // A tick made of two runs of 2 x 2 dots, four going down and six going up.
      for (int k = 0; k < 4; ++k) c.fill(w / 2 - 5 + k, 15 + k, 2, 2, kWhite);
      for (int k = 0; k < 6; ++k) c.fill(w / 2 - 1 + k, 18 - k, 2, 2, kWhite);
    } else {
      starIcon(c, w / 2.0, 17, 5, true);
    }
  } else if (s == "menu_black_line") {
    c.fill(0, 0, w, h, kOutline);
  } else if (s == "line") {
    // The rule lies along the bottom of its frame, clear of the title it underlines.
    c.fill(0, h - 1, w, 1, kOutline);
  } else if (s == "menu_dot") {
    c.disc(8, 8, 6, kOutline);
    c.disc(8, 8, 5, look == "normal" ? kGreen : kDark);
    if (look == "normal") c.set(6, 6, kLime);
  } else if (s == "menu_star" || s == "hud_star") {
    // Radius w / 2 - 1 leaves a pixel around the star for its outline.
    starIcon(c, w / 2.0, h / 2.0 + 0.5, w / 2.0 - 1, look == "on");
  } else if (s == "menu_award") {
    const Colour cup = look == "on" ? kYellow : kDark;
    const Colour edge = look == "on" ? kOutline : kSteel;
    c.fill(6, 3, 16, 10, edge);
    c.fill(7, 4, 14, 8, cup);
    c.fill(9, 13, 10, 3, edge);
    c.fill(10, 13, 8, 2, cup);
    c.fill(12, 16, 4, 5, edge);
    c.fill(8, 21, 12, 4, edge);
    c.fill(9, 22, 10, 2, cup);
    c.frame(2, 4, 5, 6, edge);
    c.frame(21, 4, 5, 6, edge);
    if (look == "on") c.set(9, 5, kWhite);
  } else if (s == "hud_pause" || s == "hud_skip" || s == "hud_restart") {
    c.bevelBox(0, 0, w, h, kSteel, kLight, kDark);
    const int cy = h / 2;
    if (s == "hud_pause") {
      c.fill(w / 2 - 4, cy - 5, 3, 10, kWhite);
      c.fill(w / 2 + 1, cy - 5, 3, 10, kWhite);
    } else if (s == "hud_skip") {
      c.polygon({{7, cy - 5.0}, {13, cy + 0.0}, {7, cy + 5.0}}, kYellow);
      c.polygon({{13, cy - 5.0}, {19, cy + 0.0}, {13, cy + 5.0}}, kYellow);
      c.fill(20, cy - 5, 2, 10, kYellow);
      // A lit counter window behind the skip count, whose font is the doodle theme's dark
      // ink in every theme: on the steel it would hardly show.
      c.bevelBox(37, 2, 22, 15, kLime, kGreen, kWhite);
    } else {
      // A ring, a steel block cutting a gap at its upper right, and a triangle as the arrow's
      // head.
      c.ring(w / 2.0, cy, 6, 2, kWhite);
      c.fill(w / 2 + 1, cy - 7, 6, 5, kSteel);
      c.polygon({{w / 2.0 + 1, cy - 8.0}, {w / 2.0 + 6, cy - 4.5}, {w / 2.0 + 1, cy - 1.0}}, kWhite);
    }
  } else if (s == "container_pause" || s == "container_win") {
    container(c);
  } else if (s == "switch") {
    const bool on = look == "on";
    const bool dis = look == "dis";
    c.bevelBox(0, 1, w, h - 2, kDark, kSteel, kOutline);
    c.fill(3, 4, w - 6, h - 8, dis ? kDark : on ? kGreen : kRed);
    // The 24-wide knob covers w - 25 to w - 2 when on and starts at 1 otherwise.
    const int kx = on ? w - 25 : 1;
    c.bevelBox(kx, 0, 24, h, dis ? kDark : kLight, kWhite, kSteel);
    for (int k = 0; k < 3; ++k) c.fill(kx + 8 + k * 3, 8, 1, h - 16, dis ? kSteel : kDark);
  } else if (s == "slider_background") {
    c.bevelBox(0, 3, w, h - 6, kOutline, kDark, kDark);
    c.hazard(2, 5, w - 4, h - 10, 3);
  } else if (s == "slider_handle") {
    c.bevelBox(2, 0, w - 4, h - 4, kLight, kWhite, kSteel);
    // A pointer under the body, tip at the bottom centre.
    c.polygon({{2, h - 5.0}, {w - 2.0, h - 5.0}, {w / 2.0, h - 0.0}}, kOutline);
    for (int k = 0; k < 3; ++k) c.fill(6 + k * 4, 5, 2, h - 14, kSteel);
  }
}

}  // namespace

Image paintPixelFrame(const FrameEntry& e, int scale) {
  if (e.subject == "tutorial") return tutorial(e, scale);
  const int unit = unitFor(e);
  // The grid canvas is the frame size divided by unit, at least 1. An odd side with unit 2 comes
  // up short: width 61 gives a 30-pixel canvas and 60 * scale, so the copy below makes the exact
  // size and its last column is not painted.
  PixelCanvas canvas(std::max(1, e.width / unit), std::max(1, e.height / unit));
  // A fresh Rng for each frame, built from the frame's name.
  Rng rng(e.name);
  paintGrid(canvas, rng, e, scale);
  Image out = scaleNearest(canvas.image(), unit * scale);
  if (out.width != e.width * scale || out.height != e.height * scale) {
    Image exact(e.width * scale, e.height * scale);
    blit(exact, out, 0, 0);
    return exact;
  }
  return out;
}

}  // namespace assetgen
