// MailComposer: the mail composer of this platform. There is no mail account here: presenting
// the composer writes the message, attachments included, as a MIME file "mail-N.eml" (the
// first free N from 1) into the documents folder, where a mail program can open it, and
// reports the mail sent; a message that cannot be written is reported failed. The report
// reaches the delegate on the main run loop, as the composer closing would.
//
// Header values are taken as data: line breaks and quotes in a subject, a recipient or an
// attachment's file name never make headers of their own; text beyond ASCII is encoded.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KxObject.h"

namespace platform {

class MailComposer;

enum MailComposeResult : int {
    kMailComposeResultCancelled = 0,
    kMailComposeResultSaved = 1,
    kMailComposeResultSent = 2,
    kMailComposeResultFailed = 3,
};

class MailComposeDelegate {
public:
    virtual ~MailComposeDelegate() = default;
    // The composer closed with the result; error is empty unless the mail failed.
    virtual void mailComposeController(MailComposer* controller, int result, const std::string& error) = 0;
};

class MailComposer : public KxObject {
public:
    // Whether a mail can be written: the documents folder is a writable folder.
    static bool canSendMail();
    // Whether the file name is one that present writes ("mail-N.eml").
    static bool isMailFile(std::string_view name);

    // Not retained: the delegate clears it before it goes.
    void setMailComposeDelegate(MailComposeDelegate* delegate) { delegate_ = delegate; }
    MailComposeDelegate* mailComposeDelegate() const { return delegate_; }
    void setSubject(std::string subject) { subject_ = std::move(subject); }
    void setToRecipients(std::vector<std::string> recipients) { recipients_ = std::move(recipients); }
    void setMessageBody(std::string body, bool isHTML);
    // An empty MIME type is sent as "application/octet-stream".
    void addAttachmentData(std::vector<uint8_t> data, std::string mimeType, std::string fileName);

    // Writes the message and reports the result to the delegate on the main run loop. A
    // composer is presented once; a second call does nothing.
    void present();

    // The message as written: headers, a text part and one part per attachment.
    std::string messageText() const;
    // The file written by present, "" before or when nothing could be written.
    const std::string& writtenPath() const { return writtenPath_; }

private:
    struct Attachment {
        std::vector<uint8_t> data;
        std::string mimeType;
        std::string fileName;
    };

    MailComposeDelegate* delegate_ = nullptr;
    std::string subject_;
    std::vector<std::string> recipients_;
    std::string body_;
    bool bodyIsHTML_ = false;
    std::vector<Attachment> attachments_;
    bool presented_ = false;
    std::string writtenPath_;
};

} // namespace platform
