// Placing engine nodes as views of the portrait host view. The news and banner views are laid
// out in the host's portrait points (320 x 480, origin top left, y downwards) and turned by
// quarter turns, as views over a landscape game are; the game itself draws in landscape GL
// points (480 x 320, origin bottom left, y upwards). These helpers turn one into the other.
#pragma once

#include <string>

#include "engine/core/KxNode.h"
#include "engine/graphics/KxSprite.h"

namespace hostview {

// The host's portrait size in points.
inline constexpr float kWidth = 320;
inline constexpr float kHeight = 480;

// A point of the portrait host in the game's GL points.
KxPoint toGL(KxPoint hostPoint);

// Makes node a view of the host: size (its own width and height, laid out y downwards),
// centred at the host point and turned by the angle (radians, clockwise on the screen as the
// host's views turn).
void place(KxNode* node, KxSize size, KxPoint hostCenter, float turn);

// Puts child's centre at a point of its view's own layout (y downwards).
void setCenter(KxNode* child, KxNode* view, KxPoint layoutPoint);

// A GL point in the view's own layout (y downwards).
KxPoint layoutPoint(KxNode* view, KxPoint glPoint);

// Whether the layout point lies in the child's frame (as laid out in its view).
bool frameContains(KxNode* child, KxNode* view, KxPoint layoutPoint);

// An image view of the resource picture "name.png": the "name@2x.png" file when hd is set or
// the screen's scale is 2. A missing picture gives an empty image view (logged), so the
// layout around it stays the same.
KxRef<KxSprite> imageView(const std::string& name, bool hd);

} // namespace hostview
