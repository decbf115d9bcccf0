/*
 * Turns a telephone URL into a yes-or-no question and the pressed button into a call of the click
 * handler. The URL is checked and taken apart once, at creation, so a controller that exists has a
 * non-empty number to show. Showing the alert stores its id; the answer resets that id to zero,
 * and the destructor dismisses whatever alert is still recorded.
 */
#include "publisher/AdnexaSDK/Internal/MPTelephoneConfirmationController.h"

#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"

namespace adnexa
{
namespace
{
constexpr const char* kCancelTitle = "Cancel";
constexpr const char* kCallTitle = "Call";
} // namespace

std::shared_ptr<MPTelephoneConfirmationController>
MPTelephoneConfirmationController::initWithURL(const std::string& url, ClickHandler clickHandler)
{
    const bool prompt = mp_hasTelephonePromptScheme(url);
    if (!prompt && !mp_hasTelephoneScheme(url))
    {
        MPLogErrorFormat("Processing URL as a telephone URL when %@ doesn't follow the tel:// or telprompt:// schemes",
                         url);
        return nullptr;
    }
    // The host is tried first, then the resource specifier; the URL is refused when both are
    // empty.
    std::string number = mp_URLHost(url);
    if (number.empty())
        number = mp_URLResourceSpecifier(url);
    if (number.empty())
    {
        MPLogErrorFormat("Invalid telelphone URL: %@.", url);
        return nullptr;
    }
    std::string telephoneURL = prompt ? "tel://" + number : url;
    return std::shared_ptr<MPTelephoneConfirmationController>(
        new MPTelephoneConfirmationController(std::move(number), std::move(telephoneURL), std::move(clickHandler)));
}

MPTelephoneConfirmationController::MPTelephoneConfirmationController(std::string number, std::string telephoneURL,
                                                                     ClickHandler clickHandler)
    : m_Number(std::move(number)), m_TelephoneURL(std::move(telephoneURL)), m_ClickHandler(std::move(clickHandler))
{
}

MPTelephoneConfirmationController::~MPTelephoneConfirmationController()
{
    if (m_Alert != 0)
        foundation::DismissAlert(m_Alert);
}

void MPTelephoneConfirmationController::show()
{
    // The callback holds the controller weakly, so a waiting alert does not keep it alive and a
    // late answer finds nothing to call.
    std::weak_ptr<MPTelephoneConfirmationController> weakSelf = weak_from_this();
    m_Alert = foundation::ShowAlert(foundation::AlertView{"Are you sure you want to call?", m_Number, {kCancelTitle, kCallTitle}},
                          [weakSelf](const std::string& pressed)
                          {
                              if (const std::shared_ptr<MPTelephoneConfirmationController> self = weakSelf.lock())
                              {
                                  // Cleared before the handler runs: if the handler drops the last
                                  // other owner, the destructor finds no alert to dismiss.
                                  self->m_Alert = 0;
                                  self->alertViewClickedButtonAtIndex(pressed == kCallTitle ? 1 : 0);
                              }
                          });
}

void MPTelephoneConfirmationController::alertViewClickedButtonAtIndex(int buttonIndex)
{
    if (m_ClickHandler)
        m_ClickHandler(m_TelephoneURL, buttonIndex == 1);
}
} // namespace adnexa
