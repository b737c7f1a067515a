// MailSender: mails a level made in the editor as an attachment through the platform's mail
// composer, and rewards a sent mail with the mail achievements and the analytics event. The
// director is paused while the composer is up and resumed when it closes, whatever the result.
// It also has a recommendation mail of the game. One sender serves one mail: its owner (the
// save panel's FileReader, or the main menu) lets it go when told that the mail finished.
// Nothing in the game makes one. Main thread only.
#pragma once

#include <string>

#include "game/online/OpenFeintHandler.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"
#include "platform/MailComposer.h"

class MailSender : public KxObject, public platform::MailComposeDelegate {
public:
    // The game's page in the application store, which the recommendation links.
    static constexpr const char* kStoreURL = "https://apps.example.com/app/quorbit/id4040001001";
    // The social-gaming service's achievement of a sent mail.
    static constexpr const char* kMailSocialAchievement = OpenFeintHandler::kMailAchievement;

    ~MailSender() override;

    // The records of the editor as level number level of the pack format, attached as the XML
    // property list "<fileName>.plist" to a mail with the subject "Levels...". Without a way to
    // send mail the save panel is told at once that the mail finished.
    void mailLevelDataForLevel(int level, const std::string& withFilename);
    // A mail recommending the game to a friend; nothing in the game sends it.
    void mailRecommend();
    void mailComposeController(platform::MailComposer* controller, int result, const std::string& error) override;
    // The social-gaming and Game Center mail achievements, then "EMAIL sent".
    void sendAchiev();

    platform::MailComposer* picker() const { return picker_.get(); }
    bool loadedFromMenu() const { return loadedFromMenu_; }
    bool loadedFromFileReader() const { return loadedFromFileReader_; }

private:
    // A new composer with this sender as its delegate, the director paused.
    void openComposer();
    // The owner that started the mail is told that it finished.
    void tellOwner();

    KxRef<platform::MailComposer> picker_;
    bool loadedFromMenu_ = false;
    bool loadedFromFileReader_ = false;
};
