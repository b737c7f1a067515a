/*
 * Tests MailComposer, which on present() writes the composed message as a numbered .eml file in
 * the documents folder and reports the outcome to its delegate on a later run-loop turn. Before
 * each test the fixture installs a fresh main run loop on a fake clock and points the documents
 * folder at a temporary directory. It resets both afterwards, so file numbering and pending
 * reports do not carry between tests. runLoop() drains every pending event, and headers() cuts the
 * CRLF message down to its header lines for the checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/MailComposer.h"
#include "platform/RunLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using platform::MailComposer;

namespace {

class RecordingDelegate : public platform::MailComposeDelegate {
public:
    // Records each report in order; results and errors grow together, so index i in both holds one
    // call's outcome.
    void mailComposeController(MailComposer*, int result, const std::string& error) override
    {
        results.push_back(result);
        errors.push_back(error);
    }
    std::vector<int> results;
    std::vector<std::string> errors;
};

class MailComposerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Purging first means the fake clock is set on a new main loop, not on one another test
        // left running.
        platform::RunLoop::purgeMainRunLoop();
        platform::RunLoop::mainRunLoop().setClock(std::make_shared<platform::FakeClock>());
        platform::setDocumentsFolder(documents.path());
    }
    void TearDown() override
    {
        // Resets the documents folder setting before the temporary directory is removed along with
        // the fixture.
        platform::setDocumentsFolder("");
        platform::RunLoop::purgeMainRunLoop();
    }
    static void runLoop()
    {
        // runOnce returns false once nothing is left to run, which ends the drain.
        while (platform::RunLoop::mainRunLoop().runOnce()) {
        }
    }
    static std::string read(const std::string& path)
    {
        // Binary mode keeps the CRLF line ends as written, so the text can be compared byte for
        // byte with messageText().
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The lines of the message's headers, up to the first blank line.
    static std::vector<std::string> headers(const std::string& message)
    {
        std::vector<std::string> lines;
        std::istringstream in(message);
        // getline splits on LF only, so each header line keeps its trailing CR and the blank
        // separator reads as a lone "\r". A message with no blank line yields all its lines.
        for (std::string line; std::getline(in, line) && line != "\r";)
            lines.push_back(line);
        return lines;
    }

    TempDir documents;
    RecordingDelegate delegate;
};

} // namespace

TEST_F(MailComposerTest, PresentingWritesTheMessageAsAnEmlFileAndReportsItSentOnTheRunLoop)
{
    EXPECT_TRUE(MailComposer::canSendMail());
    auto composer = kxMake<MailComposer>();
    composer->setMailComposeDelegate(&delegate);
    composer->setSubject("Levels...");
    composer->setMessageBody("Levelki", true);
    composer->addAttachmentData({'a', 'b', 'c', 'd'}, "", "mylevel.plist");
    composer->present();
    // present() only schedules the report, so the delegate hears nothing until the run loop turns.
    EXPECT_TRUE(delegate.results.empty()) << "the composer closes later";
    runLoop();
    EXPECT_EQ(delegate.results, std::vector<int>{platform::kMailComposeResultSent});
    EXPECT_EQ(delegate.errors, std::vector<std::string>{""});
    // The first message is mail-1.eml because SetUp gave this test an empty documents folder.
    ASSERT_EQ(composer->writtenPath(), documents.file("mail-1.eml"));

    const std::string message = read(composer->writtenPath());
    EXPECT_EQ(message, composer->messageText());
    const std::vector<std::string> head = headers(message);
    // The subject is the first header and still carries the CR that headers() leaves on each line.
    EXPECT_EQ(head[0], "Subject: Levels...\r");
    // The HTML body is base64-encoded under its own part headers.
    EXPECT_NE(message.find("Content-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                           "TGV2ZWxraQ==\r\n"),
              std::string::npos)
        << "the body \"Levelki\"";
    EXPECT_NE(message.find("Content-Type: application/octet-stream; name=\"mylevel.plist\"\r\n"
                           "Content-Disposition: attachment; filename=\"mylevel.plist\"\r\n"
                           "Content-Transfer-Encoding: base64\r\n\r\nYWJjZA==\r\n"),
              std::string::npos);
    // The message ends with the closing multipart boundary.
    EXPECT_TRUE(message.ends_with("--=_quorbit_part_=--\r\n"));

    // A second present() on the same composer is ignored, so the delegate still holds a single
    // report.
    composer->present();
    runLoop();
    EXPECT_EQ(delegate.results.size(), 1u) << "a composer is presented once";
    // A new composer takes the next free number. Its path is already set right after present(),
    // before the loop runs.
    auto second = kxMake<MailComposer>();
    second->present();
    EXPECT_EQ(second->writtenPath(), documents.file("mail-2.eml"));
    runLoop();
}

TEST_F(MailComposerTest, HeaderValuesNeverBreakIntoHeadersOfTheirOwn)
{
    auto composer = kxMake<MailComposer>();
    // CR and LF inside a subject, a recipient, a MIME type or a file name must not start new
    // header lines.
    composer->setSubject("hi\r\nBcc: someone@example.com");
    composer->setToRecipients({"a@example.com\nX-Evil: 1", "b@example.com"});
    composer->addAttachmentData({}, "text/plain\r\nX-Type: 1", "x\"\r\nX-Name: 1.plist");
    composer->addAttachmentData({}, "", "");
    const std::string message = composer->messageText();
    // Every line before the first blank line must be one of the five header kinds the composer
    // writes.
    for (const std::string& line : headers(message))
        EXPECT_TRUE(line.starts_with("To: ") || line.starts_with("Subject: ") || line.starts_with("X-Unsent: ") ||
                    line.starts_with("MIME-Version: ") || line.starts_with("Content-Type: "))
            << line;
    EXPECT_EQ(message.find("\nBcc:"), std::string::npos);
    // The only "\nX-" anywhere in the message is the composer's own X-Unsent header, so no
    // injected X- header survives in any part.
    EXPECT_EQ(message.find("\nX-"), message.find("\nX-Unsent: 1")) << "no injected header anywhere";
    // A line break in a recipient becomes a space, and recipients are joined with a comma and a
    // space.
    EXPECT_NE(message.find("To: a@example.com X-Evil: 1, b@example.com\r\n"), std::string::npos);
    // The quote and the CR LF pair in the file name leave two spaces in their place.
    EXPECT_NE(message.find("filename=\"x  X-Name: 1.plist\""), std::string::npos);
    // An empty file name is written as "attachment".
    EXPECT_NE(message.find("filename=\"attachment\""), std::string::npos);
}

TEST_F(MailComposerTest, TextBeyondAsciiIsEncodedInTheHeaders)
{
    auto composer = kxMake<MailComposer>();
    // The literal is split because a hex escape runs on through following hex digits, so
    // "\x82atwy" would swallow the a.
    composer->setSubject("Poziom \xc5\x82" "atwy");
    composer->addAttachmentData({}, "", "\xc5\x82.plist");
    const std::string message = composer->messageText();
    // Non-ASCII header text becomes an RFC 2047 encoded word: the UTF-8 bytes in base64 between
    // =?UTF-8?B? and ?=.
    EXPECT_EQ(headers(message)[0], "Subject: =?UTF-8?B?UG96aW9tIMWCYXR3eQ==?=\r");
    // The attachment's file name is encoded the same way, inside its quotes.
    EXPECT_NE(message.find("filename=\"=?UTF-8?B?xYIucGxpc3Q=?=\""), std::string::npos);
}

TEST_F(MailComposerTest, WithoutAWritableDocumentsFolderNoMailCanBeSentAndOneTriedFails)
{
    // The documents folder is pointed at a path that is then made a regular file, so no folder can
    // exist there.
    platform::setDocumentsFolder(documents.file("not-a-folder"));
    std::ofstream(documents.file("not-a-folder")) << "x";
    LogCapture log;
    EXPECT_FALSE(MailComposer::canSendMail());
    auto composer = kxMake<MailComposer>();
    composer->setMailComposeDelegate(&delegate);
    // The failure still arrives on the run loop, with a non-empty error, no written path and a
    // logged error.
    composer->present();
    runLoop();
    EXPECT_EQ(delegate.results, std::vector<int>{platform::kMailComposeResultFailed});
    EXPECT_FALSE(delegate.errors[0].empty());
    EXPECT_EQ(composer->writtenPath(), "");
    EXPECT_TRUE(log.hasError("Mail: the message could not be written"));
}

TEST_F(MailComposerTest, ADelegateThatLeftBeforeTheComposerClosedHearsNothing)
{
    auto composer = kxMake<MailComposer>();
    composer->setMailComposeDelegate(&delegate);
    composer->present();
    // The delegate is cleared and the test's reference dropped before the loop runs. The pending
    // report must then reach nobody, while the file written by present() is still there.
    composer->setMailComposeDelegate(nullptr);
    composer = nullptr;
    runLoop();
    EXPECT_TRUE(delegate.results.empty());
    EXPECT_TRUE(std::filesystem::exists(documents.file("mail-1.eml")));
}
