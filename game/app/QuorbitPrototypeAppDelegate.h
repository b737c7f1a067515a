// QuorbitPrototypeAppDelegate: the game's answer to the application's life. At launch it
// sets the director up (frames from a repeating timer at 60 a second, 2D projection, RGBA8
// colour and textures, landscape-left, content scale 2 on a double-resolution screen), shows
// the launch picture as the first frame, keeps it on the screen and loads in three stages on
// the main run loop:
//   launch            the unfinished saves cleared (UnfinishedSaves), the launch picture,
//                     then the theme from the settings (whose sprite batches load the
//                     sheets), push registration; 0.05 s later
//   loadTextures1     "infoWindow.png" and the sheets "anim", "backgrounds", "gui"; 0.05 s later
//   loadAnimations    the theme's animations, the sounds, the online services, the loading
//                     overlay, the play scene, the menu scene (run) and the dialog layer, the
//                     settings (and an alert when their file was found damaged); 0.1 s later
//   doPopupCheckups   the launch counted for the review prompt, the start-up achievement.
// Afterwards: inactive pauses the director and saves the settings, active resumes it, the
// background stops the frame timer and the foreground restarts it, termination saves the
// settings and ends the director. Push tokens go to the maker's server when there is a
// network; a notification refreshes the news. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/KxSprite.h"
#include "game/online/OpenFeintHandler.h"
#include "platform/ApplicationDelegate.h"

namespace platform {
class Window;
}

class QuorbitPrototypeAppDelegate : public platform::ApplicationDelegate {
public:
    static constexpr double kTexturesDelay = 0.05;
    static constexpr double kAnimationsDelay = 0.05;
    static constexpr double kPopupDelay = 0.1;
    // Badge, sound and alert.
    static constexpr int kRemoteNotificationTypes = 7;
    static constexpr int kReviewEvery = 3;
    // The social-gaming service's achievement for starting the game.
    static constexpr const char* kStartupAchievement = OpenFeintHandler::kStartupAchievement;

    // Lets go of the sound manager while the audio device is still open.
    ~QuorbitPrototypeAppDelegate() override;

    // The application's window; null without one (headless).
    platform::Window* window() const { return window_; }
    void setWindow(platform::Window* window) { window_ = window; }

    void applicationDidFinishLaunching(platform::Application& application) override;
    void applicationWillResignActive(platform::Application& application) override;
    void applicationDidBecomeActive(platform::Application& application) override;
    void applicationDidEnterBackground(platform::Application& application) override;
    void applicationWillEnterForeground(platform::Application& application) override;
    void applicationWillTerminate(platform::Application& application) override;
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(platform::Application& application,
                                                                    const std::vector<uint8_t>& token) override;
    void applicationDidFailToRegisterForRemoteNotificationsWithError(platform::Application& application,
                                                                    const std::string& error) override;
    void applicationDidReceiveRemoteNotification(platform::Application& application,
                                                 const KxValue& userInfo) override;
    // Drops the textures only the texture cache still holds.
    void applicationDidReceiveMemoryWarning();
    // The next frame's delta is taken as 0.
    void applicationSignificantTimeChange();

    // Whether to draw at double resolution: on a device named "iPad", or a screen of scale 2.
    // scale: none when the screen cannot say.
    static bool checkRetina(const std::string& model, std::optional<float> scale);
    // Draws the launch picture once straight into the view and presents it.
    void flickerPrevention();
    void loadTextures1();
    void loadAnimations();
    void doPopupCheckups();

    // Writes gData's and the sound manager's settings to the user defaults at once (the screens
    // call it too); reads them back into their homes.
    static void saveSettings();
    void loadSettings();

    // The token as the platform prints data ("<0a1b2c3d 4e5f>") and the bare hexadecimal
    // digits the maker's server takes.
    static std::string dataDescription(const std::vector<uint8_t>& data);
    static std::string tokenText(const std::string& description);

private:
    platform::Window* window_ = nullptr;
    // The launch picture while the loading stages run.
    KxRef<KxSprite> launchPicture_;
};
