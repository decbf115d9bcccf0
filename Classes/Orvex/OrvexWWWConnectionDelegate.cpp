#include "Classes/Orvex/OrvexWWWConnectionDelegate.h"

#include "Classes/Orvex/WWWConnectionClasses.h"
#include "platform/foundation/SystemLog.h"
#include "platform/net/Url.h"
#include "platform/net/UrlLoadingTexts.h"

#include <limits>

namespace
{
// "Status: HTTP/1.1 <code> <phrase>" and one "<name>: <value>" line per field,
// each ended by a line feed.
std::string BuildHeaderText(const net::Response& response)
{
    std::string text;
    text.reserve(1024);
    text += "Status: HTTP/1.1 " + std::to_string(response.statusCode) + " " +
            net::LocalizedStringForStatusCode(response.statusCode) + "\n";
    for (const auto& [name, value] : response.headers)
        text += name + ": " + value + "\n";
    return text;
}

// 3xx responses and lengths that do not fit 32 bits count as unknown (0).
uint32_t EstimatedLength(const net::Response& response)
{
    const bool redirect = response.statusCode >= 300 && response.statusCode <= 399;
    if (redirect || response.expectedContentLength <= 0 ||
        response.expectedContentLength > std::numeric_limits<uint32_t>::max())
        return 0;
    return static_cast<uint32_t>(response.expectedContentLength);
}
} // namespace

OrvexWWWConnectionDelegate::OrvexWWWConnectionDelegate(const std::string& urlText, void* record,
                                                       const WebRequestCallbacks& callbacks)
    : udata(record), m_Callbacks(callbacks), url(urlText)
{
    const std::optional<net::UrlParts> parts = net::ParseUrl(urlText);
    if (!parts)
        return; // the connection fails on it
    if (parts->hasUser)
    {
        user = parts->user;
        password = parts->password;
        url = *net::RemoveUrlCredentials(urlText);
    }
    if (parts->scheme == "http")
        foundation::SystemLog(
            "You are using download over http. Currently orvex adds NSAllowsArbitraryLoads to "
            "Info.plist to simplify transition, but it will be removed soon. Please consider "
            "updating to https.");
}

void OrvexWWWConnectionDelegate::SetRequest(const std::string& method, const net::HeaderFields* headers)
{
    auto newRequest = std::make_unique<net::Request>(ResolveRequestProviderClass()(method, url, headers));
    std::lock_guard<std::mutex> lock(m_ConditionLock);
    request = std::move(newRequest);
}

void OrvexWWWConnectionDelegate::Start(const void* body, uint32_t length, bool blocking)
{
    net::Request toSend;
    {
        std::lock_guard<std::mutex> lock(m_ConditionLock);
        if (!request)
            return; // already done: aborted or destroyed before the start
        if (body != nullptr && length != 0)
        {
            const auto* bytes = static_cast<const uint8_t*>(body);
            request->body.assign(bytes, bytes + length);
            request->headers.Set("Content-Length", std::to_string(length));
        }
        // The connection takes the body over; the emptied request stays until
        // the finish signal as the mark of a transfer under way.
        toSend = std::move(*request);
    }
    // Set before the worker exists, so even the first redirect is handled.
    manuallyHandleRedirect = blocking;
    {
        // Held until `connection` is set, so the worker's first callback
        // finds it.
        std::lock_guard<std::recursive_mutex> lock(m_CallbackLock);
        connection = net::Connection::Start(std::move(toSend), shared_from_this());
    }
    if (blocking)
        Wait();
}

bool OrvexWWWConnectionDelegate::IsDone()
{
    std::lock_guard<std::mutex> lock(m_ConditionLock);
    return !request;
}

void OrvexWWWConnectionDelegate::Wait()
{
    std::unique_lock<std::mutex> lock(m_ConditionLock);
    condition.wait(lock, [this] { return !request; });
}

void OrvexWWWConnectionDelegate::GiveFinishSignal()
{
    std::lock_guard<std::mutex> lock(m_ConditionLock);
    request.reset();
    condition.notify_all();
}

void OrvexWWWConnectionDelegate::Abort()
{
    std::lock_guard<std::recursive_mutex> lock(m_CallbackLock);
    if (connection)
        connection->Cancel();
    shouldAbort = true;
    GiveFinishSignal();
}

