// KxGridBase: a node's effect grid, as the node's visit sees it. While the grid is active the
// visit lets it capture the node's drawing (beforeDraw) and draw the captured picture through
// its mesh (afterDraw). The grid effects implement it.
#pragma once

#include "platform/KxObject.h"

class KxNode;

class KxGridBase : public KxObject {
public:
    virtual bool active() const = 0;
    // Starts rendering into the grid's texture under a 2D projection over the window.
    virtual void beforeDraw() = 0;
    // Ends the capture and draws the texture through the grid's mesh.
    virtual void afterDraw(KxNode* target) = 0;
};
