/*
 * Maps an animation action and a frame number to the curves and player poses that both themes draw
 * from. progress and loopPhase turn a frame into a fraction, either reaching 1 on the last frame
 * or looping just short of it. bump gives the knock shape of a collision. directionOf reads a
 * direction code from the end of the action name. playerPose combines these into per-action
 * squash, shift, eye and effect settings; any action it does not list gets the default pose.
 */
#include "tools/assetgen/Motion.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

double progress(int index, int count) {
  if (count <= 1) return 0;
  // For count 5, index 2 gives 0.5, and index 7 is capped at 1.
  return std::min(1.0, static_cast<double>(index) / (count - 1));
}

double loopPhase(int index, int count) {
  if (count <= 1) return 0;
  // For count 4, index 5 wraps to 0.25; the value never reaches 1.
  return static_cast<double>(index % count) / count;
}

double bump(double t) {
  if (t < 0.2) return t / 0.2;
  // After the linear rise, the decay times the cosine swings below zero between t of about 0.46
  // and 0.98, a damped rebound, and reaches 0 at t = 1.
  return std::max(0.0, 1 - (t - 0.2) / 0.8) * std::cos((t - 0.2) * 6.0);
}

int directionOf(const std::string& action) {
  // True when the action ends with the word, so "collide_left" matches "left". The suffixes are
  // tried in the order below.
  auto ends = [&](const char* word) {
    const std::string w = word;
    return action.size() >= w.size() && action.compare(action.size() - w.size(), w.size(), w) == 0;
  };
  if (ends("left")) return 1;
  if (ends("right")) return 2;
  if (ends("up") || ends("top")) return 3;
  if (ends("down") || ends("bottom")) return 4;
  return 0;
}

PlayerPose playerPose(const std::string& action, int index, int count) {
  PlayerPose p;
  const double t = progress(index, count);
  const double phase = loopPhase(index, count);
  const int dir = directionOf(action);
  const double dirX = dir == 1 ? -1 : dir == 2 ? 1 : 0;
  const double dirY = dir == 3 ? -1 : dir == 4 ? 1 : 0;
  if (action == "left" || action == "right" || action == "up" || action == "down") {
    // The stretch pulses between 0.06 and 0.18 over the loop. The body lengthens along the
    // direction of travel and narrows across it by 0.6 of that.
    const double stretch = 0.12 + 0.06 * std::sin(phase * 6.2831853);
    p.sx = 1 + (dirX != 0 ? stretch : -stretch * 0.6);
    p.sy = 1 + (dirY != 0 ? stretch : -stretch * 0.6);
    p.lookX = dirX;
    p.lookY = dirY;
    p.speedLines = dir;
  } else if (action.rfind("collide_", 0) == 0) {
    // The reverse of moving: squashed by up to 0.3 along the hit axis, widened by half that across
    // it, and pushed up to 1.8 points toward the hit side at the peak.
    const double k = bump(t) * 0.3;
    p.sx = 1 - (dirX != 0 ? k : -k * 0.5);
    p.sy = 1 - (dirY != 0 ? k : -k * 0.5);
    p.dx = dirX * k * 6;
    p.dy = dirY * k * 6;
    p.lookX = dirX;
    p.lookY = dirY;
    p.eyes = t < 0.5 ? Eyes::Closed : Eyes::Open;
  } else if (action == "onfire") {
    p.fire = true;
    p.flame = phase;
    p.eyes = Eyes::Worried;
    p.dy = -0.6 * std::sin(phase * 6.2831853);
  } else if (action == "death") {
    p.eyes = Eyes::Cross;
    p.burst = t;
    p.sx = p.sy = 1 - 0.5 * t;
    p.alpha = 1 - 0.8 * t;
  } else if (action == "victory") {
    // |sin(3 pi t)| gives three hops over the animation, each with a squash at the landing.
    const double hop = std::abs(std::sin(t * 3.14159265 * 3));
    p.dy = -hop * 3.5;
    p.sx = 1 + 0.1 * (1 - hop);
    p.sy = 1 - 0.1 * (1 - hop);
    p.eyes = Eyes::Happy;
    p.sparkle = t;
    // Fades over the last 15 percent of the animation, down to 0.4 at t = 1.
    p.alpha = t > 0.85 ? 1 - (t - 0.85) / 0.15 * 0.6 : 1;
  } else if (action == "closing_eyes") {
    p.eyes = t < 0.35 ? Eyes::Open : t < 0.8 ? Eyes::Half : Eyes::Closed;
    p.sy = 1 - 0.05 * t;
    p.dy = 0.5 * t;
  } else if (action == "sleepy") {
    p.eyes = Eyes::Closed;
    const double breathe = std::sin(phase * 6.2831853);
    p.sy = 0.95 + 0.03 * breathe;
    p.dy = 0.5 - 0.5 * breathe;
    // max guards the modulo against a count of zero or less.
    p.sleepZ = index % std::max(1, count);
  }
  return p;
}

}  // namespace assetgen
