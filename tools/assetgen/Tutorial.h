// What each tutorial picture shows, in both themes: a few blocks on a small 4 x 4 board and the
// arrows of the move it explains. Cells are 22 points, a little larger than the board's; the
// picture fits beside the dialog's text lines, clear of the buttons below it.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct TutorialBlock {
  std::string subject;
  std::string action;
  int index = 0;
  double col = 0;  // cell column and row from the top-left, may be fractional
  double row = 0;
};

struct TutorialArrow {
  std::vector<std::pair<double, double>> path;  // points (not cells)
  bool blocked = false;                         // ends in a cross: no way through
  bool link = false;                            // a link between two places, not a move
};

struct TutorialScene {
  std::vector<TutorialBlock> blocks;
  std::vector<TutorialArrow> arrows;
};

inline constexpr int kTutorialWidth = 96;
inline constexpr int kTutorialHeight = 92;
inline constexpr double kTutorialCell = 22;
inline constexpr double kTutorialLeft = 4;
inline constexpr double kTutorialTop = 2;

// Page 1..9.
TutorialScene tutorialScene(int page);

}  // namespace assetgen
