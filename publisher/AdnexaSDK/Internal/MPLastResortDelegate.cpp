/*
 * One process-wide object serves as delegate to both kinds of screen and dismisses whichever one
 * reports that it is finished.
 */
#include "publisher/AdnexaSDK/Internal/MPLastResortDelegate.h"

namespace adnexa
{
std::shared_ptr<MPLastResortDelegate> MPLastResortDelegate::sharedDelegate()
{
    // This static pointer keeps the object alive between uses, even if no screen owns its
    // delegate.
    static const std::shared_ptr<MPLastResortDelegate> shared = std::make_shared<MPLastResortDelegate>();
    return shared;
}

void MPLastResortDelegate::ProductViewControllerDidFinish(foundation::StoreSheet& sheet)
{
    sheet.DismissViewController(true, nullptr);
}

void MPLastResortDelegate::MailComposeControllerDidFinish(foundation::MailComposer& composer,
                                                         foundation::MailComposeResult, const std::string&)
{
    // The result and the error are ignored: the screen is dismissed whatever the outcome.
    composer.DismissViewController(true, nullptr);
}
} // namespace adnexa
