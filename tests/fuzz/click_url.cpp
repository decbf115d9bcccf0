// Click URLs and fetched pages as a click-through meets them: the first line is
// the URL the resolver's rules see, the second a page's "Content-Type", the
// rest the page's bytes. Whatever the text: one action or none (never an error
// for a URL there is), store items of decimal digits only, none at all with
// the store and map hosts unset (an empty host is no suffix of every host), a
// deeplink+ request with its primary URL, a telephone call only to a tel URL
// with a number, and a page's text well-formed UTF-8.
#include "FuzzEntry.h"

#include "platform/foundation/WellFormedUtf8.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPResponseHelpers.h"
#include "publisher/AdnexaSDK/Internal/MPTelephoneConfirmationController.h"
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"
#include "publisher/AdnexaSDK/Internal/MPURLResolver.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
void Check(bool holds)
{
    if (!holds)
        std::abort();
}

bool IsDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Line(const std::string& text, size_t& start)
{
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    start = end + 1;
    return line;
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    // The rules' log lines say nothing a run needs.
    adnexa::MPLogSetLevel(adnexa::MPLogLevelError + 10);
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    const std::string url = Line(text, at);
    const std::string contentType = at <= text.size() ? Line(text, at) : std::string();
    const std::string body = at <= text.size() ? text.substr(at) : std::string();

    const std::shared_ptr<adnexa::MPURLResolver> resolver = adnexa::MPURLResolver::resolverWithURL(url, nullptr);
    std::optional<adnexa::ErrorValue> error;
    const std::optional<adnexa::MPURLActionInfo> info = resolver->actionInfoFromURL(url, error);
    Check(!(info && error));
    Check(url.empty() == error.has_value());
    if (info)
    {
        Check(info->actionType <= adnexa::MPURLActionTypeShare && info->originalURL == url);
        // No bundle names store or map hosts here.
        Check(info->actionType != adnexa::MPURLActionTypeStoreKit);
        Check(!(adnexa::MPURLResolver::URLIsHTTPOrHTTPS(url) && info->actionType == adnexa::MPURLActionTypeOpenInApplication));
        if (info->actionType == adnexa::MPURLActionTypeEnhancedDeeplink)
            Check(info->enhancedDeeplinkRequest && !info->enhancedDeeplinkRequest->primaryURL.empty());
    }
    if (const std::optional<std::string> identifier = adnexa::MPURLResolver::storeItemIdentifierForURL(url))
        Check(IsDigits(*identifier));
    Check(adnexa::mp_URLLastPathComponent(url).find('/') == std::string::npos);

    if (const auto telephone = adnexa::MPTelephoneConfirmationController::initWithURL(url, nullptr))
    {
        Check(!telephone->number().empty());
        Check(adnexa::mp_hasTelephoneScheme(telephone->telephoneURL()));
    }

    const std::string encoding = adnexa::stringEncodingFromContentType(contentType);
    if (const std::optional<std::string> page = adnexa::MPStringFromBytesInEncoding(body, encoding))
        Check(foundation::WellFormedUtf8(*page) == *page);
    return 0;
}
