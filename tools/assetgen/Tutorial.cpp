#include "tools/assetgen/Tutorial.h"

namespace assetgen {

namespace {

// Centre of a cell in picture points.
std::pair<double, double> at(double col, double row) {
  return {kTutorialLeft + (col + 0.5) * kTutorialCell, kTutorialTop + (row + 0.5) * kTutorialCell};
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
      s.blocks = {{"player", "right", 1, 0, 1.5}, {"exit", "", 0, 3, 1.5}};
      s.arrows = {arrow({{0.6, 1.5}, {2.4, 1.5}})};
      break;
    case 2:  // another way, past a star
      s.blocks = {{"player", "", 0, 0, 3}, {"star", "", 0, 1.5, 0}, {"exit", "", 0, 3, 3}};
      s.arrows = {arrow({{0, 2.4}, {0, 0}, {3, 0}, {3, 2.4}}), arrow({{0.6, 3}, {2.4, 3}})};
      break;
    case 3:  // spikes kill
      s.blocks = {{"player", "right", 0, 0, 1.5}, {"spike", "", 0, 3, 1.5}};
      s.arrows = {arrow({{0.6, 1.5}, {2.45, 1.5}}, true)};
      break;
    case 4:  // a fireball sets the player alight; burning, it destroys a wall
      s.blocks = {{"player", "", 0, 0, 0.5}, {"fire", "", 0, 3, 0.5}, {"player", "onfire", 1, 0, 2.5},
                  {"wall", "burned", 1, 3, 2.5}};
      s.arrows = {arrow({{0.6, 0.5}, {2.4, 0.5}}), arrow({{0.6, 2.5}, {2.4, 2.5}})};
      break;
    case 5:  // tunnels pass one axis only
      s.blocks = {{"player", "down", 0, 2, 0}, {"tunnel", "idle", 0, 2, 1.5}};
      s.arrows = {arrow({{2, 0.6}, {2, 3.3}}), arrow({{0, 1.5}, {1.35, 1.5}}, true)};
      break;
    case 6:  // corners turn the player
      s.blocks = {{"player", "down", 0, 1, 0}, {"corner", "idle", 0, 1, 2}};
      s.arrows = {arrow({{1, 0.6}, {1, 2}, {3.3, 2}})};
      break;
    case 7:  // one-ways pass one direction only
      s.blocks = {{"player", "down", 0, 0.5, 0}, {"oneway", "open", 0, 0.5, 1.5}, {"oneway", "open", 0, 2.5, 1.5},
                  {"player", "up", 0, 2.5, 3}};
      s.arrows = {arrow({{0.5, 0.6}, {0.5, 3.3}}), arrow({{2.5, 2.4}, {2.5, 2.1}}, true)};
      break;
    case 8:  // a key opens a gate
      s.blocks = {{"player", "right", 0, 0, 1.5}, {"key", "", 0, 1.5, 1.5}, {"door", "", 0, 3, 1.5}};
      s.arrows = {arrow({{0.6, 1.5}, {1.05, 1.5}}), arrow({{2.0, 1.5}, {2.4, 1.5}})};
      break;
    default: {  // teleports link two places
      s.blocks = {{"player", "right", 0, 0, 0.5}, {"teleport", "", 0, 2, 0.5}, {"teleport", "", 2, 1, 2.5}};
      s.arrows = {arrow({{0.6, 0.5}, {1.45, 0.5}}), arrow({{1.6, 2.5}, {3.3, 2.5}})};
      TutorialArrow link = arrow({{2, 0.5}, {1, 2.5}});
      link.link = true;
      s.arrows.insert(s.arrows.begin(), link);
      break;
    }
  }
  return s;
}

}  // namespace assetgen
