// ScrollLayer: the vertical drag-and-flick scroller of the pack and level lists. Its children
// are the list's rows and it scrolls by moving itself: its position's y is the scroll offset,
// 0 showing the top of the list, larger values moving the content up.
//
// The finger drags the list at three quarters of its speed without bounds. A release within
// 0.35 s after some movement starts a flick that moves the list by 1 % of what is left each
// frame; outside the bounds the flick also loses 40 % a frame and ends below 2 points. A list
// at rest outside its bounds eases back to the bound it crossed. Touches at GL y 0 or below
// are ignored.
//
// A list hands touches on to its row buttons (rowContainer) only while nothing scrolls and
// only above the lowest 40 points of the screen, converted into the layer's own space. The
// plain ScrollLayer has no rows. Leaving the stage stops everything and snaps the list into
// its bounds. Main thread only.
#pragma once

#include "engine/core/KxLayer.h"

class ButtonContainer;

class ScrollLayer : public KxLayer {
public:
    // Touches below this GL y never reach the rows (the bottom bar lies there).
    static constexpr float kRowTouchFloor = 40;

    static KxRef<ScrollLayer> node();
    // Touches on, then the scroll variables.
    void init();

    // Console line, then every field to its starting value and the class's bounce-back.
    virtual void setupScrollVariables();
    // The largest scroll offset: the height of the list's content below the screen.
    void setupScrollHeight(float height);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void clearVariables();
    // An offset outside the bounds becomes the bound, at once.
    void clipToBounds();
    void bounceStarted();
    void bounceFinished();
    void enable();
    void disable();

    void kxTouchesBegan(const platform::TouchSet& touches, const platform::Event& event) override;
    void kxTouchesMoved(const platform::TouchSet& touches, const platform::Event& event) override;
    void kxTouchesEnded(const platform::TouchSet& touches, const platform::Event& event) override;

    KxPoint originPos() const { return originPos_; }
    KxPoint oldPos() const { return oldPos_; }
    KxPoint currentPos() const { return currentPos_; }
    float deltaMove() const { return deltaMove_; }
    float flickMove() const { return flickMove_; }
    bool bouncingBack() const { return bouncingBack_; }
    bool touchInProgress() const { return touchInProgress_; }
    bool flickInProgress() const { return flickInProgress_; }
    bool moveInProgress() const { return moveInProgress_; }
    bool usesElastic() const { return usesElastic_; }
    void setUsesElastic(bool elastic) { usesElastic_ = elastic; }
    bool noScrollActions() const { return noScrollActions_; }
    double startTime() const { return startTime_; }
    float upperBound() const { return upperBound_; }
    float lowerBound() const { return lowerBound_; }
    float rebounceTime() const { return rebounceTime_; }
    float rebounceRate() const { return rebounceRate_; }

protected:
    // Writes the console line and sets every field to its starting value with that bounce-back.
    void resetScrollVariables(const char* consoleLine, float rebounceTime, float rebounceRate);
    // The row buttons the touches go on to; none for the plain layer.
    virtual ButtonContainer* rowContainer() const { return nullptr; }

private:
    float offset() const { return position().y; }
    void setOffset(float offset);
    void bounceBackTo(float bound);
    // Each touch of the set above the floor, in the layer's space, to the rows while nothing
    // scrolls.
    void passToRows(const platform::TouchSet& touches, void (ButtonContainer::*update)(KxPoint));

    KxPoint originPos_;
    KxPoint oldPos_;
    KxPoint currentPos_;
    float deltaMove_ = 0;
    float flickMove_ = 0;
    bool bouncingBack_ = false;
    bool touchInProgress_ = false;
    bool flickInProgress_ = false;
    bool moveInProgress_ = false;
    bool usesElastic_ = false;
    bool noScrollActions_ = false;
    // Kept in full: a 32-bit time since boot loses whole frames after a few days of uptime.
    double startTime_ = 0;
    float upperBound_ = 0;
    float lowerBound_ = 260;
    float flickSpeedMultiplier_ = 6.0f;
    float dragMultiplier_ = 0.75f;
    float singleScrollSegmentPercent_ = 0.01f;
    float decelerationPercent_ = 0.6f;
    float flickMaxTime_ = 0.35f;
    float rebounceTime_ = 0.5f;
    float rebounceRate_ = 8.0f;
};
