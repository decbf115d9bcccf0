#pragma once
// Turns a click URL into one action (MPURLActionInfo.h). Fixed rules are tried
// on the URL itself; when none fits, the URL is fetched and the same rules are
// tried on every request the fetch is about to send (the first and each
// redirect), so a tracking chain that ends in a store item or a deeplink
// gives that action without loading it. A fetch that ends gives the page, as
// text, based at the last URL requested.
//
// A resolver reports once (or never, once cancelled), on the main run loop.
// The store and map hosts the rules recognise are settings
// (MPLibrarySettings.h); with none set no URL is taken for either.

#include "platform/net/LoopConnection.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"
#include "publisher/AdnexaSDK/Internal/MPURLActionInfo.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
inline constexpr const char* kMPURLResolverErrorDomain = "com.adnexa.resolver";

class MPURLResolver : public std::enable_shared_from_this<MPURLResolver>
{
public:
    // An action and no error, or an error and no action.
    using Completion = std::function<void(const std::optional<MPURLActionInfo>& info,
                                          const std::optional<ErrorValue>& error)>;

    // An empty URL stands for none.
    static std::shared_ptr<MPURLResolver> resolverWithURL(std::string url, Completion completion);
    ~MPURLResolver();

    void start();
    // Stops the fetch and drops the completion: nothing is reported.
    void cancel();

    const std::string& originalURL() const { return m_OriginalURL; }
    const std::string& currentURL() const { return m_CurrentURL; }

    // The rules, in order; no action and no error: the URL must be fetched.
    std::optional<MPURLActionInfo> actionInfoFromURL(const std::string& url, std::optional<ErrorValue>& error) const;
    static bool URLShouldOpenInApplication(const std::string& url);
    static bool URLIsHTTPOrHTTPS(const std::string& url);
    static bool URLHasDeeplinkPlusScheme(const std::string& url);
    static bool URLPointsToAMap(const std::string& url);
    static bool URLHasCustomDeeplinkScheme(const std::string& url);
    static std::optional<std::string> storeItemIdentifierForURL(const std::string& url);
    static std::optional<std::string> safariURLForURL(const std::string& url);

private:
    class ConnectionEvents;

    MPURLResolver(std::string url, Completion completion);
    void safeInvokeAndNilCompletionBlock(const std::optional<MPURLActionInfo>& info,
                                         const std::optional<ErrorValue>& error);
    // The connection's calls.
    bool connectionWillSendRequest(net::LoopConnection& connection, const net::Request& request);
    void connectionDidReceiveResponse(const net::Response& response);
    void connectionDidReceiveData(const uint8_t* bytes, size_t length);
    void connectionDidFinishLoading();
    void connectionDidFailWithError(const net::Error& error);
    void failWithPageTooLong();

    std::string m_OriginalURL;
    std::string m_CurrentURL;
    std::shared_ptr<net::LoopConnection> m_Connection;
    std::string m_ResponseData;
    std::string m_ResponseEncoding = "UTF-8";
    Completion m_Completion;
};
} // namespace adnexa
