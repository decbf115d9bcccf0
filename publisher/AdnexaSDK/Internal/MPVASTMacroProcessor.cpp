#include "publisher/AdnexaSDK/Internal/MPVASTMacroProcessor.h"

#include "publisher/AdnexaSDK/Internal/MPRandom.h"
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"
#include "publisher/AdnexaSDK/Internal/MPVASTStringUtilities.h"
#include "publisher/AdnexaSDK/Internal/MPVASTValueMappers.h"

namespace adnexa
{
namespace
{
// Literal and left to right; a replacement is not searched again.
void ReplaceAll(std::string& text, const std::string& macro, const std::string& value)
{
    for (size_t at = text.find(macro); at != std::string::npos; at = text.find(macro, at + value.size()))
        text.replace(at, macro.size(), value);
}

void ReplaceMacro(std::string& text, const std::string& name, const std::string& value)
{
    ReplaceAll(text, "[" + name + "]", value);
    ReplaceAll(text, "%5B" + name + "%5D", value);
}
} // namespace

std::optional<std::string> MPVASTMacroProcessor::macroExpandedURLForURL(
    const std::string& url, const std::optional<std::string>& errorCode, double videoTimeOffset,
    const std::optional<std::string>& videoAssetURL)
{
    std::string text = url;
    if (errorCode && !MPVASTTrimmed(*errorCode).empty())
        ReplaceMacro(text, "ERRORCODE", *errorCode);
    if (videoTimeOffset >= 0)
        ReplaceMacro(text, "CONTENTPLAYHEAD", MPVASTStringUtilities::stringFromTimeInterval(videoTimeOffset));
    if (videoAssetURL)
        ReplaceMacro(text, "ASSETURI", mp_URLEncodedString(*videoAssetURL));
    ReplaceMacro(text, "CACHEBUSTING", std::to_string(MPRandomNumber() % 90000000u + 10000000u));
    return MPURLFromString(text);
}

std::optional<std::string>
MPVASTMacroProcessor::macroExpandedURLForURL(const std::string& url,
                                             const std::optional<std::string>& errorCode)
{
    return macroExpandedURLForURL(url, errorCode, -1, std::nullopt);
}
} // namespace adnexa
