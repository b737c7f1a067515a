#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TouchInput.h"

using namespace platform;

namespace {

struct Call {
    std::string phase;
    KxRef<Touch> touch;
    KxPoint location;
    KxPoint previous;
    double timestamp = 0;
    int tapCount = 0;
    size_t setSize = 0;
};

struct TouchRecorder : TouchDelegate {
    std::vector<Call> calls;
    void record(const char* phase, const TouchSet& touches, const Event& event)
    {
        Touch* t = touches.front().get();
        calls.push_back({phase, touches.front(), t->locationInView(), t->previousLocationInView(), event.timestamp,
                         t->tapCount(), touches.size()});
        EXPECT_EQ(event.allTouches.size(), 1u);
        EXPECT_EQ(t->timestamp(), event.timestamp);
    }
    void touchesBegan(const TouchSet& t, const Event& e) override { record("began", t, e); }
    void touchesMoved(const TouchSet& t, const Event& e) override { record("moved", t, e); }
    void touchesEnded(const TouchSet& t, const Event& e) override { record("ended", t, e); }
    void touchesCancelled(const TouchSet& t, const Event& e) override { record("cancelled", t, e); }
};

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
{
    SDL_Event e{};
    e.button.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

struct TouchInputTest : testing::Test {
    TouchInput input;
    TouchRecorder recorder;
    // A window twice the device's landscape size with bars of 80 on the left and right.
    Presentation window{{1120, 640}, {320, 480}};

    void SetUp() override { input.setDelegate(&recorder); }
    std::vector<std::string> phases() const
    {
        std::vector<std::string> result;
        for (const Call& c : recorder.calls)
            result.push_back(c.phase);
        return result;
    }
};

TEST_F(TouchInputTest, MouseDragIsOneTouchFromBeganToEnded)
{
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 40), window, 1.0);
    input.handle(mouseMotion(120, 40), window, 1.1);
    input.handle(mouseMotion(120, 40), window, 1.15); // no change: no move
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 140, 80), window, 1.2);
    ASSERT_EQ(phases(), (std::vector<std::string>{"began", "moved", "ended"}));
    const auto& c = recorder.calls;
    EXPECT_EQ(c[0].touch.get(), c[1].touch.get());
    EXPECT_EQ(c[1].touch.get(), c[2].touch.get());
    EXPECT_EQ(c[0].location, (KxPoint{300, 10}));
    EXPECT_EQ(c[0].previous, (KxPoint{300, 10}));
    EXPECT_EQ(c[1].location, (KxPoint{300, 20}));
    EXPECT_EQ(c[1].previous, (KxPoint{300, 10}));
    EXPECT_EQ(c[2].location, (KxPoint{280, 30}));
    EXPECT_DOUBLE_EQ(c[2].timestamp, 1.2);
    EXPECT_EQ(c[2].setSize, 1u);
    EXPECT_EQ(input.current(), nullptr);
}

TEST_F(TouchInputTest, IgnoresOtherButtonsHoversBarsAndFingerCopies)
{
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 40, SDL_BUTTON_RIGHT), window, 0);
    input.handle(mouseMotion(200, 40), window, 0);
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 40, 40), window, 0); // on the left bar
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 40, 40), window, 0);
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 40, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), window, 0);
    EXPECT_TRUE(recorder.calls.empty());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(input.handle(key, window, 0));
    EXPECT_TRUE(input.handle(mouseMotion(1, 1), window, 0));
}

TEST_F(TouchInputTest, FollowsTheFirstFingerOnlyAndClampsItsMoves)
{
    input.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), window, 0);
    input.handle(finger(SDL_FINGERDOWN, 8, 0.6f, 0.5f), window, 0);
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 300, 300), window, 0);
    input.handle(finger(SDL_FINGERMOTION, 8, 0.7f, 0.5f), window, 0);
    input.handle(finger(SDL_FINGERMOTION, 7, 0.0f, 0.5f), window, 0.1); // into the bar
    input.handle(finger(SDL_FINGERUP, 8, 0.7f, 0.5f), window, 0.2);
    input.handle(finger(SDL_FINGERUP, 7, 0.0f, 0.5f), window, 0.3);
    ASSERT_EQ(phases(), (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(recorder.calls[0].location, (KxPoint{160, 240}));
    EXPECT_EQ(recorder.calls[1].location, (KxPoint{160, 0}));
}

TEST_F(TouchInputTest, CancelEndsTheTouchAndTheNextOneIsNew)
{
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 40), window, 0);
    Touch* first = input.current();
    ASSERT_NE(first, nullptr);
    input.cancel(0.5);
    input.cancel(0.6);
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 40), window, 0.7);
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 40), window, 0.8);
    ASSERT_EQ(phases(), (std::vector<std::string>{"began", "cancelled", "began"}));
    EXPECT_EQ(recorder.calls[1].touch.get(), first);
    EXPECT_EQ(recorder.calls[1].touch->phase(), TouchPhase::Cancelled);
    EXPECT_NE(recorder.calls[2].touch.get(), first);
    EXPECT_EQ(recorder.calls[2].tapCount, 1);
}

TEST_F(TouchInputTest, QuickTapsNearbyCountUp)
{
    auto tap = [&](int x, double at) {
        input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, x, 40), window, at);
        input.handle(mouseButton(SDL_MOUSEBUTTONUP, x, 40), window, at + 0.05);
        return recorder.calls.back().tapCount;
    };
    EXPECT_EQ(tap(100, 0.0), 1);
    EXPECT_EQ(tap(104, 0.2), 2);
    EXPECT_EQ(tap(100, 0.4), 3);
    EXPECT_EQ(tap(100, 1.0), 1);  // too late
    EXPECT_EQ(tap(400, 1.1), 1);  // too far
}

TEST_F(TouchInputTest, WithoutADelegateTouchesAreDroppedButTracked)
{
    input.setDelegate(nullptr);
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 40), window, 0);
    EXPECT_NE(input.current(), nullptr);
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 40), window, 0);
    EXPECT_EQ(input.current(), nullptr);
}

} // namespace
