#pragma once
// Fills the VAST macros of a tracking URL just before it is requested, each
// in its plain and its percent-encoded form ("[ERRORCODE]" and
// "%5BERRORCODE%5D"): the error code when it is not blank, the play position
// as "HH:MM:SS.mmm" when it is 0 or more, the asset URL percent-encoded when
// there is one, and always a fresh eight-digit cache buster, one number for
// every place in the URL. Safe from any thread.

#include <optional>
#include <string>

namespace adnexa
{
class MPVASTMacroProcessor
{
public:
    // Nothing when the result is no URL.
    static std::optional<std::string> macroExpandedURLForURL(const std::string& url,
                                                             const std::optional<std::string>& errorCode,
                                                             double videoTimeOffset,
                                                             const std::optional<std::string>& videoAssetURL);
    static std::optional<std::string> macroExpandedURLForURL(const std::string& url,
                                                             const std::optional<std::string>& errorCode);
};
} // namespace adnexa
