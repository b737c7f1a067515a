/*
 * Runs a headless Application whose config folder is seeded with a push token setting. It checks
 * that registering for remote notifications answers exactly once: with the token's bytes when the
 * stored hex text is valid, and with an error otherwise. The delegate registers at launch and
 * terminates on either answer, so run() returns. On success it also delivers a notification, which
 * the delegate counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Folders.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "tests/support/TempDir.h"

using namespace platform;

namespace {

// Registers at launch and ends the run once the answer came.
struct PushDelegate : ApplicationDelegate {
    std::vector<uint8_t> token;
    std::string error;
    int answers = 0;
    int notifications = 0;

    void applicationDidFinishLaunching(Application& app) override { app.registerForRemoteNotificationTypes(7); }
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application& app,
                                                                    const std::vector<uint8_t>& t) override
    {
        token = t;
        ++answers;
        // Only the success path sends a notification, so notifications is 1 exactly when a token
        // came back.
        app.receiveRemoteNotification(KxValue::Dictionary{});
        app.terminate();
    }
    void applicationDidFailToRegisterForRemoteNotificationsWithError(Application& app, const std::string& e) override
    {
        error = e;
        ++answers;
        app.terminate();
    }
    void applicationDidReceiveRemoteNotification(Application&, const KxValue&) override { ++notifications; }
};

TEST(PushNotifications, RegistrationAnswersWithTheStoredTokenOrFails)
{
    struct Case {
        const char* setting;
        std::vector<uint8_t> token;
    };
    // A valid setting has an even number of hex digits in either case. A missing, empty,
    // odd-length, non-hex or 0x-prefixed setting fails.
    const Case cases[] = {
        {"0a1B2c", {0x0a, 0x1b, 0x2c}}, {nullptr, {}}, {"", {}}, {"abc", {}}, {"zz", {}}, {"0x12", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(none)");
        TempDir folder;
        {
            // The defaults are synchronized and destroyed at the end of this scope, before the
            // application exists, so the setting is on disk when it is read.
            UserDefaults defaults(folder.file(UserDefaults::kFileName));
            if (c.setting)
                defaults.setObject(c.setting, Application::kPushTokenKey);
            defaults.synchronize();
        }
        // Forgets any cached standard defaults so the application loads this round's file.
        UserDefaults::resetStandardUserDefaults();
        Options options;
        options.headless = true;
        options.documentsFolder = folder.path();
        options.configFolder = folder.path();
        PushDelegate delegate;
        {
            Application application(options, std::make_shared<FakeClock>());
            EXPECT_EQ(application.run(delegate), 0);
        }
        EXPECT_EQ(delegate.answers, 1);
        EXPECT_EQ(delegate.token, c.token);
        // An error is reported exactly when no token is expected.
        EXPECT_EQ(delegate.error.empty(), !c.token.empty());
        EXPECT_EQ(delegate.notifications, c.token.empty() ? 0 : 1);
        // Resets this round's process-wide state so the next case starts from none of it: standard
        // defaults, the main run loop and both folder settings.
        UserDefaults::resetStandardUserDefaults();
        RunLoop::purgeMainRunLoop();
        setDocumentsFolder("");
        setConfigFolder("");
    }
}

} // namespace
