/*
 * Tests how a level is exported by mail and what happens after each composer result. Saving
 * through a mail sender pauses the director while the composer is up and writes a numbered .eml
 * file into the documents folder. The helpers read that file back, find a MIME part by the end of
 * its headers, decode its base64 body, and parse attachments as property lists. The tests also
 * check the delayed achievement and analytics reward after a sent mail, the silent draft, cancel
 * and fail results, a folder that can't take mail, and the recommendation mail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/KxDirector.h"
#include "engine/support/KxBase64.h"
#include "game/core/blocks/BlockType.h"
#include "game/levels/FileReader.h"
#include "game/online/GameCenterHandler.h"
#include "game/online/MakerServer.h"
#include "game/screens/MailSender.h"
#include "game/services/AnalyticsService.h"
#include "game/theme/TextureLoader.h"
#include "platform/Folders.h"
#include "tests/game/scene/SceneFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class MailExportTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The achievement banner's picture, as the start-up loads it.
        TextureLoader::getSingleton()->addImageToSpriteFrameCache("infoWindow.png");
        // These fields give the attachment name "mylevel.plist", its key "level07" and its desired
        // moves of 12.
        reader()->nameField()->setText("mylevel");
        reader()->levelField()->setText("7");
        reader()->movesField()->setText("12");
    }
    void TearDown() override
    {
        reader()->mailFinished();
        GameCenterHandler::purgeSingleton();
        AnalyticsService::purgeSharedService();
        SceneTest::TearDown();
    }
    static FileReader* reader() { return FileReader::getSingleton(); }
    // A sender held by the save panel, as nothing in the game makes one.
    MailSender* giveSender()
    {
        // The temporary reference ends with this statement, so the sender lives only as long as
        // the reader holds it.
        reader()->setMailSender(kxMake<MailSender>().get());
        return reader()->mailSender();
    }
    std::string mail(int n) const
    {
        // Mails are numbered from 1 in the fixture's documents folder; a missing file reads as an
        // empty string.
        std::ifstream in(documents_.file("mail-" + std::to_string(n) + ".eml"), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static int count(const std::vector<std::string>& lines, const std::string& line)
    {
        return int(std::count(lines.begin(), lines.end(), line));
    }
    // The decoded part of the message whose headers end with the text.
    static std::string part(const std::string& message, const std::string& headersEnd)
    {
        // The part's headers end with the given text, then the base64 encoding header, then a
        // blank line.
        const std::string header = headersEnd + "\r\nContent-Transfer-Encoding: base64\r\n\r\n";
        const size_t start = message.find(header);
        if (start == std::string::npos)
            return {};
        const size_t from = start + header.size();
        // The encoded text runs up to the next "--" boundary; when there is none, the substring
        // runs to the end of the message.
        const std::string encoded = message.substr(from, message.find("--", from) - from);
        std::vector<unsigned char> bytes;
        // An empty result means no part matched or the body was empty.
        base64Decode(reinterpret_cast<const unsigned char*>(encoded.data()), encoded.size(), bytes);
        return std::string(bytes.begin(), bytes.end());
    }
    // The property list attached under the file name.
    static KxValue attachment(const std::string& message, const std::string& fileName)
    {
        return KxValue::fromPropertyList(std::string_view(part(message, "filename=\"" + fileName + "\"")));
    }
};

} // namespace

TEST_F(MailExportTest, ASentLevelMailCarriesTheRecordsAndIsRewardedHalfASecondLater)
{
    placeRecorded(kBlockPlayer, 1, 1);
    placeRecorded(kBlockCorner, 5, 3, 2);
    placeRecorded(kBlockWall, 9, 9);
    LogCapture log;
    giveSender();
    reader()->saveClicked();
    // The director is paused as soon as the composer opens.
    EXPECT_TRUE(KxDirector::sharedDirector()->isPaused()) << "while the composer is up";

    // One frame lets the composer report Sent. That resumes the director and makes the save panel
    // drop its sender.
    frame();
    EXPECT_FALSE(KxDirector::sharedDirector()->isPaused());
    EXPECT_EQ(reader()->mailSender(), nullptr) << "the save panel let go of its sender";
    EXPECT_EQ(count(log.infos(), "MFMailComposeResultSent"), 1);

    const std::string message = mail(1);
    EXPECT_NE(message.find("Subject: Levels...\r\n"), std::string::npos);
    EXPECT_EQ(part(message, "Content-Type: text/html; charset=UTF-8"), "Levelki");
    const KxValue level = attachment(message, "mylevel.plist")["level07"];
    ASSERT_TRUE(level.isDictionary());
    EXPECT_EQ(level["desired moves"].intValue(), 12);
    const KxValue& blocks = level["blocks"];
    ASSERT_EQ(blocks.dictionaryValue().size(), 3u);
    // Block keys are numbered in placement order, and each keeps its type, cell and state.
    EXPECT_EQ(blocks["block0"]["block type"].intValue(), kBlockPlayer);
    EXPECT_EQ(blocks["block1"]["block type"].intValue(), kBlockCorner);
    EXPECT_EQ(blocks["block1"]["posX"].intValue(), 5);
    EXPECT_EQ(blocks["block1"]["myState"].intValue(), 2);
    EXPECT_EQ(blocks["block2"]["posY"].intValue(), 9);

    // At 0.45 s there is no achievement yet, and the pending reward still holds the sender.
    wait(0.45f);
    EXPECT_EQ(count(log.infos(), std::string("SENDING ACHIEVEMENT : ") + MailSender::kMailSocialAchievement), 0);
    EXPECT_EQ(count(log.infos(), "deallocing mail sender"), 0) << "the pending reward keeps the sender";
    // By 0.55 s the achievement goes out, then the achievement handler is asked and reports no
    // support. After that the sender is freed once and one analytics event is logged.
    wait(0.1f);
    const std::vector<std::string> infos = log.infos();
    const auto social = std::find(infos.begin(), infos.end(), std::string("SENDING ACHIEVEMENT : ") + MailSender::kMailSocialAchievement);
    ASSERT_NE(social, infos.end());
    EXPECT_NE(std::find(social, infos.end(), "GAME CENTER NOT SUPPORTED, returning!"), infos.end())
        << "Game Center is asked after the social-gaming service";
    EXPECT_EQ(count(infos, "deallocing mail sender"), 1);
    EXPECT_EQ(count(AnalyticsService::sharedService().responder().calls(), "logEvent EMAIL sent"), 1);
    wait(1);
    // A further second adds no second achievement.
    EXPECT_EQ(count(log.infos(), std::string("SENDING ACHIEVEMENT : ") + MailSender::kMailSocialAchievement), 1) << "once per sent mail";
}

TEST_F(MailExportTest, AMailSavedAsADraftResumesTheGameAndReportsNothing)
{
    LogCapture log;
    MailSender* sender = giveSender();
    // The test holds its own reference because the reader lets go of the sender on the result.
    KxRef<MailSender> keep(sender);
    reader()->saveClicked();
    platform::MailComposer* composer = sender->picker();
    // The player closes the composer with the draft saved before it would report.
    composer->setMailComposeDelegate(nullptr);
    sender->mailComposeController(composer, platform::kMailComposeResultSaved, "");
    EXPECT_FALSE(KxDirector::sharedDirector()->isPaused());
    EXPECT_EQ(reader()->mailSender(), nullptr);
    wait(1);
    EXPECT_EQ(count(log.infos(), "MFMailComposeResultSaved"), 1);
    EXPECT_EQ(count(log.infos(), std::string("SENDING ACHIEVEMENT : ") + MailSender::kMailSocialAchievement), 0);

    // Cancelled, failed and an unknown code 9 each log one line and give no reward.
    for (int result : {int(platform::kMailComposeResultCancelled), int(platform::kMailComposeResultFailed), 9})
        sender->mailComposeController(composer, result, "");
    for (const char* line : {"MFMailComposeResultCancelled", "MFMailComposeResultFailed", "default MAIL"})
        EXPECT_EQ(count(log.infos(), line), 1) << line;
    wait(1);
    EXPECT_EQ(count(log.infos(), std::string("SENDING ACHIEVEMENT : ") + MailSender::kMailSocialAchievement), 0);
    EXPECT_TRUE(AnalyticsService::sharedService().responder().calls().empty());
}

TEST_F(MailExportTest, WithoutAWayToSendMailThePanelIsToldAtOnce)
{
    // The documents path is made a plain file, so no mail can be written there. The panel drops
    // its sender at once and the director is never paused.
    platform::setDocumentsFolder(documents_.file("not-a-folder"));
    std::ofstream(documents_.file("not-a-folder")) << "x";
    giveSender();
    reader()->saveClicked();
    EXPECT_EQ(reader()->mailSender(), nullptr);
    EXPECT_FALSE(KxDirector::sharedDirector()->isPaused());
    // Restores the documents folder for the tests that follow.
    platform::setDocumentsFolder(documents_.path());
}

TEST_F(MailExportTest, SaveWithoutASenderOnlyLogs)
{
    // With no sender the save does nothing, so after a frame no mail file exists.
    reader()->saveClicked();
    frame();
    EXPECT_FALSE(std::filesystem::exists(documents_.file("mail-1.eml")));
}

TEST_F(MailExportTest, TheRecommendationLinksTheStorePageWithTheServersPicture)
{
    // This sender is never given to the save panel, so it is marked as loaded from the menu.
    auto sender = kxMake<MailSender>();
    sender->mailRecommend();
    EXPECT_TRUE(sender->loadedFromMenu());
    frame();
    const std::string message = mail(1);
    EXPECT_NE(message.find("Subject: Quorbit - try this game !\r\n"), std::string::npos);
    const std::string body = part(message, "Content-Type: text/html; charset=UTF-8");
    // The body must link the store page around the picture at the server's ad path.
    EXPECT_NE(body.find(std::string("<a href=\"") + MailSender::kStoreURL + "\"><img src=\"" +
                                MakerServer::urlForPath("/ads/QBmail.png") + "\">"),
              std::string::npos)
        << body;
    EXPECT_FALSE(KxDirector::sharedDirector()->isPaused());
}
