/*
 * Builds a MIME draft from the subject, recipients, body and attachments, and writes it into the
 * documents folder. The setters only store fields. messageText assembles the headers and base64
 * parts, cleaning every header value through headerValue. present picks the first unused
 * mail-N.eml name and writes the text atomically. It records the path only on success, then posts
 * the result to the delegate on the main run loop. presented_ makes present run once per composer.
 */
#include "MailComposer.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/Base64.h"
#include "platform/Folders.h"
#include "platform/KxLog.h"
#include "platform/KxRef.h"
#include "platform/RunLoop.h"

namespace platform {

namespace {

// Never a line of base64, which has no "-".
constexpr const char* kBoundary = "=_quorbit_part_=";

// Mail lines of base64 are 76 characters long.
std::string base64(std::span<const uint8_t> bytes)
{
    // Lines break at 76 characters with CRLF, the same line ending every header line of the
    // message uses.
    return encodeBase64(bytes, 76, "\r\n");
}

std::string base64(const std::string& text)
{
    // The chars are reinterpreted as bytes, so text and binary attachments go through the same
    // encoder.
    return base64(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// A header value on one line: control characters (line breaks among them) become blanks, the
// characters named in drop go, and text beyond ASCII becomes one encoded word.
std::string headerValue(const std::string& value, const std::string& drop = "")
{
    std::string clean;
    bool ascii = true;
    for (char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        // Dropped characters are removed before the control check, so drop "," turns "a,b" into
        // "ab" rather than "a b".
        if (drop.find(c) != std::string::npos)
            continue;
        // A CR or LF becomes a space here, so a value can never end its header line and start
        // another.
        clean += byte < 0x20 || byte == 0x7f ? ' ' : c;
        // Only kept bytes decide the encoding: a value whose only non-ASCII bytes were dropped
        // stays plain.
        ascii = ascii && byte < 0x80;
    }
    if (ascii)
        return clean;
    // The whole cleaned value becomes one encoded word. The encoder's breaks are stripped so the
    // word stays on one line: 60 bytes give 80 base64 characters, which the encoder would split
    // after 76.
    std::string encoded = base64(clean);
    std::erase(encoded, '\r');
    std::erase(encoded, '\n');
    return "=?UTF-8?B?" + encoded + "?=";
}

} // namespace

bool MailComposer::canSendMail()
{
    const std::string folder = documentsFolder();
    // The error_code overload makes a missing or unreadable folder return false instead of
    // throwing; access then requires write permission.
    std::error_code error;
    return std::filesystem::is_directory(folder, error) && access(folder.c_str(), W_OK) == 0;
}

void MailComposer::setMessageBody(std::string body, bool isHTML)
{
    body_ = std::move(body);
    bodyIsHTML_ = isHTML;
}

void MailComposer::addAttachmentData(std::vector<uint8_t> data, std::string mimeType, std::string fileName)
{
    attachments_.push_back({std::move(data), std::move(mimeType), std::move(fileName)});
}

std::string MailComposer::messageText() const
{
    std::string text;
    if (!recipients_.empty()) {
        text += "To: ";
        for (size_t i = 0; i < recipients_.size(); ++i)
            text += (i ? ", " : "") + headerValue(recipients_[i], ",");
        text += "\r\n";
    }
    text += "Subject: " + headerValue(subject_) + "\r\n";
    // Mail programs open the file as a draft to be sent.
    text += "X-Unsent: 1\r\nMIME-Version: 1.0\r\n";
    // The empty line after this header ends the header block; the parts follow.
    text += std::string("Content-Type: multipart/mixed; boundary=\"") + kBoundary + "\"\r\n\r\n";

    text += std::string("--") + kBoundary + "\r\n";
    text += std::string("Content-Type: ") + (bodyIsHTML_ ? "text/html" : "text/plain") + "; charset=UTF-8\r\n";
    // The body is always base64, so any UTF-8 and long lines pass unchanged whatever its type.
    text += "Content-Transfer-Encoding: base64\r\n\r\n" + base64(body_);
    for (const Attachment& attachment : attachments_) {
        const std::string type =
            attachment.mimeType.empty() ? "application/octet-stream" : headerValue(attachment.mimeType, "\";");
        // Quotes and backslashes are dropped so the name stays inside its quoted string. A name
        // that is empty, or made only of dropped characters, becomes "attachment".
        std::string name = headerValue(attachment.fileName, "\"\\");
        if (name.empty())
            name = "attachment";
        text += std::string("--") + kBoundary + "\r\n";
        text += "Content-Type: " + type + "; name=\"" + name + "\"\r\n";
        text += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n";
        text += "Content-Transfer-Encoding: base64\r\n\r\n" + base64(attachment.data);
    }
    // The delimiter with a trailing "--" closes the multipart body.
    text += std::string("--") + kBoundary + "--\r\n";
    return text;
}

bool MailComposer::isMailFile(std::string_view name)
{
    constexpr std::string_view prefix = "mail-", suffix = ".eml";
    // At least one character must lie between prefix and suffix: "mail-.eml" fails on length,
    // "mail-12.eml" passes, "mail-1a.eml" fails the digit test below.
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    const std::string_view number = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void MailComposer::present()
{
    if (presented_)
        return;
    // Set before writing, so a second call returns early even when this write fails.
    presented_ = true;
    const std::string folder = documentsFolder();
    std::string path;
    std::error_code error;
    // Probes mail-1, mail-2, and so on until a name does not exist: with mail-1 and mail-2
    // present, mail-3 is chosen. An error from exists counts as free and ends the loop.
    for (int n = 1; path.empty(); ++n) {
        const std::string candidate = folder + "/mail-" + std::to_string(n) + ".eml";
        if (!std::filesystem::exists(candidate, error))
            path = candidate;
    }
    const std::string text = messageText();
    const bool written =
        writeFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (written)
        writtenPath_ = path;
    else
        KXLOGERROR("Mail: the message could not be written to %s", path.c_str());
    KxRef<MailComposer> self(this);
    // The block reads delegate_ when it runs, not now, so a delegate cleared in between gets no
    // report.
    RunLoop::mainRunLoop().post([self, written] {
        if (MailComposeDelegate* delegate = self->delegate_)
            delegate->mailComposeController(self.get(), written ? kMailComposeResultSent : kMailComposeResultFailed,
                                             written ? "" : "the message could not be written");
    });
}

} // namespace platform
