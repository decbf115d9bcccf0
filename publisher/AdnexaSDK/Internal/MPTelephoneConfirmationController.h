#pragma once
// Asks the player, in an alert, whether to call the number of a "tel" or
// "telprompt" URL, and hands the answer with the URL to call ("tel://NUMBER"
// for a prompt URL, the URL itself for "tel") to a click handler. A
// confirmation dropped before the answer takes its alert away and reports
// nothing.

#include "platform/foundation/AlertCenter.h"

#include <functional>
#include <memory>
#include <string>

namespace adnexa
{
class MPTelephoneConfirmationController : public std::enable_shared_from_this<MPTelephoneConfirmationController>
{
public:
    using ClickHandler = std::function<void(const std::string& telephoneURL, bool confirmed)>;

    // Nothing (and an error line) for another scheme or a URL without a number.
    static std::shared_ptr<MPTelephoneConfirmationController> initWithURL(const std::string& url,
                                                                          ClickHandler clickHandler);
    // A confirmation dropped takes its alert away unanswered.
    ~MPTelephoneConfirmationController();

    void show();
    // The alert's answer: 1 is "Call", anything else declines.
    void alertViewClickedButtonAtIndex(int buttonIndex);

    const std::string& number() const { return m_Number; }
    const std::string& telephoneURL() const { return m_TelephoneURL; }

private:
    MPTelephoneConfirmationController(std::string number, std::string telephoneURL, ClickHandler clickHandler);

    std::string m_Number;
    std::string m_TelephoneURL;
    ClickHandler m_ClickHandler;
    foundation::AlertId m_Alert = 0;
};
} // namespace adnexa
