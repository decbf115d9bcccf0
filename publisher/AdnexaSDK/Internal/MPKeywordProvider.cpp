/*
 * Turns the text on a named pasteboard into one prefixed keyword, or into none when the pasteboard
 * or its text is missing.
 */
#include "publisher/AdnexaSDK/Internal/MPKeywordProvider.h"

#include "platform/foundation/Pasteboard.h"

namespace adnexa
{
std::optional<std::string> MPFacebookKeywordProvider::keyword() const
{
    const std::shared_ptr<foundation::Pasteboard> pasteboard =
        foundation::Pasteboard::WithName("fb_app_attribution", false);
    const std::optional<std::string> attribution = pasteboard ? pasteboard->GetString() : std::nullopt;
    if (!attribution)
        return std::nullopt;
    // The text "abc" gives "FBATTRID:abc"; a text that is present but empty gives the bare prefix.
    return "FBATTRID:" + *attribution;
}
} // namespace adnexa
