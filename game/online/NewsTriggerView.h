// NewsTriggerView: the small news tab at the top or bottom edge of the screen; touching it
// asks NewsHandler for the news again (a user-style refresh). Laid out as a view of the
// portrait host (see HostViewPlacement) and drawn by the engine; NewsHandler shows and hides it.
// Main thread only.
#pragma once

#include "OverlayHostView.h"
#include "engine/graphics/KxSprite.h"

class NewsTriggerView : public OverlayNode {
public:
    ~NewsTriggerView() override;

    // The tab of the frame's size (its origin is not used): the top picture hanging from its
    // upper edge or the bottom one resting on its lower edge; in landscape turned a quarter
    // turn and centred on the landscape screen's top (or bottom) edge.
    static KxRef<NewsTriggerView> viewWithFrame(KxRect frame, bool isLandscape, bool useTop);
    void initWithFrame(KxRect frame, bool isLandscape, bool useTop);

    // The touches on the tab; one that ends asks for the news.
    bool claimsTouch(KxPoint glPoint) override;
    void touch(platform::TouchPhase phase, KxPoint glPoint) override;
    void touchesEnded(KxPoint glPoint);

    // Re-place the tab at the top or bottom edge of a portrait host, turned by π when the
    // device is upside down.
    void frameTop();
    void frameBottom();
    void frameTopNormal();
    void frameTopRotated();
    void frameBottomNormal();
    void frameBottomRotated();

    void cleanup() override;

    KxSprite* topTrigger() const { return topTrigger_.get(); }
    KxSprite* bottomTrigger() const { return bottomTrigger_.get(); }
    float triggerHeight() const { return triggerHeight_; }

private:
    void placeAt(KxPoint hostCenter, float turn);

    KxRef<KxSprite> topTrigger_;
    KxRef<KxSprite> bottomTrigger_;
    float triggerHeight_ = 0;
    float triggerHeightHalf_ = 0;
    float dWidth_ = 0;
    float dHeight_ = 0;
    float dWidthHalf_ = 0;
    float dHeightHalf_ = 0;
};
