// Tracking URLs as VAST documents name them, with the values their macros
// get: the first line is the URL, the second the error code, the third the
// play position, the rest the asset URL. Whatever the text: an expansion is
// a URL or nothing, never keeps a cache-busting macro, and fills the play
// position as "HH:MM:SS.mmm"; the time and percentage readers give finite,
// non-negative values, 0 for what they refuse.
#include "FuzzEntry.h"

#include "publisher/AdnexaSDK/Internal/MPVASTMacroProcessor.h"
#include "publisher/AdnexaSDK/Internal/MPVASTStringUtilities.h"
#include "publisher/AdnexaSDK/Internal/MPVASTValueMappers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
void Check(bool holds)
{
    if (!holds)
        std::abort();
}

std::string Line(const std::string& text, size_t& start)
{
    if (start > text.size())
        return {};
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    start = end + 1;
    return line;
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    using adnexa::MPVASTStringUtilities;
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    const std::string url = Line(text, at);
    const std::string errorCode = Line(text, at);
    const std::string playhead = Line(text, at);
    const std::string asset = at <= text.size() ? text.substr(at) : std::string();

    const double seconds = MPVASTStringUtilities::timeIntervalFromString(playhead);
    Check(std::isfinite(seconds) && seconds >= 0);
    if (!MPVASTStringUtilities::stringRepresentsNonNegativeDuration(playhead))
        Check(seconds == 0);
    const long percentage = MPVASTStringUtilities::percentageFromString(playhead);
    Check(percentage >= 0 && percentage <= 100);
    if (!MPVASTStringUtilities::stringRepresentsNonNegativePercentage(playhead))
        Check(percentage == 0);
    const std::string written = MPVASTStringUtilities::stringFromTimeInterval(seconds);
    Check(written.size() >= 12 && written[written.size() - 4] == '.');

    const std::optional<std::string> expanded = adnexa::MPVASTMacroProcessor::macroExpandedURLForURL(
        url, errorCode, seconds, asset.empty() ? std::nullopt : std::optional(asset));
    if (expanded)
    {
        Check(adnexa::MPURLFromString(*expanded) == *expanded);
        Check(expanded->find("[CACHEBUSTING]") == std::string::npos);
        Check(expanded->find("%5BCACHEBUSTING%5D") == std::string::npos);
        Check(expanded->find("[CONTENTPLAYHEAD]") == std::string::npos);
    }
    return 0;
}
