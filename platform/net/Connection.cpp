/*
 * Carries one request through a series of libcurl exchanges until it finishes, fails or is
 * cancelled. BeginExchange prepares the easy handle; during the transfer the libcurl callbacks
 * read the response, call the delegate and note in Private what should follow; EndExchange turns
 * that note and libcurl's result into a new request, a retry or a final state. The order to keep
 * is BeginExchange and EndExchange in turn until BeginExchange returns false, then End once.
 * Cancellation is a flag that each of these steps checks for itself. A process-wide count, raised
 * in Start and lowered in End, lets WaitUntilNoneRunning wait for the last connection.
 */
#include "platform/net/Connection.h"

#include "platform/net/DigestAuthentication.h"
#include "platform/net/RequestOptions.h"
#include "platform/net/RequestRefusal.h"
#include "platform/net/ResponseHeaderReader.h"
#include "platform/net/SharedCookies.h"
#include "platform/net/TransferThread.h"
#include "platform/net/TrustedCertificates.h"
#include "platform/net/Url.h"
#include "platform/net/UrlLoadingTexts.h"

#include <condition_variable>
#include <cstdio>
#include <curl/curl.h>
#include <mutex>
#include <random>
#include <string_view>

namespace net
{
namespace
{
// Never destroyed: the transfer thread lives until the process ends and
// may still end a connection while static destructors run at exit.
std::mutex& g_RunningLock = *new std::mutex;
std::condition_variable& g_RunningChanged = *new std::condition_variable;
// Guarded by g_RunningLock; a change to zero must be followed by a notify on g_RunningChanged, or
// waiters sleep until their time-out.
size_t g_RunningCount = 0;

void InitializeLibraryOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsRedirectStatus(int status)
{
    // Other 3xx codes, such as 300 and 304, reach the delegate as ordinary responses even if they
    // carry a Location field.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The request a redirect leads to: a 303 turns anything but HEAD into a GET,
// and 301 and 302 turn a POST into one, as browsers do; the body goes with it.
// Credential fields the caller set were meant for the server addressed: they
// go no further than its scheme, host and port.
Request RedirectedRequest(const Request& current, int status, const std::string& target)
{
    Request next = current;
    next.url = target;
    // The result becomes the current request of the next exchange, so fields dropped here stay
    // dropped: a chain from one host to another and back does not regain them.
    if (!IsSameOrigin(current.url, target))
    {
        next.headers.Remove("Authorization");
        next.headers.Remove("Cookie");
    }
    // A POST answered with 302 becomes a GET without a body, while a PUT answered with 302 stays a
    // PUT and sends its body again. 307 and 308 change nothing, and a HEAD stays a HEAD even after
    // 303.
    const bool becomesGet = (status == 303 && current.method != "HEAD") ||
                            ((status == 301 || status == 302) && current.method == "POST");
    if (becomesGet)
    {
        next.method = "GET";
        next.body.clear();
        next.headers.Remove("Content-Type");
        next.headers.Remove("Content-Length");
    }
    return next;
}

// Sixteen random hexadecimal digits: a fresh client nonce for each answer.
std::string ClientNonce()
{
    static std::mutex lock;
    static std::mt19937_64 generator{std::random_device{}()};
    std::lock_guard<std::mutex> guard(lock);
    // Sixteen digits and the terminating null; the format pads with zeros, so a small number still
    // fills all sixteen places.
    char text[17];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(generator()));
    return text;
}

// The text belongs to the easy handle, so it is copied out here. As libcurl follows no redirects
// itself, this is the address of the current exchange.
std::string EffectiveUrl(CURL* easy)
{
    char* url = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url);
    return url != nullptr ? url : "";
}
} // namespace

// What the exchange's response asks the worker to do once it has ended.
enum class ExchangeEnd
{
    Finish,
    FollowRedirect,
    RetryWithCredential,
    RefuseChallenge,
};

