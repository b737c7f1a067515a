/*
 * Builds and shows the player's alerts for damaged files and for progress or settings that cannot
 * be saved. showDamaged chooses a title and message by the file's kind and by whether it was kept
 * aside, then fills the message's "%s" slots in order through filledIn. The folder is shortened to
 * leave room for the reason, and showUnsaved picks either the folder message or the too-large
 * message. Lengths are counted in decoded UTF-8 characters, so a cut or an ellipsis never splits a
 * character.
 */
#include "PlayerFileAlert.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string_view>

#include "platform/AlertView.h"
#include "platform/Utf8.h"

namespace {

// The message with each "%s" replaced by the next part.
std::string filledIn(std::string_view message, std::initializer_list<std::string_view> parts)
{
    // Parts are used in order, one per "%s". Extra parts are ignored, and a "%s" left over after
    // the parts run out stays as it is. The left-where-it-is messages have three slots, so the
    // fourth part, the kept name, is dropped.
    std::string text;
    const std::string_view* part = parts.begin();
    for (size_t at = 0; at < message.size(); ++at) {
        if (message.substr(at, 2) == "%s" && part != parts.end()) {
            text += *part++;
            // Skips the "s" of the "%s" just replaced.
            ++at;
        } else {
            text += message[at];
        }
    }
    return text;
}

void showAlert(const char* title, const std::string& message)
{
    platform::AlertView::alertWithTitle(title, message, nullptr, "OK")->show();
}

} // namespace

std::string PlayerFileAlert::shownFolder(const std::string& folder, size_t maxLength)
{
    // Counts characters, not bytes, so a folder with multibyte names is measured as it is shown.
    const std::u32string characters = platform::decodeUtf8(folder);
    if (characters.size() <= maxLength)
        return folder;
    // The end names the game's own folder, so it keeps the larger share.
    const size_t head = (maxLength - 1) / 3;
    const size_t tail = maxLength - 1 - head;
    return platform::encodeUtf8(characters.substr(0, head) + U"\u2026" + characters.substr(characters.size() - tail));
}

std::string PlayerFileAlert::shownFolderBesideReason(const std::string& folder, const std::string& reason)
{
    // Capping at kMaxReasonLength matches shownReason's cut, and it keeps
    // kMaxFolderAndReasonLength - reasonLength at kMinFolderLength or more. A 30-character reason
    // leaves min(64, 70) = 64; a 200-character reason leaves 100 - 76 = 24.
    const size_t reasonLength = std::min(platform::decodeUtf8(reason).size(), kMaxReasonLength);
    return shownFolder(folder, std::min(kMaxFolderLength, kMaxFolderAndReasonLength - reasonLength));
}

std::string PlayerFileAlert::shownReason(const std::string& reason)
{
    if (reason.empty())
        return {};
    std::u32string characters = platform::decodeUtf8(reason);
    if (characters.size() > kMaxReasonLength)
        characters = characters.substr(0, kMaxReasonLength - 1) + U"\u2026";
    return ": " + platform::encodeUtf8(characters);
}

void PlayerFileAlert::showDamaged(const platform::DamagedFile& file)
{
    // The crash reporter never speaks to the player of its reports.
    if (file.kind == platform::DamagedFileKind::Diagnostic)
        return;
    // An empty keptAs means the file could not be moved aside, so the left-where-it-is wording is
    // used.
    const bool left = file.keptAs.empty();
    const char* title = kFileTitle;
    // Any kind other than Progress or Settings keeps the game-file title and message.
    const char* message = left ? kFileLeftMessage : kFileMessage;
    if (file.kind == platform::DamagedFileKind::Progress) {
        title = kProgressTitle;
        message = left ? kProgressLeftMessage : kProgressMessage;
    } else if (file.kind == platform::DamagedFileKind::Settings) {
        title = kSettingsTitle;
        message = left ? kSettingsLeftMessage : kSettingsMessage;
    }
    const std::filesystem::path path(file.path);
    const std::string name = path.filename().string();
    // The raw reason is measured here, and shownReason cuts it separately below.
    const std::string folder = shownFolderBesideReason(path.parent_path().string(), file.reason);
    const std::string keptName = std::filesystem::path(file.keptAs).filename().string();
    showAlert(title, filledIn(message, {name, folder, shownReason(file.reason), keptName}));
}

void PlayerFileAlert::showUnsaved(const char* title, const char* folderMessage, const char* tooLargeMessage,
                                  const std::string& folder, KxValue::WriteFailure failure)
{
    // The too-large message has no slot, so it is shown unfilled.
    if (failure == KxValue::WriteFailure::NoList)
        showAlert(title, tooLargeMessage);
    else
        showAlert(title, filledIn(folderMessage, {shownFolder(folder)}));
}
