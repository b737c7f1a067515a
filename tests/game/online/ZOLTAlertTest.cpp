#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "game/online/ZOLTAlert.h"
#include "platform/AlertView.h"
#include "platform/Device.h"
#include "platform/Overlay.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"

namespace {

using platform::AlertView;

class ZOLTAlertTest : public OnlineTest {
protected:
    void TearDown() override
    {
        platform::Overlay::purgeShared();
        OnlineTest::TearDown();
    }
};

TEST_F(ZOLTAlertTest, ShownOnceAndGetAppOpensTheGamesDownloadPage)
{
    platform::UserDefaults::standardUserDefaults().setObject("https://promo.example", ZOLTAlert::kBaseKey);
    ZOLTAlert::alertWithNumber(4711)->zoltAlert();
    ASSERT_TRUE(AlertView::topAlert());
    EXPECT_EQ(AlertView::topAlert()->title(), "Another Great Zolterra App");
    EXPECT_EQ(AlertView::topAlert()->message(), "Want more top paid apps for free? Download the Zolterra App!");
    EXPECT_EQ(AlertView::topAlert()->buttonTitleAtIndex(0), "No Thanks");
    EXPECT_EQ(AlertView::topAlert()->buttonTitleAtIndex(1), "Get App!");
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().boolForKey(ZOLTAlert::kShownKey));

    AlertView::topAlert()->clickButton(1);
    EXPECT_EQ(platform::UrlOpener::shared().recorded(),
              std::vector<std::string>{"https://promo.example/getapp.php?udid=" +
                                       platform::Device::currentDevice().uniqueIdentifier() + "&appid=4711"});

    // Never again, from this object or another.
    KxRef<ZOLTAlert> again = ZOLTAlert::alertWithNumber(4711);
    again->zoltAlert();
    EXPECT_FALSE(AlertView::topAlert());
}

TEST_F(ZOLTAlertTest, NoThanksOpensNothing)
{
    ZOLTAlert::alertWithNumber(1)->zoltAlert();
    ASSERT_TRUE(AlertView::topAlert());
    AlertView::topAlert()->clickButton(0);
    EXPECT_FALSE(AlertView::topAlert());
    EXPECT_TRUE(platform::UrlOpener::shared().recorded().empty());
}

} // namespace