struct Connection::Private
{
    Request request;
    std::shared_ptr<ConnectionDelegate> delegate;
    CURL* easy = nullptr;
    HeaderList headerList;
    // Sent with basic authentication. At most one of this and sentDigest is set: AnswerChallenge
    // sets one and clears the other, and a followed redirect clears both.
    std::optional<Credential> sentCredential;
    // The digest answer sent in place of basic authentication.
    std::optional<std::string> sentDigest;
    int redirects = 0;
    // Either this or finished being set makes BeginExchange return false, and End picks the
    // delegate's last call by them. A cancelled connection may have neither.
    std::optional<int> failure;
    bool finished = false;

    ResponseHeaderReader header;
    ExchangeEnd end = ExchangeEnd::Finish;
    // Set when the response is not the final one. Its body is still read to the end but withheld
    // from the delegate, because stopping the transfer would make libcurl report an error and
    // EndExchange would record a failure instead of going on.
    bool discardBody = false;
    Request redirectRequest;
    std::optional<Credential> credential;
    std::string challengeField;
    // The highest count reported in this exchange; BeginExchange sets it back to zero, so a
    // retried body is reported from the start again.
    curl_off_t uploaded = 0;
};

struct Connection::Callbacks
{
    // What a libcurl callback answers: all of it consumed, or 0 (which stops
    // the transfer) once the connection is cancelled.
    static size_t Consumed(const Connection& connection, size_t length)
    {
        return connection.IsCancelled() ? 0 : length;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user);
    static size_t OnBody(char* data, size_t size, size_t count, void* user);
    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploaded);
    // Progress calls are spaced out by libcurl, so the end of the body is
    // also reported when the response begins.
    static void ReportUploadProgress(Connection& connection, curl_off_t uploaded, curl_off_t uploadTotal);
};

Connection::Connection(Request request, std::shared_ptr<ConnectionDelegate> delegate)
    : m(std::make_unique<Private>())
{
    m->request = std::move(request);
    m->delegate = std::move(delegate);
    m->easy = curl_easy_init();
}

Connection::~Connection()
{
    // Runs before m is destroyed, so the header list the handle may still point to outlives the
    // handle.
    curl_easy_cleanup(m->easy);
}

std::shared_ptr<Connection> Connection::Start(Request request, std::shared_ptr<ConnectionDelegate> delegate)
{
    InitializeLibraryOnce();
    std::shared_ptr<Connection> connection(new Connection(std::move(request), std::move(delegate)));
    {
        // Counted before the transfer thread gets the connection: that thread may reach End before
        // Start returns, and the count would otherwise drop below zero.
        std::lock_guard<std::mutex> lock(g_RunningLock);
        ++g_RunningCount;
    }
    TransferThread::Shared().Add(connection);
    return connection;
}

void Connection::Cancel()
{
    // The flag is set before the wake-up, so the thread finds it set when it looks. Nothing is
    // torn down here; the callbacks see the flag and stop the transfer from the thread that owns
    // it.
    m_Cancelled.store(true, std::memory_order_release);
    TransferThread::Shared().Wake();
}

bool Connection::WaitUntilNoneRunning(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(g_RunningLock);
    // The predicate is tested before waiting and after each wake-up, so this returns true at once
    // when nothing runs and ignores spurious wake-ups.
    return g_RunningChanged.wait_for(lock, timeout, [] { return g_RunningCount == 0; });
}

