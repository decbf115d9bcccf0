/*
 * Builds the records that say what a click leads to, with one factory for each kind of action.
 * Every factory goes through Info, which sets the action type and the starting URL, and then adds
 * the one or two fields that its action needs. The fields it leaves alone keep their defaults, so
 * a reader has to look at actionType before trusting an empty field to mean anything. The texts
 * are taken by value and moved into the record.
 */
#include "publisher/AdnexaSDK/Internal/MPURLActionInfo.h"

namespace adnexa
{
namespace
{
// Starts from a default record, so the fields of other actions stay empty or without a value.
MPURLActionInfo Info(unsigned type, std::string url)
{
    MPURLActionInfo info;
    info.actionType = type;
    info.originalURL = std::move(url);
    return info;
}
} // namespace

MPURLActionInfo MPURLActionInfo::infoWithURLiTunesItemIdentifieriTunesStoreFallbackURL(std::string url,
                                                                                       std::string identifier,
                                                                                       std::string fallbackURL)
{
    MPURLActionInfo info = Info(MPURLActionTypeStoreKit, std::move(url));
    info.iTunesItemIdentifier = std::move(identifier);
    info.iTunesStoreFallbackURL = std::move(fallbackURL);
    return info;
}

MPURLActionInfo MPURLActionInfo::infoWithURLdeeplinkURL(std::string url, std::string deeplinkURL)
{
    MPURLActionInfo info = Info(MPURLActionTypeOpenInApplication, std::move(url));
    info.deeplinkURL = std::move(deeplinkURL);
    return info;
}

MPURLActionInfo MPURLActionInfo::infoWithURLenhancedDeeplinkRequest(std::string url, MPEnhancedDeeplinkRequest request)
{
    MPURLActionInfo info = Info(MPURLActionTypeEnhancedDeeplink, std::move(url));
    info.enhancedDeeplinkRequest = std::move(request);
    return info;
}

MPURLActionInfo MPURLActionInfo::infoWithURLcustomDeeplinkURL(std::string url, std::string deeplinkURL)
{
    // Shares the deeplinkURL field with infoWithURLdeeplinkURL; only the action type tells the two
    // records apart.
    MPURLActionInfo info = Info(MPURLActionTypeCustomDeeplink, std::move(url));
    info.deeplinkURL = std::move(deeplinkURL);
    return info;
}

MPURLActionInfo MPURLActionInfo::infoWithURLsafariDestinationURL(std::string url, std::string destinationURL)
{
    MPURLActionInfo info = Info(MPURLActionTypeOpenInSafari, std::move(url));
    info.safariDestinationURL = std::move(destinationURL);
    return info;
}

MPURLActionInfo MPURLActionInfo::infoWithURLHTTPResponseStringwebViewBaseURL(std::string url,
                                                                             std::optional<std::string> responseString,
                                                                             std::string baseURL)
{
    MPURLActionInfo info = Info(MPURLActionTypeGenericURL, std::move(url));
    // The optional is passed on as it is, which keeps a page that did not decode (no value)
    // distinct from an empty page (an empty text).
    info.HTTPResponseString = std::move(responseString);
    info.webViewBaseURL = std::move(baseURL);
    return info;
}

MPURLActionInfo MPURLActionInfo::infoWithURLshareURL(std::string url, std::string shareURL)
{
    MPURLActionInfo info = Info(MPURLActionTypeShare, std::move(url));
    info.shareURL = std::move(shareURL);
    return info;
}
} // namespace adnexa
