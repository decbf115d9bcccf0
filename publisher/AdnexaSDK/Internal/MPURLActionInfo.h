/*
 * Defines a record whose actionType says which of the other fields carry meaning. The static
 * factories fill in matching type and fields together, so building a record by hand means keeping
 * the two in step.
 */
#pragma once
// What a click URL comes to once resolved (MPURLResolver.h): one action with
// the fields it needs, and always the URL the resolution started from.

#include "publisher/AdnexaSDK/Internal/MPEnhancedDeeplinkRequest.h"

#include <optional>
#include <string>

namespace adnexa
{
// The type is fixed as unsigned to match actionType, which stores these values as a plain number.
enum MPURLActionType : unsigned
{
    MPURLActionTypeStoreKit = 0,
    MPURLActionTypeOpenInApplication = 1,
    MPURLActionTypeEnhancedDeeplink = 2,
    MPURLActionTypeCustomDeeplink = 3,
    MPURLActionTypeOpenInSafari = 4,
    MPURLActionTypeGenericURL = 5,
    MPURLActionTypeShare = 6,
};

struct MPURLActionInfo
{
    // A record made without a factory counts as a generic page, with no response text and no base
    // URL.
    unsigned actionType = MPURLActionTypeGenericURL;
    std::string originalURL;
    std::string iTunesItemIdentifier;
    std::string iTunesStoreFallbackURL;
    // Filled for both MPURLActionTypeOpenInApplication and MPURLActionTypeCustomDeeplink.
    std::string deeplinkURL;
    // Has a value only in records from infoWithURLenhancedDeeplinkRequest, so check the type or
    // the optional before reading it.
    std::optional<MPEnhancedDeeplinkRequest> enhancedDeeplinkRequest;
    std::string safariDestinationURL;
    // Nothing when the page's bytes do not decode.
    std::optional<std::string> HTTPResponseString;
    // Belongs with HTTPResponseString: the resolver puts the last requested URL here, which after
    // redirects differs from originalURL.
    std::string webViewBaseURL;
    std::string shareURL;

    static MPURLActionInfo infoWithURLiTunesItemIdentifieriTunesStoreFallbackURL(std::string url,
                                                                                 std::string identifier,
                                                                                 std::string fallbackURL);
    static MPURLActionInfo infoWithURLdeeplinkURL(std::string url, std::string deeplinkURL);
    static MPURLActionInfo infoWithURLenhancedDeeplinkRequest(std::string url, MPEnhancedDeeplinkRequest request);
    static MPURLActionInfo infoWithURLcustomDeeplinkURL(std::string url, std::string deeplinkURL);
    static MPURLActionInfo infoWithURLsafariDestinationURL(std::string url, std::string destinationURL);
    static MPURLActionInfo infoWithURLHTTPResponseStringwebViewBaseURL(std::string url,
                                                                       std::optional<std::string> responseString,
                                                                       std::string baseURL);
    static MPURLActionInfo infoWithURLshareURL(std::string url, std::string shareURL);
};
} // namespace adnexa