size_t Connection::Callbacks::OnHeader(char* data, size_t size, size_t count, void* user)
{
    Connection& connection = *static_cast<Connection*>(user);
    Connection::Private& p = *connection.m;
    const size_t length = size * count;
    if (connection.IsCancelled())
        return 0;
    // Until the reader answers true there is nothing to decide; the line is simply accepted so
    // that libcurl goes on to the next.
    if (!p.header.AddLine(std::string_view(data, length)))
        return length;

    Response response = p.header.response();
    if (response.statusCode < 200)
        return length; // an interim response; the final one follows
    curl_off_t uploaded = 0;
    curl_off_t uploadTotal = 0;
    curl_easy_getinfo(p.easy, CURLINFO_SIZE_UPLOAD_T, &uploaded);
    curl_easy_getinfo(p.easy, CURLINFO_CONTENT_LENGTH_UPLOAD_T, &uploadTotal);
    ReportUploadProgress(connection, uploaded, uploadTotal);
    // The delegate may have cancelled during the progress call just made, and must then hear
    // nothing of the response.
    if (connection.IsCancelled())
        return 0;
    response.url = EffectiveUrl(p.easy);

    const std::string* location = response.headers.Find("Location");
    // A redirect without a Location, or with one that cannot be resolved against the response's
    // address, has no target and is handed on as the final response.
    const std::optional<std::string> target =
        location != nullptr ? ResolveUrl(response.url, *location) : std::optional<std::string>();
    if (IsRedirectStatus(response.statusCode) && target)
    {
        Request proposed = RedirectedRequest(p.request, response.statusCode, *target);
        if (p.delegate->WillSendRequest(connection, proposed, response))
        {
            // Kept apart from the current request, which is still being transferred; EndExchange
            // puts it in place once the exchange is over.
            p.redirectRequest = std::move(proposed);
            p.end = ExchangeEnd::FollowRedirect;
            p.discardBody = true;
            return Consumed(connection, length);
        }
        // A declined redirect falls through to DidReceiveResponse with discardBody still false, so
        // its body is delivered too, unless the delegate cancelled while being asked.
        if (connection.IsCancelled())
            return 0;
    }
    else if (response.statusCode == 401 && response.headers.Find("WWW-Authenticate") != nullptr)
    {
        p.challengeField = *response.headers.Find("WWW-Authenticate");
        p.credential = p.delegate->CredentialForChallenge(connection, response);
        // A challenge never reaches DidReceiveResponse. Without a credential the failure is noted
        // here but reported after the exchange ends, by way of EndExchange and End.
        p.end = p.credential ? ExchangeEnd::RetryWithCredential : ExchangeEnd::RefuseChallenge;
        p.discardBody = true;
        return Consumed(connection, length);
    }

    p.delegate->DidReceiveResponse(connection, response);
    return Consumed(connection, length);
}

size_t Connection::Callbacks::OnBody(char* data, size_t size, size_t count, void* user)
{
    Connection& connection = *static_cast<Connection*>(user);
    Connection::Private& p = *connection.m;
    const size_t length = size * count;
    if (connection.IsCancelled())
        return 0;
    if (!p.discardBody)
        p.delegate->DidReceiveData(connection, reinterpret_cast<const uint8_t*>(data), length);
    return Consumed(connection, length);
}

int Connection::Callbacks::OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t uploadTotal,
                                      curl_off_t uploaded)
{
    Connection& connection = *static_cast<Connection*>(user);
    ReportUploadProgress(connection, uploaded, uploadTotal);
    // Any value but zero makes libcurl abort. This lets a cancel take effect even while no header
    // or body data arrives.
    return connection.IsCancelled() ? 1 : 0;
}

void Connection::Callbacks::ReportUploadProgress(Connection& connection, curl_off_t uploaded,
                                                 curl_off_t uploadTotal)
{
    Connection::Private& p = *connection.m;
    // Only growth is reported: libcurl repeats this call with unchanged numbers, and OnHeader may
    // already have reported the same total.
    if (!connection.IsCancelled() && uploaded > p.uploaded)
    {
        p.uploaded = uploaded;
        p.delegate->DidSendBodyData(connection, uploaded, uploadTotal);
    }
}

void* Connection::EasyHandle() const
{
    return m->easy;
}

