#include "tools/assetgen/Tutorial.h"

namespace assetgen {

namespace {

// Centre of a cell in picture points.
std::pair<double, double> at(double col, double row) {
  return {kTutorialLeft + col * 20 + 10, kTutorialTop + row * 20 + 10};
}

TutorialArrow arrow(std::initializer_list<std::pair<double, double>> cells, bool blocked = false) {
  TutorialArrow a;
  for (auto [c, r] : cells) a.path.push_back(at(c, r));
  a.blocked = blocked;
  return a;
}

}  // namespace

TutorialScene tutorialScene(int page) {
  TutorialScene s;
  switch (page) {
    case 1:  // reach the X
      s.blocks = {{"player", "right", 1, 0, 2.5}, {"exit", "", 0, 4, 2.5}};
      s.arrows = {arrow({{0.6, 2.5}, {3.4, 2.5}})};
      break;
    case 2:  // another way past a star
      s.blocks = {{"player", "", 0, 0, 5}, {"star", "", 0, 2, 1}, {"exit", "", 0, 4, 5}};
      s.arrows = {arrow({{0, 4.4}, {0, 1}, {4, 1}, {4, 4.4}}), arrow({{0.6, 5}, {3.4, 5}})};
      break;
    case 3:  // spikes kill
      s.blocks = {{"player", "death", 2, 1, 2.5}, {"spike", "", 0, 3, 2.5}};
      s.arrows = {arrow({{0, 1}, {1, 1}, {1, 1.9}})};
      s.blocks.push_back({"player", "right", 0, 0, 1});
      break;
    case 4:  // fireball sets the player alight, burning walls
      s.blocks = {{"player", "", 0, 0, 1}, {"fire", "", 0, 3, 1}, {"player", "onfire", 1, 1, 4},
                  {"wall", "burned", 1, 4, 4}};
      s.arrows = {arrow({{0.6, 1}, {2.4, 1}}), arrow({{1.6, 4}, {3.4, 4}})};
      break;
    case 5:  // tunnels pass one axis only
      s.blocks = {{"player", "down", 0, 2, 0}, {"tunnel", "idle", 0, 2, 2.5}};
      s.arrows = {arrow({{2, 0.6}, {2, 4.8}}), arrow({{0, 2.5}, {1.4, 2.5}}, true)};
      break;
    case 6:  // corners turn the player
      s.blocks = {{"player", "down", 0, 2, 0}, {"corner", "idle", 0, 2, 3}};
      s.arrows = {arrow({{2, 0.6}, {2, 3}, {5, 3}})};
      break;
    case 7:  // one-ways pass one direction only
      s.blocks = {{"player", "down", 0, 1, 0}, {"oneway", "open", 0, 1, 2.5}, {"player", "up", 0, 4, 5}};
      s.blocks.push_back({"oneway", "open", 0, 4, 2.5});
      s.arrows = {arrow({{1, 0.6}, {1, 4.8}}), arrow({{4, 4.4}, {4, 3.1}}, true)};
      break;
    case 8:  // a key opens a gate
      s.blocks = {{"player", "right", 0, 0, 2.5}, {"key", "", 0, 2, 2.5}, {"door", "", 0, 4, 2.5}};
      s.arrows = {arrow({{0.6, 2.5}, {1.4, 2.5}}), arrow({{2.6, 2.5}, {3.4, 2.5}})};
      break;
    default:  // teleports link two places
      s.blocks = {{"player", "right", 0, 0, 1}, {"teleport", "", 0, 2.5, 1}, {"teleport", "", 2, 2.5, 4.5}};
      s.arrows = {arrow({{0.6, 1}, {1.9, 1}}), arrow({{3.1, 4.5}, {5, 4.5}})};
      break;
  }
  return s;
}

}  // namespace assetgen
