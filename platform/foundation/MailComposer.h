#pragma once
// Stands in for the system's mail composer (MFMailComposeViewController): a
// view controller presented like any other that holds a prepared mail, which
// the user sends, saves or discards.
//
// Nothing is delivered here: the composer records the mail it was given, and
// a caller (a test, a replay) ends it with Finish and the result the user
// chose. Whether the device can send mail at all is the device profile's
// (canSendMail): where it cannot, the platform shows no composer.
//
// Main thread only.

#include "platform/foundation/ViewTree.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace foundation
{
class MailComposer;

// The platform's values.
enum class MailComposeResult : int
{
    Cancelled = 0,
    Saved = 1,
    Sent = 2,
    Failed = 3,
};

struct MailAttachment
{
    std::vector<uint8_t> data;
    std::string mimeType;
    std::string fileName;
};

class MailComposerDelegate
{
public:
    virtual ~MailComposerDelegate() = default;
    // `error` is empty unless the result is Failed.
    virtual void MailComposeControllerDidFinish(MailComposer& composer, MailComposeResult result,
                                                const std::string& error) = 0;
};

class MailComposer : public ViewController
{
public:
    // Whether a mail account is set up on the device.
    static bool CanSendMail();

    std::weak_ptr<MailComposerDelegate> mailComposeDelegate;

    void SetSubject(std::string subject) { m_Subject = std::move(subject); }
    void SetToRecipients(std::vector<std::string> recipients) { m_ToRecipients = std::move(recipients); }
    void SetMessageBody(std::string body, bool isHTML);
    void AddAttachmentData(std::vector<uint8_t> data, std::string mimeType, std::string fileName);

    const std::string& GetSubject() const { return m_Subject; }
    const std::vector<std::string>& GetToRecipients() const { return m_ToRecipients; }
    const std::string& GetMessageBody() const { return m_Body; }
    bool IsBodyHTML() const { return m_BodyIsHTML; }
    const std::vector<MailAttachment>& GetAttachments() const { return m_Attachments; }

    // The user ended the mail: the delegate hears the result.
    void Finish(MailComposeResult result);

private:
    std::string m_Subject;
    std::vector<std::string> m_ToRecipients;
    std::string m_Body;
    bool m_BodyIsHTML = false;
    std::vector<MailAttachment> m_Attachments;
};
} // namespace foundation
