/*
 * Checks the news panel and its tab. The layout tests build views straight from news dictionaries
 * and check where the hide and second buttons sit for each button setting, how later dictionaries
 * refresh the buttons and text, and which touches the top and bottom tabs claim. At scales 1 and
 * 2, the drawing test fetches a text news from the loopback server through the news controller and
 * compares the panel and then the tab with golden pictures. It needs settle() so the download
 * thread's result reaches the main run loop before the shot.
 */
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "game/online/MakerServer.h"
#include "game/online/NewsHandler.h"
#include "game/online/NewsTriggerView.h"
#include "game/online/NewsView.h"
#include "tests/support/GoldenImage.h"

namespace {

// Every value is set as a string, so the cases below test how the view reads text flags such as
// "YES" and "1".
KxValue news(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    KxValue dict = KxValue::Dictionary{};
    for (const auto& [key, value] : entries)
        dict.set(key, value);
    return dict;
}

class NewsViewTest : public OnlineTest {};

TEST_F(NewsViewTest, ButtonsStandBySecondButtonOrAloneInTheMiddle)
{
    struct Case {
        const char* name;
        KxValue dict;
        KxPoint hide;
        bool second;
    };
    // With a second button the two buttons sit symmetric about x 160, since 105.6 and 214.4 are
    // each 54.4 from it. The type check is case-sensitive, so "free" counts as unknown and leaves
    // the hide button alone in the middle.
    const Case cases[] = {
        {"free", news({{"optionalButton", "YES"}, {"optButtonType", "FREE"}}), {105.6f, 336}, true},
        {"paid", news({{"optionalButton", "1"}, {"optButtonType", "PAID"}}), {105.6f, 336}, true},
        {"no second button", news({{"optionalButton", "NO"}, {"optButtonType", "FREE"}}), {160, 336}, false},
        {"unknown type", news({{"optionalButton", "YES"}, {"optButtonType", "free"}}), {160, 336}, false},
    };
    for (const Case& c : cases) {
        KxRef<NewsView> panel = NewsView::viewWithDict(c.dict, true, true);
        ASSERT_TRUE(panel) << c.name;
        const KxPoint hide = panel->layoutCenter(panel->buttonCancel());
        EXPECT_NEAR(hide.x, c.hide.x, 0.01) << c.name;
        EXPECT_NEAR(hide.y, c.hide.y, 0.01) << c.name;
        ASSERT_EQ(bool(panel->buttonDownload()), c.second) << c.name;
        if (c.second) {
            const KxPoint second = panel->layoutCenter(panel->buttonDownload());
            EXPECT_NEAR(second.x, 214.4, 0.01) << c.name;
            EXPECT_NEAR(second.y, 336, 0.01) << c.name;
        }
    }
    // A null dictionary gives no view at all.
    EXPECT_FALSE(NewsView::viewWithDict(nullptr, true, true));
}

TEST_F(NewsViewTest, RefreshingButtonsFollowsTheLatestNews)
{
    KxRef<NewsView> panel = NewsView::viewWithDict(news({{"optionalButton", "YES"}, {"optButtonType", "FREE"}}), true, true);
    // Another type leaves the buttons as they were; a news without the button centres the hide button.
    panel->refreshButtonsWithDict(news({{"optionalButton", "YES"}, {"optButtonType", "BOTH"}}));
    EXPECT_TRUE(panel->buttonDownload());
    EXPECT_NEAR(panel->layoutCenter(panel->buttonCancel()).x, 105.6, 0.01);
    // Clearing drops the second button and the text label, and the refreshes below must rebuild
    // them.
    panel->clearGraphicsAndText();
    EXPECT_FALSE(panel->buttonDownload());
    EXPECT_FALSE(panel->textLabel());
    panel->refreshButtonsWithDict(news({{"optionalButton", "NO"}}));
    EXPECT_NEAR(panel->layoutCenter(panel->buttonCancel()).x, 160, 0.01);
    panel->refreshButtonsWithDict(news({{"optionalButton", "YES"}, {"optButtonType", "PAID"}}));
    ASSERT_TRUE(panel->buttonDownload());
    // The rebuilt button is put on the banner view.
    EXPECT_EQ(panel->buttonDownload()->parent(), panel->bannerView());
    panel->refreshTextWithDict(news({{"msg", "Again"}}));
    ASSERT_TRUE(panel->textLabel());
    EXPECT_EQ(panel->textLabel()->string(), "Again");
}

TEST_F(NewsViewTest, TabHangsFromTheTopEdgeOfTheLandscapeScreen)
{
    KxRef<NewsTriggerView> top = NewsTriggerView::viewWithFrame({{0, 0}, {200, 40}}, true, true);
    ASSERT_TRUE(top->topTrigger());
    EXPECT_FALSE(top->bottomTrigger());
    // The probes sit just inside and outside a 200 by 40 box centred on x 240 against the top
    // edge: y 281 is claimed and 279 is not, and x 141 is claimed and 120 is not.
    EXPECT_TRUE(top->claimsTouch({240, 319}));
    EXPECT_TRUE(top->claimsTouch({141, 281}));
    EXPECT_FALSE(top->claimsTouch({240, 279}));
    EXPECT_FALSE(top->claimsTouch({120, 300}));

    // With false as the third argument only the bottom tab is made, and it claims a touch at the
    // bottom edge instead.
    KxRef<NewsTriggerView> bottom = NewsTriggerView::viewWithFrame({{0, 0}, {200, 40}}, true, false);
    ASSERT_TRUE(bottom->bottomTrigger());
    EXPECT_TRUE(bottom->claimsTouch({240, 1}));
    EXPECT_FALSE(bottom->claimsTouch({240, 300}));
}

class NewsDrawingTest : public OnlineTest, public testing::WithParamInterface<float> {
protected:
    NewsDrawingTest() : OnlineTest(GetParam()) {}
    // The views over a plain frame, so that the pictures do not follow the menu's looks.
    platform::Image overPlainGreen()
    {
        gl->surface().bind();
        glClearColor(0.3f, 0.6f, 0.3f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return screenWithOverlay();
    }
};

TEST_P(NewsDrawingTest, TextNewsWithAFreeButtonThenTheTab)
{
    // The feed turns on a text news with a free second button, which is the case the first golden
    // picture records.
    server_.respond(MakerServer::kNewsFeedPath, 200,
                    "<feeds><news bundle=\"Quorbit\"><enabled>1</enabled><version>1</version><type>TXT</type>"
                    "<msg>Nine packs of sliding puzzles, and more to come. Tap Get it to see them all!</msg>"
                    "<optionalButton>YES</optionalButton><optButtonType>FREE</optButtonType></news></feeds>");
    NewsHandler::getSingleton()->launchThreadedRefresh();
    // Without settle the thread's result would still be waiting on the main run loop, and the
    // panel would not be up for the shot.
    settle();
    const platform::Image shot = overPlainGreen();
    // int() keeps a decimal point out of the golden name, so 2.0f gives "game/news_text_scale2".
    const std::string scale = std::to_string(int(GetParam()));
    EXPECT_TRUE(matchesGolden("game/news_text_scale" + scale, shot));

    // The panel shown, then the tab on the menu.
    NewsHandler::getSingleton()->hideAll();
    NewsHandler::getSingleton()->showNewsTrigger();
    EXPECT_TRUE(matchesGolden("game/news_tab_scale" + scale, overPlainGreen()));
}

// Parameter names may hold only letters, digits and underscores, so the float goes through int and
// 1.0f names the case "scale1".
INSTANTIATE_TEST_SUITE_P(Scales, NewsDrawingTest, testing::Values(1.0f, 2.0f),
                         [](const testing::TestParamInfo<float>& info) { return "scale" + std::to_string(int(info.param)); });

} // namespace
