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
    void SetUp() override
    {
        OnlineTest::SetUp();
        platform::UserDefaults::standardUserDefaults().setObject(server_.baseUrl(), ZOLTAlert::kBaseKey);
    }
    // The query both service pages carry.
    static std::string query(int appId)
    {
        return "udid=" + platform::Device::currentDevice().uniqueIdentifier() + "&appid=" + std::to_string(appId);
    }
    // The install reports the service has had.
    std::vector<std::string> reports()
    {
        settle();
        std::vector<std::string> found;
        for (const LoopbackHttpServer::Request& request : server_.requests())
            if (request.path == "/cpi.php")
                found.push_back(request.method + " " + request.query);
        return found;
    }
    void TearDown() override
    {
        platform::Overlay::purgeShared();
        OnlineTest::TearDown();
    }
};

TEST_F(ZOLTAlertTest, ShownOnceAndGetAppOpensTheGamesDownloadPage)
{
    ZOLTAlert::alertWithNumber(4711)->zoltAlert();
    ASSERT_TRUE(AlertView::topAlert());
    EXPECT_EQ(AlertView::topAlert()->title(), "Another Great Zolterra App");
    EXPECT_EQ(AlertView::topAlert()->message(), "Want more top paid apps for free? Download the Zolterra App!");
    EXPECT_EQ(AlertView::topAlert()->buttonTitleAtIndex(0), "No Thanks");
    EXPECT_EQ(AlertView::topAlert()->buttonTitleAtIndex(1), "Get App!");
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().boolForKey(ZOLTAlert::kShownKey));

    AlertView::topAlert()->clickButton(1);
    EXPECT_EQ(platform::UrlOpener::shared().recorded(),
              std::vector<std::string>{server_.url("/getapp.php?" + query(4711))});
    EXPECT_EQ(reports(), std::vector<std::string>{"GET " + query(4711)});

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
    EXPECT_EQ(reports(), std::vector<std::string>{"GET " + query(1)}) << "the install is reported whatever the button";
}

} // namespace
