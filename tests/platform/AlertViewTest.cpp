/*
 * Exercises the platform's modal alert: how its buttons are numbered and laid out, how a click
 * reaches the delegate and takes the alert off the shared overlay, how stacked alerts share
 * touches, and how window touches are split between the alert and the engine's touch delegate.
 * Answers records every delegate call, EngineTouches records the phases the engine receives, and
 * mouse builds the SDL events that TouchInput handles. Each fixture purges the shared overlay in
 * TearDown so no alert outlives its test. The drawing test also checks the GL state left after the
 * overlay draws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AlertView.h"
#include "platform/KxAssert.h"
#include "platform/Overlay.h"
#include "platform/Screenshot.h"
#include "platform/TouchInput.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/GoldenImage.h"

using namespace platform;

namespace {

struct Answers : AlertViewDelegate {
    std::vector<std::pair<AlertView*, int>> clicks;
    void alertView(AlertView* alert, int index) override { clicks.emplace_back(alert, index); }
};

struct EngineTouches : TouchDelegate {
    std::vector<std::string> phases;
    void touchesBegan(const TouchSet&, const Event&) override { phases.push_back("began"); }
    void touchesMoved(const TouchSet&, const Event&) override { phases.push_back("moved"); }
    void touchesEnded(const TouchSet&, const Event&) override { phases.push_back("ended"); }
    void touchesCancelled(const TouchSet&, const Event&) override { phases.push_back("cancelled"); }
};

// Motion events fill the union's motion member and button events its button member, always with
// the left button; coordinates are truncated to whole pixels.
SDL_Event mouse(Uint32 type, KxPoint point)
{
    SDL_Event e{};
    if (type == SDL_MOUSEMOTION) {
        e.motion.type = type;
        e.motion.x = int(point.x);
        e.motion.y = int(point.y);
    } else {
        e.button.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(point.x);
        e.button.y = int(point.y);
    }
    return e;
}

// For example, origin (100, 200) and size 80 by 40 give (140, 220).
KxPoint centre(KxRect r)
{
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

struct AlertViewTest : testing::Test {
    void TearDown() override { Overlay::purgeShared(); }

    Answers answers;
};

TEST_F(AlertViewTest, ButtonsAreNumberedCancelFirstAndLaidOutAsTheirCount)
{
    // The cancel title takes index 0 and the other titles follow from 1; an index past the last
    // gives an empty title.
    auto two = AlertView::alertWithTitle("Info", "Message", &answers, "No Thanks", {"Get It!"});
    EXPECT_EQ(two->numberOfButtons(), 2);
    EXPECT_EQ(two->cancelButtonIndex(), 0);
    EXPECT_EQ(two->buttonTitleAtIndex(1), "Get It!");
    EXPECT_EQ(two->buttonTitleAtIndex(2), "");
    // Side by side, the cancel button on the left.
    EXPECT_LT(two->buttonRect(0, 1).origin.x, two->buttonRect(1, 1).origin.x);
    // The second argument of buttonRect is the scale, as with boxRect; at scale 1 both buttons
    // share a row.
    EXPECT_EQ(two->buttonRect(0, 1).origin.y, two->buttonRect(1, 1).origin.y);

    auto three = AlertView::alertWithTitle("T", "M", nullptr, "Close", {"A", "B"});
    // A column with the cancel button at the bottom.
    EXPECT_LT(three->buttonRect(1, 1).origin.y, three->buttonRect(2, 1).origin.y);
    EXPECT_LT(three->buttonRect(2, 1).origin.y, three->buttonRect(0, 1).origin.y);

    // An empty cancel title means there is no cancel button: its index is -1, and the other titles
    // start at 0.
    auto noCancel = AlertView::alertWithTitle("T", "M", nullptr, "", {"OK"});
    EXPECT_EQ(noCancel->cancelButtonIndex(), -1);
    EXPECT_EQ(noCancel->buttonTitleAtIndex(0), "OK");
}

TEST_F(AlertViewTest, LongMessageStaysOnTheScreen)
{
    std::string message;
    for (int i = 0; i < 80; ++i)
        message += "A very long message line that wraps. ";
    auto alert = AlertView::alertWithTitle("Title", message, nullptr, "OK");
    // At either scale the box must fit the 320-point-high screen, and the button must end inside
    // the box.
    for (float scale : {1.f, 2.f}) {
        KxRect box = alert->boxRect(scale);
        EXPECT_GE(box.origin.y, 0) << scale;
        EXPECT_LE(box.origin.y + box.size.height, 320) << scale;
        KxRect button = alert->buttonRect(0, scale);
        EXPECT_LE(button.origin.y + button.size.height, box.origin.y + box.size.height) << scale;
    }
}

TEST_F(AlertViewTest, ClickTellsTheDelegateThenTheAlertGoes)
{
    auto alert = AlertView::alertWithTitle("Info", "Message", &answers, "OK");
    alert->show();
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(AlertView::topAlert(), alert.get());
    // After the click removes the alert from the overlay, raw is only compared as a value and
    // never dereferenced.
    AlertView* raw = alert.get();
    alert = nullptr; // the overlay holds it while it is shown
    raw->clickButton(0);
    ASSERT_EQ(answers.clicks.size(), 1u);
    EXPECT_EQ(answers.clicks[0], std::make_pair(raw, 0));
    EXPECT_EQ(AlertView::topAlert(), nullptr);
    EXPECT_TRUE(Overlay::shared().views().empty());
}

TEST_F(AlertViewTest, ClickOnAButtonThatDoesNotExistIsRefused)
{
    auto alert = AlertView::alertWithTitle("Info", "Message", &answers, "OK");
    alert->show();
    // With a lone OK button, index 1 does not exist and -1 is refused as well; both throw
    // KxAssertionError before the delegate hears anything.
    EXPECT_THROW(alert->clickButton(1), KxAssertionError);
    EXPECT_THROW(alert->clickButton(-1), KxAssertionError);
    EXPECT_TRUE(answers.clicks.empty());
}

TEST_F(AlertViewTest, LaterAlertCoversTheEarlierUntilAnswered)
{
    auto first = AlertView::alertWithTitle("First", "", &answers, "OK");
    auto second = AlertView::alertWithTitle("Second", "", &answers, "OK");
    first->show();
    second->show();
    EXPECT_EQ(AlertView::visibleAlerts().size(), 2u);
    EXPECT_EQ(AlertView::topAlert(), second.get());
    // Only the top alert claims a touch while both are shown.
    EXPECT_FALSE(first->claimsTouch({10, 10}));
    EXPECT_TRUE(second->claimsTouch({10, 10}));
    second->clickButton(0);
    EXPECT_EQ(AlertView::topAlert(), first.get());
    // Dismissing, unlike clicking, does not tell the delegate, so the count stays at the one
    // click.
    first->dismiss();
    EXPECT_EQ(answers.clicks.size(), 1u);
}

TEST_F(AlertViewTest, WindowTouchOnAButtonAnswersAndNeverReachesTheEngine)
{
    EngineTouches engine;
    TouchInput input;
    input.setDelegate(&engine);
    // A window of exactly the landscape screen: window points are screen points.
    Presentation window{{480, 320}, {320, 480}};
    auto alert = AlertView::alertWithTitle("Pelloru 2 out NOW!", "Sequel", &answers, "No Thanks", {"Get It!"});
    alert->show();
    const KxPoint getIt = centre(alert->buttonRect(1, 1));
    const KxPoint noThanks = centre(alert->buttonRect(0, 1));

    // Down on one button, up on the other: nothing.
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, getIt), window, 0);
    // The press on Get It followed by a release over No Thanks answers neither button.
    input.handle(mouse(SDL_MOUSEMOTION, noThanks), window, 0.1);
    input.handle(mouse(SDL_MOUSEBUTTONUP, noThanks), window, 0.2);
    EXPECT_TRUE(answers.clicks.empty());
    // A touch outside the box is taken too (the alert is modal).
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, {5, 5}), window, 0.3);
    input.handle(mouse(SDL_MOUSEBUTTONUP, {5, 5}), window, 0.4);
    EXPECT_TRUE(answers.clicks.empty());

    // A press and a release on the same button answer with that button's index, 1 for Get It, and
    // none of the alert's touches reach the engine.
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, getIt), window, 1);
    input.handle(mouse(SDL_MOUSEBUTTONUP, getIt), window, 1.1);
    ASSERT_EQ(answers.clicks.size(), 1u);
    EXPECT_EQ(answers.clicks[0].second, 1);
    EXPECT_TRUE(engine.phases.empty());
    EXPECT_FALSE(alert->isVisible());

    // Gone: touches reach the engine again.
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, getIt), window, 2);
    input.handle(mouse(SDL_MOUSEBUTTONUP, getIt), window, 2.1);
    EXPECT_EQ(engine.phases, (std::vector<std::string>{"began", "ended"}));
    // Detaches engine from input before both leave scope.
    input.setDelegate(nullptr);
}

TEST_F(AlertViewTest, TouchTheEngineHasGoesOnWhenAnAlertAppears)
{
    EngineTouches engine;
    TouchInput input;
    input.setDelegate(&engine);
    Presentation window{{480, 320}, {320, 480}};
    // The press comes before any alert is shown, so the engine owns this touch.
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, {100, 100}), window, 0);
    auto alert = AlertView::alertWithTitle("Info", "", &answers, "OK");
    alert->show();
    // The release lands on the alert's OK button, yet it reaches the engine as the end of the
    // engine's touch, and the alert answers nothing.
    input.handle(mouse(SDL_MOUSEBUTTONUP, centre(alert->buttonRect(0, 1))), window, 0.1);
    EXPECT_EQ(engine.phases, (std::vector<std::string>{"began", "ended"}));
    EXPECT_TRUE(answers.clicks.empty());
    input.setDelegate(nullptr);
}

struct AlertDrawingTest : GLTest {
    void TearDown() override
    {
        Overlay::purgeShared();
        GLTest::TearDown();
    }
};

TEST_F(AlertDrawingTest, DrawnOverTheFrameAtBothScalesAndGLStateKept)
{
    for (int scale : {1, 2}) {
        // A portrait context in pixels at each scale: 320 by 480, then 640 by 960.
        GLTestContext context(320 * scale, 480 * scale);
        ASSERT_TRUE(context.valid());
        // Green scene, premultiplied blending and a model-view translation of (3, 4): the state
        // the overlay's drawing must leave as it found it, checked below.
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(3, 4, 0);

        auto alert = AlertView::alertWithTitle("Pelloru 2 out NOW!",
                                               "The long awaited sequel to Pelloru is here! With over 200 levels "
                                               "spanning 3 modes and a level editor to create your own levels!",
                                               nullptr, "No Thanks", {"Get It!"});
        alert->show();
        Overlay::shared().draw(context.surface());
        const Image shot = screenshot(context.surface());
        EXPECT_TRUE(matchesGolden("platform/alert_scale" + std::to_string(scale), shot));
        // The backdrop dims the scene around the box.
        const uint8_t* corner = shot.pixel(2 * scale, 2 * scale);
        // The green channel was 255 before the alert was drawn; the backdrop must bring it to
        // between 100 and 180.
        EXPECT_LT(corner[1], 180);
        EXPECT_GT(corner[1], 100);

        GLint src = 0, dst = 0;
        glGetIntegerv(GL_BLEND_SRC, &src);
        glGetIntegerv(GL_BLEND_DST, &dst);
        EXPECT_EQ(src, GL_ONE);
        EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
        GLfloat matrix[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
        EXPECT_EQ(matrix[12], 3);
        EXPECT_EQ(matrix[13], 4);
        // Texturing stays off, as it was before the draw.
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        // Purged inside the loop so the scale 2 pass starts with no alert left from the scale 1
        // pass.
        Overlay::purgeShared();
    }
}

} // namespace
