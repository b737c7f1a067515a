// Animation curves shared by both themes: how far along an animation a frame is, bumps,
// and the player's pose (squash, stretch, eyes, fire) for each of its animations.
#pragma once

#include <string>

namespace assetgen {

// Frame i of n as a fraction in [0, 1]; frames beyond n repeat the last one.
double progress(int index, int count);
// Frame i of n as a fraction of a loop in [0, 1).
double loopPhase(int index, int count);
// A knock that peaks early and settles: 1 at t = 0.2, back to 0 at t = 1.
double bump(double t);

enum class Eyes { Open, Half, Closed, Happy, Cross, Worried };

struct PlayerPose {
  double dx = 0;       // body shift, points
  double dy = 0;       // (y downwards)
  double sx = 1;       // body scale
  double sy = 1;
  double lookX = 0;    // pupils, -1..1
  double lookY = 0;
  Eyes eyes = Eyes::Open;
  bool fire = false;
  double flame = 0;    // flicker phase of the flames
  double alpha = 1;    // fading body
  double burst = 0;    // 0..1: break-up of a death
  double sparkle = -1; // victory sparkles phase, < 0 none
  int speedLines = 0;  // 0 none, else direction code 1 left 2 right 3 up 4 down
  int sleepZ = -1;     // sleepy "z" phase, < 0 none
};

// The pose for an animation action ("", "left", "collide_up", "victory"...), frame i of n.
PlayerPose playerPose(const std::string& action, int index, int count);

// Direction code of "left", "right", "up"/"top", "down"/"bottom" at the end of an action; 0 none.
int directionOf(const std::string& action);

}  // namespace assetgen
