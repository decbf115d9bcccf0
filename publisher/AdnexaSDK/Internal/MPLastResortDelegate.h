#pragma once
// Takes over a store sheet or a mail screen whose owner went away while it
// was up, and dismisses it when the user finishes with it.

#include "platform/foundation/MailComposer.h"
#include "platform/foundation/StoreSheet.h"

#include <memory>

namespace adnexa
{
class MPLastResortDelegate : public foundation::StoreSheetDelegate, public foundation::MailComposerDelegate
{
public:
    static std::shared_ptr<MPLastResortDelegate> sharedDelegate();

    void ProductViewControllerDidFinish(foundation::StoreSheet& sheet) override;
    void MailComposeControllerDidFinish(foundation::MailComposer& composer, foundation::MailComposeResult result,
                                        const std::string& error) override;
};
} // namespace adnexa
