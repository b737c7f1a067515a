/*
 * Checks how the player-file alerts shorten a long folder and a long failure reason, and that
 * every such alert keeps its whole message inside its box. shownFolder and shownReason are tested
 * directly on UTF-8 text and count characters, not bytes. The third test raises each damaged-file
 * and unsaved-data alert over a 238-character folder, reads it back through AlertView::topAlert,
 * and compares its box with one built from a far longer message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/app/PlayerFileAlert.h"
#include "platform/AlertView.h"
#include "platform/Overlay.h"
#include "platform/Utf8.h"

namespace {

// A folder of 238 characters, some of them two bytes long.
std::string longFolder()
{
    std::string folder = "/home/player";
    // Appends segments until the decoded length reaches 217; the last segment may overshoot, and
    // the next line trims it.
    while (platform::decodeUtf8(folder).size() < 217)
        folder += "/d\xc3\xa9j\xc3\xa0-vu";
    // Trimming the decoded string and then re-encoding it keeps the text valid UTF-8 at exactly
    // 217 characters; the 21-character tail below brings it to the 238 that the test asserts.
    folder = platform::encodeUtf8(platform::decodeUtf8(folder).substr(0, 217));
    return folder + "/.local/share/quorbit";
}

TEST(PlayerFileAlert, ALongFolderIsShortenedInTheMiddleOnCharacterBoundaries)
{
    // A folder already within kMaxFolderLength comes back unchanged.
    EXPECT_EQ(PlayerFileAlert::shownFolder("/home/player/.local/share/quorbit"), "/home/player/.local/share/quorbit");
    const std::string folder = longFolder();
    ASSERT_EQ(platform::decodeUtf8(folder).size(), 238u);
    const std::string shown = PlayerFileAlert::shownFolder(folder);
    EXPECT_TRUE(platform::isValidUtf8(shown));
    const std::u32string characters = platform::decodeUtf8(shown);
    // Shortening aims at exactly kMaxFolderLength characters, with the ellipsis counted as one.
    EXPECT_EQ(characters.size(), PlayerFileAlert::kMaxFolderLength);
    const size_t ellipsis = characters.find(U'\u2026');
    ASSERT_NE(ellipsis, std::u32string::npos);
    // The text before the ellipsis must be a prefix of the folder and the text after it a suffix,
    // so only a middle run is removed.
    EXPECT_TRUE(folder.starts_with(platform::encodeUtf8(characters.substr(0, ellipsis))));
    EXPECT_TRUE(folder.ends_with(platform::encodeUtf8(characters.substr(ellipsis + 1))));
    EXPECT_TRUE(shown.ends_with("/.local/share/quorbit"));
}

// Why a file could not be read, as long as a reason is shown whole, leaving the folder its
// fewest characters.
constexpr const char* kReason =
    "malformed or truncated XML (not well-formed (invalid token) at line 1234567)";
// This fixes kMaxReasonLength at 76, the length of kReason; every character in it is single-byte,
// so bytes and characters agree.
static_assert(std::char_traits<char>::length(kReason) == PlayerFileAlert::kMaxReasonLength);

// A reason is shown whole up to kMaxReasonLength characters, and cut short with an ellipsis
// beyond, on a character boundary.
TEST(PlayerFileAlert, AReasonIsShownWholeUnlessItIsLong)
{
    const std::string whole(PlayerFileAlert::kMaxReasonLength, 'x');
    // Worked cases with the limit of 76. An empty reason gives an empty string with no separator.
    // 76 characters are kept whole behind ': '. 77 keep their first 75 plus the ellipsis. The
    // mixed case keeps 20 letters, the whole multi-byte group and 51 letters, counting each
    // multi-byte character once.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Permission denied", ": Permission denied"},
        {whole, ": " + whole},
        {whole + "y", ": " + whole.substr(1) + "\u2026"},
        {std::string(20, 'x') + "d\xc3\xa9j\xc3\xa0" + std::string(70, 'z'),
         ": " + std::string(20, 'x') + "d\xc3\xa9j\xc3\xa0" + std::string(51, 'z') + "\u2026"},
    };
    for (const auto& [reason, shown] : cases)
        EXPECT_EQ(PlayerFileAlert::shownReason(reason), shown) << reason;
}

// Each of the alerts about the player's files, over a long folder, with a reason, keeps its whole message in
// the box at either scale: the box is smaller than one whose message had to be cut.
TEST(PlayerFileAlert, EveryMessageFitsWholeOverALongFolder)
{
    const std::string folder = longFolder();
    // Each entry pairs text the message must contain with a lambda that raises one alert. An empty
    // second path in showDamaged gives the 'left where it is' endings. WriteFailure::File or
    // NoList picks the unsaved message or the too-large one.
    const std::pair<const char*, std::function<void()>> alerts[] = {
        {"socialgaming.plist.corrupt.12",
         [&] {
             PlayerFileAlert::showDamaged({folder + "/socialgaming.plist", folder + "/socialgaming.plist.corrupt.12",
                                           platform::DamagedFileKind::Other, kReason});
         }},
        {"pack0.save.corrupt.12",
         [&] {
             PlayerFileAlert::showDamaged(
                 {folder + "/pack0.save", folder + "/pack0.save.corrupt.12", platform::DamagedFileKind::Progress,
                  kReason});
         }},
        {"defaults.plist.corrupt.12",
         [&] {
             PlayerFileAlert::showDamaged({folder + "/defaults.plist", folder + "/defaults.plist.corrupt.12",
                                           platform::DamagedFileKind::Settings, kReason});
         }},
        {"left where it is, and the game goes on without it.",
         [&] {
             PlayerFileAlert::showDamaged(
                 {folder + "/socialgaming.plist", "", platform::DamagedFileKind::Other, kReason});
         }},
        {"left where it is, and the pack's progress starts again.",
         [&] {
             PlayerFileAlert::showDamaged({folder + "/pack0.save", "", platform::DamagedFileKind::Progress, kReason});
         }},
        {"left where it is, and the settings start again.",
         [&] {
             PlayerFileAlert::showDamaged(
                 {folder + "/defaults.plist", "", platform::DamagedFileKind::Settings, kReason});
         }},
        {"be lost when the game ends.",
         [&] {
             PlayerFileAlert::showUnsaved(PlayerFileAlert::kProgressUnsavedTitle,
                                          PlayerFileAlert::kProgressUnsavedMessage,
                                          PlayerFileAlert::kProgressTooLargeMessage, folder, KxValue::WriteFailure::File);
         }},
        {"be lost when the game ends.",
         [&] {
             PlayerFileAlert::showUnsaved(PlayerFileAlert::kSettingsUnsavedTitle,
                                          PlayerFileAlert::kSettingsUnsavedMessage,
                                          PlayerFileAlert::kSettingsTooLargeMessage, folder, KxValue::WriteFailure::File);
         }},
        {"Your progress is too large to be saved in a form the game can read back.",
         [&] {
             PlayerFileAlert::showUnsaved(PlayerFileAlert::kProgressUnsavedTitle,
                                          PlayerFileAlert::kProgressUnsavedMessage,
                                          PlayerFileAlert::kProgressTooLargeMessage, folder,
                                          KxValue::WriteFailure::NoList);
         }},
        {"Your settings are too large to be saved in a form the game can read back.",
         [&] {
             PlayerFileAlert::showUnsaved(PlayerFileAlert::kSettingsUnsavedTitle,
                                          PlayerFileAlert::kSettingsUnsavedMessage,
                                          PlayerFileAlert::kSettingsTooLargeMessage, folder,
                                          KxValue::WriteFailure::NoList);
         }},
    };
    for (const auto& [ending, show] : alerts) {
        show();
        // The alert just raised is read back as the top alert; ASSERT stops the test if none is
        // open.
        KxRef<platform::AlertView> alert(platform::AlertView::topAlert());
        ASSERT_TRUE(alert);
        const std::string& message = alert->message();
        EXPECT_NE(message.find(ending), std::string::npos) << message;
        // Damaged-file messages carry the whole 76-character reason, so the folder is shortened to
        // kMinFolderLength rather than the usual length.
        if (message.find("could not be read") != std::string::npos) {
            // A long reason takes from the folder.
            EXPECT_NE(message.find(" could not be read: " + std::string(kReason) + ". "), std::string::npos)
                << message;
            EXPECT_NE(message.find(PlayerFileAlert::shownFolder(folder, PlayerFileAlert::kMinFolderLength)),
                      std::string::npos)
                << message;
        } else if (message.find("too large") == std::string::npos) {
            EXPECT_NE(message.find(PlayerFileAlert::shownFolder(folder)), std::string::npos) << message;
        }
        // A message three times as long stands for one the box must cut, so a real box that is
        // strictly shorter at both scales was laid out without a cut.
        const auto cut = platform::AlertView::alertWithTitle(alert->title(), message + message + message, nullptr, "OK");
        for (float scale : {1.f, 2.f})
            EXPECT_LT(alert->boxRect(scale).size.height, cut->boxRect(scale).size.height) << message << " at " << scale;
        alert->dismiss();
    }
    // Releases the shared overlay so that no state from these alerts carries into later tests.
    platform::Overlay::purgeShared();
}

} // namespace