void OrvexWWWConnectionDelegate::Cleanup()
{
    std::lock_guard<std::recursive_mutex> lock(m_CallbackLock);
    if (connection)
        connection->Cancel();
    connection.reset();
    // The record may be freed from here on, as after an abort.
    shouldAbort = true;
    GiveFinishSignal();
}

bool OrvexWWWConnectionDelegate::WillSendRequest(net::Connection& from, const net::Request& proposed,
                                                 const net::Response& redirect)
{
    if (!manuallyHandleRedirect)
        return true;
    std::lock_guard<std::recursive_mutex> lock(m_CallbackLock);
    if (!shouldAbort)
    {
        net::Response located = redirect;
        located.headers.Set("Location", proposed.url);
        HandleResponse(located);
    }
    GiveFinishSignal();
    from.Cancel();
    return false;
}

bool OrvexWWWConnectionDelegate::HandleAuthenticationChallenge(const net::Response&, std::optional<net::Credential>&)
{
    return false;
}

std::optional<net::Credential>
OrvexWWWConnectionDelegate::CredentialForChallenge(net::Connection&, const net::Response& challenge)
{
    std::optional<net::Credential> answer;
    if (HandleAuthenticationChallenge(challenge, answer))
        return answer;
    // The URL's credentials are offered once; a second challenge cancels. They
    // were given for the URL's own address only: a server a redirect led to
    // never sees them.
    const int answered = _retryCount++;
    if (answered <= 0 && !user.empty() && !password.empty() && net::IsSameOrigin(url, challenge.url))
        return net::Credential{user, password};
    return std::nullopt;
}

void OrvexWWWConnectionDelegate::HandleResponse(const net::Response& response)
{
    _status = response.statusCode;
    _responseHeader = BuildHeaderText(response);
    _estimatedLength = EstimatedLength(response);
    if (_status >= 400 && m_Callbacks.reportError)
        m_Callbacks.reportError(udata, _status, net::LocalizedStringForStatusCode(_status));
    if (!shouldAbort && m_Callbacks.reportResponse)
        m_Callbacks.reportResponse(udata, _status, _estimatedLength, _responseHeader.c_str());
}

void OrvexWWWConnectionDelegate::DidReceiveResponse(net::Connection& from, const net::Response& response)
{
    std::lock_guard<std::recursive_mutex> lock(m_CallbackLock);
    if (shouldAbort)
    {
        GiveFinishSignal();
        from.Cancel();
        return;
    }
    HandleResponse(response);
}

void OrvexWWWConnectionDelegate::DidReceiveData(net::Connection& from, const uint8_t* bytes, size_t length)
{
    std::lock_guard<std::recursive_mutex> lock(m_CallbackLock);
    if (shouldAbort)
    {
        GiveFinishSignal();
        from.Cancel();
        return;
    }
    if (m_Callbacks.reportData)
        m_Callbacks.reportData(udata, bytes, length, _estimatedLength);
}

void OrvexWWWConnectionDelegate::DidSendBodyData(net::Connection&, int64_t totalWritten,
                                                 int64_t totalExpected)
{
    std::lock_guard<std::recursive_mutex> lock(m_CallbackLock);
    if (!shouldAbort && m_Callbacks.reportUploadProgress)
        m_Callbacks.reportUploadProgress(udata, static_cast<uint32_t>(totalWritten),
                                         static_cast<uint32_t>(totalExpected));
}

void OrvexWWWConnectionDelegate::DidFailWithError(net::Connection&, const net::Error& error)
{
    std::lock_guard<std::recursive_mutex> lock(m_CallbackLock);
    if (shouldAbort)
        return;
    if (m_Callbacks.reportError)
        m_Callbacks.reportError(udata, error.code, error.description.c_str());
    if (!shouldAbort && m_Callbacks.reportFinished)
        m_Callbacks.reportFinished(udata);
    GiveFinishSignal();
}

void OrvexWWWConnectionDelegate::DidFinishLoading(net::Connection&)
{
    std::lock_guard<std::recursive_mutex> lock(m_CallbackLock);
    if (shouldAbort)
        return;
    connection.reset();
    if (m_Callbacks.reportFinished)
        m_Callbacks.reportFinished(udata);
    GiveFinishSignal();
}