bool Connection::BeginExchange()
{
    Private& p = *m;
    if (IsCancelled() || p.failure || p.finished)
        return false;
    // Checked for each exchange, not just the first, since a redirect brings a new request. A
    // failure found here is reported by End without anything having been sent.
    if (!IsValidMethod(p.request.method))
    {
        p.failure = kUrlErrorBadURL;
        return false;
    }
    if (const std::optional<int> refused = RefusalOf(p.request))
    {
        p.failure = *refused;
        return false;
    }
    // What the previous exchange left must go before the handle runs again; a discardBody left
    // over from a redirect would swallow the final response's body.
    p.header = ResponseHeaderReader{};
    p.end = ExchangeEnd::Finish;
    p.discardBody = false;
    p.uploaded = 0;

    if (p.sentDigest)
    {
        // The answer goes into a copy, so the request itself keeps the caller's own fields and a
        // later redirect does not inherit the digest.
        HeaderFields headers = p.request.headers;
        headers.Set("Authorization", *p.sentDigest);
        p.headerList = MakeHeaderList(headers);
    }
    else
        p.headerList = MakeHeaderList(p.request.headers);
    ApplyRequestOptions(p.easy, p.request, p.headerList.get(), p.sentCredential ? &*p.sentCredential : nullptr);
    // Every connection's exchanges share the transfer thread's multi handle,
    // whose pool would otherwise hand one connection's socket to the next.
    curl_easy_setopt(p.easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(p.easy, CURLOPT_HEADERFUNCTION, &Callbacks::OnHeader);
    curl_easy_setopt(p.easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(p.easy, CURLOPT_WRITEFUNCTION, &Callbacks::OnBody);
    curl_easy_setopt(p.easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(p.easy, CURLOPT_XFERINFOFUNCTION, &Callbacks::OnProgress);
    curl_easy_setopt(p.easy, CURLOPT_XFERINFODATA, this);
    // libcurl makes no progress calls by default; without this, OnProgress would never run.
    curl_easy_setopt(p.easy, CURLOPT_NOPROGRESS, 0L);
    if (p.request.handlesCookies)
        UseSharedCookies(p.easy);
    ApplyExtraTrustedCertificate(p.easy);
    return true;
}

void Connection::EndExchange(int curlResult)
{
    Private& p = *m;
    const CURLcode result = static_cast<CURLcode>(curlResult);
    if (IsCancelled())
        return; // an abort's own result codes are never reported
    // The transfer's own error outranks what the headers asked for: a redirect whose body breaks
    // off is a failure and is not followed.
    if (result != CURLE_OK)
    {
        p.failure = UrlErrorForCurlResult(result);
        return;
    }
    switch (p.end)
    {
    case ExchangeEnd::Finish:
        p.finished = true;
        break;
    case ExchangeEnd::FollowRedirect:
        // Sixteen redirects are followed; the seventeenth sets the failure. The request is still
        // replaced below, but BeginExchange then returns false, so it is not sent.
        if (++p.redirects > kMaximumRedirects)
            p.failure = kUrlErrorHTTPTooManyRedirects;
        p.request = std::move(p.redirectRequest);
        p.sentCredential.reset(); // a credential is never carried to another address
        p.sentDigest.reset();
        break;
    case ExchangeEnd::RetryWithCredential:
        AnswerChallenge(p);
        break;
    case ExchangeEnd::RefuseChallenge:
        p.failure = kUrlErrorUserCancelledAuthentication;
        break;
    }
}

void Connection::AnswerChallenge(Private& p)
{
    // Digest where the server offers it, as it never shows the password.
    const std::optional<AuthChallenge> digest =
        FindAnswerableDigestChallenge(ParseAuthenticateField(p.challengeField));
    if (digest)
    {
        // The hash covers the method and the target, so both come from the very request that the
        // next exchange sends again. The credential is present, as RetryWithCredential is chosen
        // only when the delegate gave one.
        p.sentDigest = DigestAuthorization(*digest, *p.credential, p.request.method,
                                           RequestTargetOfUrl(p.request.url), ClientNonce());
        p.sentCredential.reset();
    }
    else
    {
        p.sentDigest.reset();
        p.sentCredential = std::move(p.credential);
    }
}

void Connection::End()
{
    Private& p = *m;
    if (!IsCancelled() && p.finished)
        p.delegate->DidFinishLoading(*this);
    else if (!IsCancelled() && p.failure)
        p.delegate->DidFailWithError(*this, Error{*p.failure, LocalizedDescriptionForUrlError(*p.failure)});
    // Let go before the lock is taken, so a delegate destroyed here does not run its destructor
    // under g_RunningLock. The count drops last: once a waiter sees zero, the final delegate calls
    // have returned.
    p.delegate.reset();
    std::lock_guard<std::mutex> lock(g_RunningLock);
    --g_RunningCount;
    g_RunningChanged.notify_all();
}
} // namespace net
