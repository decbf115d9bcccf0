/*
 * Collects the parts of a mail, with a new body replacing the last and attachments adding up in
 * call order, until Finish reports the outcome.
 */
#include "platform/foundation/MailComposer.h"

#include "platform/foundation/DeviceProfile.h"

namespace foundation
{
bool MailComposer::CanSendMail()
{
    return GetDeviceProfile().canSendMail;
}

void MailComposer::SetMessageBody(std::string body, bool isHTML)
{
    m_Body = std::move(body);
    m_BodyIsHTML = isHTML;
}

void MailComposer::AddAttachmentData(std::vector<uint8_t> data, std::string mimeType, std::string fileName)
{
    m_Attachments.push_back(MailAttachment{std::move(data), std::move(mimeType), std::move(fileName)});
}

void MailComposer::Finish(MailComposeResult result)
{
    // The lock keeps the delegate alive during the call; if it is already gone, the result is
    // dropped.
    if (const std::shared_ptr<MailComposerDelegate> listener = mailComposeDelegate.lock())
        listener->MailComposeControllerDidFinish(
            *this, result, result == MailComposeResult::Failed ? "The mail could not be sent." : "");
}
} // namespace foundation
