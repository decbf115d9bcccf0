/*
 * Applies the rules to a click URL and, when none fits, drives a fetch that goes on applying them.
 * The connection's events come back through ConnectionEvents: each request meets
 * actionInfoFromURL, while response and data fill m_ResponseEncoding and m_ResponseData until the
 * page can be decoded. Every outcome leaves through safeInvokeAndNilCompletionBlock, which empties
 * m_Completion so that a later one reports nothing. The delegate holds the resolver only weakly,
 * so whoever wants the answer must keep the resolver alive while the fetch runs.
 */
#include "publisher/AdnexaSDK/Internal/MPURLResolver.h"

#include "platform/net/UrlLoadingTexts.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLibrarySettings.h"
#include "publisher/AdnexaSDK/Internal/MPResponseHelpers.h"
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace adnexa
{
namespace
{
std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The empty text is refused explicitly, because all_of is true for an empty range.
bool IsDecimal(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

// The connection's delegate: hands each call to the resolver while it lives.
class MPURLResolver::ConnectionEvents : public net::LoopConnectionDelegate
{
public:
    explicit ConnectionEvents(std::weak_ptr<MPURLResolver> owner) : m_Owner(std::move(owner)) {}

    std::optional<bool> WillSendRequest(net::LoopConnection& connection, const net::Request& request,
                                        const net::Response*) override
    {
        // The locked pointer also keeps the resolver alive until the call returns, even if its
        // completion drops the last other reference.
        const std::shared_ptr<MPURLResolver> owner = m_Owner.lock();
        // With the resolver gone nobody wants the answer, so the request is declined with the same
        // false that connectionWillSendRequest gives once a rule has matched.
        return owner ? owner->connectionWillSendRequest(connection, request) : false;
    }
    void DidReceiveResponse(net::LoopConnection&, const net::Response& response) override
    {
        if (const std::shared_ptr<MPURLResolver> owner = m_Owner.lock())
            owner->connectionDidReceiveResponse(response);
    }
    void DidReceiveData(net::LoopConnection&, const uint8_t* bytes, size_t length) override
    {
        if (const std::shared_ptr<MPURLResolver> owner = m_Owner.lock())
            owner->connectionDidReceiveData(bytes, length);
    }
    void DidFailWithError(net::LoopConnection&, const net::Error& error) override
    {
        if (const std::shared_ptr<MPURLResolver> owner = m_Owner.lock())
            owner->connectionDidFailWithError(error);
    }
    void DidFinishLoading(net::LoopConnection&) override
    {
        if (const std::shared_ptr<MPURLResolver> owner = m_Owner.lock())
            owner->connectionDidFinishLoading();
    }

private:
    std::weak_ptr<MPURLResolver> m_Owner;
};

std::shared_ptr<MPURLResolver> MPURLResolver::resolverWithURL(std::string url, Completion completion)
{
    // The constructor is private, which rules out make_shared. Creating resolvers only here means
    // a shared_ptr owns each one, as shared_from_this in start() requires.
    return std::shared_ptr<MPURLResolver>(new MPURLResolver(std::move(url), std::move(completion)));
}

MPURLResolver::MPURLResolver(std::string url, Completion completion)
    : m_OriginalURL(std::move(url)), m_CurrentURL(m_OriginalURL), m_Completion(std::move(completion))
{
}

MPURLResolver::~MPURLResolver()
{
    // Without this the connection could run on for a delegate whose owner no longer exists.
    if (m_Connection)
        m_Connection->Cancel();
}

void MPURLResolver::start()
{
    // A repeated start() drops the fetch under way and begins again from the original URL.
    if (m_Connection)
        m_Connection->Cancel();
    m_Connection.reset();
    m_CurrentURL = m_OriginalURL;

    std::optional<ErrorValue> error;
    // Tried before any network use: a URL that a rule recognises is reported from inside start(),
    // before it returns.
    if (const std::optional<MPURLActionInfo> info = actionInfoFromURL(m_OriginalURL, error))
    {
        safeInvokeAndNilCompletionBlock(info, std::nullopt);
        return;
    }
    if (error)
    {
        safeInvokeAndNilCompletionBlock(std::nullopt, error);
        return;
    }
    // Bytes and encoding of an earlier fetch must not leak into this one. UTF-8 stands until a
    // response names its encoding.
    m_ResponseData.clear();
    m_ResponseEncoding = "UTF-8";
    // Holds the resolver through Start, where a matching rule may already run the completion and
    // release the caller's reference.
    const std::shared_ptr<MPURLResolver> self = shared_from_this();
    std::shared_ptr<net::LoopConnection> connection = net::LoopConnection::Start(
        MPCoreInstanceProvider::sharedProvider().buildConfiguredURLRequestWithURL(m_OriginalURL),
        std::make_shared<ConnectionEvents>(self));
    // Asked about the first request inside Start, the rules may have ended it already.
    if (!connection->IsEnded())
        m_Connection = std::move(connection);
}

void MPURLResolver::cancel()
{
    if (m_Connection)
        m_Connection->Cancel();
    m_Connection.reset();
    m_Completion = nullptr;
}

void MPURLResolver::safeInvokeAndNilCompletionBlock(const std::optional<MPURLActionInfo>& info,
                                                   const std::optional<ErrorValue>& error)
{
    if (!m_Completion)
        return;
    // Moved out and cleared before the call, so a completion that calls back into the resolver
    // cannot be run twice. The explicit nullptr is needed because a moved-from std::function is
    // left in an unspecified state.
    const Completion completion = std::move(m_Completion);
    m_Completion = nullptr;
    completion(info, error);
}

// The first match wins, so the order matters. In each action the original URL is m_OriginalURL,
// while `url` may be a redirect reached on the way and goes into the field of the action.
std::optional<MPURLActionInfo> MPURLResolver::actionInfoFromURL(const std::string& url,
                                                                std::optional<ErrorValue>& error) const
{
    if (url.empty())
    {
        error = ErrorValue{kMPURLResolverErrorDomain, -1, "URL is nil", nullptr, "", ""};
        return std::nullopt;
    }
    if (const std::optional<std::string> identifier = storeItemIdentifierForURL(url))
        return MPURLActionInfo::infoWithURLiTunesItemIdentifieriTunesStoreFallbackURL(m_OriginalURL, *identifier,
                                                                                       url);
    if (URLHasDeeplinkPlusScheme(url))
    {
        // A URL with this scheme that does not parse as an enhanced request still becomes a plain
        // deeplink.
        if (std::optional<MPEnhancedDeeplinkRequest> request = MPEnhancedDeeplinkRequest::initWithURL(url))
            return MPURLActionInfo::infoWithURLenhancedDeeplinkRequest(m_OriginalURL, std::move(*request));
        return MPURLActionInfo::infoWithURLdeeplinkURL(m_OriginalURL, url);
    }
    if (const std::optional<std::string> destination = safariURLForURL(url))
        return MPURLActionInfo::infoWithURLsafariDestinationURL(m_OriginalURL, *destination);
    if (mp_isAdnexaShareScheme(url))
        return MPURLActionInfo::infoWithURLshareURL(m_OriginalURL, url);
    if (URLHasCustomDeeplinkScheme(url))
        return MPURLActionInfo::infoWithURLcustomDeeplinkURL(m_OriginalURL, url);
    // Must stay last: it accepts every scheme other than http and https, and so would take the
    // share, browser and custom deeplink URLs from the rules above.
    if (URLShouldOpenInApplication(url))
        return MPURLActionInfo::infoWithURLdeeplinkURL(m_OriginalURL, url);
    return std::nullopt;
}

bool MPURLResolver::URLShouldOpenInApplication(const std::string& url)
{
    // An ordinary web URL is left for the fetch unless its host is one of the map hosts.
    return !URLIsHTTPOrHTTPS(url) || URLPointsToAMap(url);
}

bool MPURLResolver::URLIsHTTPOrHTTPS(const std::string& url)
{
    const std::string scheme = mp_URLScheme(url);
    return scheme == "http" || scheme == "https";
}

bool MPURLResolver::URLHasDeeplinkPlusScheme(const std::string& url)
{
    // Lowered first because mp_URLScheme keeps the case as written, so "DeepLink+" matches too.
    return Lower(mp_URLScheme(url)) == "deeplink+";
}

bool MPURLResolver::URLPointsToAMap(const std::string& url)
{
    const std::string host = mp_URLHost(url);
    const std::vector<std::string> mapHosts = MPLibrarySettings::Current().mapHosts;
    return std::any_of(mapHosts.begin(), mapHosts.end(),
                       [&](const std::string& mapHost) { return MPHostEndsWith(host, mapHost); });
}

bool MPURLResolver::URLHasCustomDeeplinkScheme(const std::string& url)
{
    return Lower(mp_URLScheme(url)) == "adnexadeeplink";
}

// On the web host an "id" prefix on the last path component decides: ".../app/id123" gives "123".
// Otherwise the "id" parameter of the query is used, and on the content host it is the only
// source.
std::optional<std::string> MPURLResolver::storeItemIdentifierForURL(const std::string& url)
{
    const MPLibrarySettings settings = MPLibrarySettings::Current();
    const std::string host = mp_URLHost(url);
    std::optional<std::string> identifier;
    if (MPHostEndsWith(host, settings.storeWebHost))
    {
        const std::string last = mp_URLLastPathComponent(url);
        if (last.rfind("id", 0) == 0)
            identifier = last.substr(2);
        else
            identifier = mp_queryAsDictionary(url)["id"];
    }
    else if (MPHostEndsWith(host, settings.storeContentHost))
        identifier = mp_queryAsDictionary(url)["id"];
    // Only digits count, so a component such as "ideas" (leaving "eas") is not taken for an item.
    if (!identifier || !IsDecimal(*identifier))
        return std::nullopt;
    return identifier;
}

std::optional<std::string> MPURLResolver::safariURLForURL(const std::string& url)
{
    if (mp_URLScheme(url) != "adnexanativebrowser" || mp_URLHost(url) != "navigate")
        return std::nullopt;
    const std::map<std::string, std::string> query = mp_queryAsDictionary(url);
    const auto destination = query.find("url");
    if (destination == query.end())
        return std::nullopt;
    return destination->second;
}

bool MPURLResolver::connectionWillSendRequest(net::LoopConnection& connection, const net::Request& request)
{
    std::optional<ErrorValue> ignored;
    if (const std::optional<MPURLActionInfo> info = actionInfoFromURL(request.url, ignored))
    {
        // The fetch is ended before the completion runs, so code called from there finds no
        // connection left to stop.
        connection.Cancel();
        m_Connection.reset();
        safeInvokeAndNilCompletionBlock(info, std::nullopt);
        return false;
    }
    // Moves on only for requests that are let through, which makes it the base URL of the page
    // that finally loads.
    m_CurrentURL = request.url;
    return true;
}

void MPURLResolver::connectionDidReceiveResponse(const net::Response& response)
{
    // An announced length over the bound ends the fetch before any of the body is stored.
    if (kMPPageBound.RefusesAnnounced(response))
        return failWithPageTooLong();
    const std::string* contentType = response.headers.Find("Content-Type");
    m_ResponseEncoding = stringEncodingFromContentType(contentType != nullptr ? *contentType : "");
}

void MPURLResolver::connectionDidReceiveData(const uint8_t* bytes, size_t length)
{
    // Tested before the append, with the size held so far and that of the new bytes, since a body
    // may grow too long without having announced it.
    if (kMPPageBound.RefusesMore(m_ResponseData.size(), length))
        return failWithPageTooLong();
    m_ResponseData.append(reinterpret_cast<const char*>(bytes), length);
}

void MPURLResolver::connectionDidFinishLoading()
{
    // The fetch is over, so the reference goes before the completion runs; a cancel() from there
    // has nothing left to stop.
    m_Connection.reset();
    safeInvokeAndNilCompletionBlock(
        MPURLActionInfo::infoWithURLHTTPResponseStringwebViewBaseURL(
            m_OriginalURL, MPStringFromBytesInEncoding(m_ResponseData, m_ResponseEncoding), m_CurrentURL),
        std::nullopt);
}

// Reached from both the response and the data event. It cancels first, then lets go of the bytes
// collected, and reports an error in the form of a URL loading error.
void MPURLResolver::failWithPageTooLong()
{
    if (m_Connection)
        m_Connection->Cancel();
    m_Connection.reset();
    m_ResponseData.clear();
    safeInvokeAndNilCompletionBlock(std::nullopt,
                                    ErrorValue{"NSURLErrorDomain", net::kUrlErrorDataLengthExceedsMaximum,
                                               net::LocalizedDescriptionForUrlError(net::kUrlErrorDataLengthExceedsMaximum),
                                               nullptr, "", ""});
}

void MPURLResolver::connectionDidFailWithError(const net::Error& error)
{
    m_Connection.reset();
    safeInvokeAndNilCompletionBlock(std::nullopt,
                                    ErrorValue{"NSURLErrorDomain", error.code, error.description, nullptr, "", ""});
}
} // namespace adnexa
