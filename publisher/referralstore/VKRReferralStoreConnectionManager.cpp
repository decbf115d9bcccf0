/*
 * Fetches the store's configuration over one connection at a time and reports the outcome to a
 * weakly held delegate. fetchConfigDetailForUrl checks its input, resets the state and starts the
 * connection; the Receiver then passes the connection's events back, the body gathers in
 * m_ResponseData, and success or failure is told at most once per started fetch, guarded by
 * m_Told. A false result from the fetch comes without a delegate call.
 */
#include "publisher/referralstore/VKRReferralStoreConnectionManager.h"

#include "platform/foundation/SystemLog.h"
#include "platform/net/LoopConnection.h"
#include "publisher/referralstore/VKRReferralStoreSettings.h"
#include "publisher/referralstore/VKRReferralStoreUtility.h"

namespace referralstore
{
// Forwards the connection's calls while the manager lives; the connection
// keeps this, not the manager, alive.
class VKRReferralStoreConnectionManager::Receiver : public net::LoopConnectionDelegate
{
public:
    explicit Receiver(std::weak_ptr<VKRReferralStoreConnectionManager> manager) : m_Manager(std::move(manager)) {}

    void DidReceiveResponse(net::LoopConnection&, const net::Response& response) override
    {
        // The locked pointer also keeps the manager alive through the call, even if the listener
        // lets go of its last other reference.
        if (const auto manager = m_Manager.lock())
            manager->didReceiveResponse(response);
    }
    void DidReceiveData(net::LoopConnection&, const uint8_t* bytes, size_t length) override
    {
        if (const auto manager = m_Manager.lock())
            manager->didReceiveData(bytes, length);
    }
    void DidFailWithError(net::LoopConnection&, const net::Error& error) override
    {
        if (const auto manager = m_Manager.lock())
            manager->didFailWithError(error);
    }
    void DidFinishLoading(net::LoopConnection&) override
    {
        if (const auto manager = m_Manager.lock())
            manager->didFinishLoading();
    }

private:
    std::weak_ptr<VKRReferralStoreConnectionManager> m_Manager;
};

VKRReferralStoreConnectionManager::~VKRReferralStoreConnectionManager()
{
    // The Receiver can no longer lock the manager at this point, so cancelling serves to stop the
    // transfer, not to silence its events.
    if (m_Connection)
        m_Connection->Cancel();
}

net::HeaderFields VKRReferralStoreConnectionManager::requestHeaders() const
{
    const VKRReferralStoreSettings settings = VKRReferralStoreSettings::Current();
    net::HeaderFields headers;
    headers.Append("Accept", "application/json");
    headers.Append("User-Agent", userAgent);
    headers.Append("Accept-Encoding", "deflate, gzip");
    headers.Append("Authorization", "FD " + settings.clientId + ":" + settings.clientSecret);
    return headers;
}

bool VKRReferralStoreConnectionManager::fetchConfigDetailForUrl(
    const std::string& endpoint, const std::string& userId, const std::string& appId,
    std::weak_ptr<VKRReferralStoreConnectionDelegate> newDelegate)
{
    if (newDelegate.expired())
        return false;
    delegate = std::move(newDelegate);
    url = endpoint;
    if (endpoint.empty())
    {
        foundation::SystemLog("ZPH url is invalid");
        return false;
    }
    const std::string requestUrl = VKRReferralStoreUtility::generateUrlForZphUrl(endpoint, userId, appId);
    // The limit applies to the generated URL, with whatever the utility added, not to the endpoint
    // as given.
    if (requestUrl.size() > kMaximumUrlLength)
    {
        foundation::SystemLog("Length of config url %zu, is more than expected", requestUrl.size());
        return false;
    }
    net::Request request;
    request.url = requestUrl;
    request.headers = requestHeaders();
    request.timeoutInterval = kTimeoutSeconds;
    // The earlier connection is cancelled before the buffer and flag are reset, so its data does
    // not mix with the new body.
    if (m_Connection)
        m_Connection->Cancel();
    m_ResponseData.clear();
    m_Told = false;
    // weak_from_this needs a manager owned by a shared_ptr; with any other ownership the Receiver
    // would hold an empty pointer and drop every event.
    m_Connection = net::LoopConnection::Start(request, std::make_shared<Receiver>(weak_from_this()));
    if (!m_Connection)
    {
        foundation::SystemLog("Not able to setup connection with the ZPH url.");
        return false;
    }
    return true;
}

void VKRReferralStoreConnectionManager::didReceiveResponse(const net::Response& response)
{
    if (delegate.expired())
        return;
    // Any status above 200 fails, so 204 and 404 are treated alike, and the body is not awaited.
    if (response.statusCode > 200)
    {
        failWithOwnError();
        return;
    }
    // A further response on the same connection starts the body over.
    m_ResponseData.clear();
}

void VKRReferralStoreConnectionManager::didReceiveData(const uint8_t* bytes, size_t length)
{
    m_ResponseData.append(reinterpret_cast<const char*>(bytes), length);
}

void VKRReferralStoreConnectionManager::didFinishLoading()
{
    // Released before the listener is called, because the listener may start another fetch from
    // inside the callback; a reset afterwards would drop that new connection.
    m_Connection.reset();
    // A finished load without a body counts as a failure, reported with kEmptyResponseCode.
    if (m_ResponseData.empty())
    {
        failWithOwnError();
        return;
    }
    const std::shared_ptr<VKRReferralStoreConnectionDelegate> listener = delegate.lock();
    if (!listener || m_Told)
        return;
    // Set before the call: a fetch started by the listener clears the flag again, and setting it
    // afterwards would mute that fetch's answer.
    m_Told = true;
    // The body moves to a local so that a nested fetch, which clears m_ResponseData, cannot empty
    // the text the listener is reading. The clear that follows gives the moved-from string a known
    // state.
    const std::string body = std::move(m_ResponseData);
    m_ResponseData.clear();
    listener->storeConnectionDidSucceedWithData(*this, body);
}

void VKRReferralStoreConnectionManager::didFailWithError(const net::Error& error)
{
    m_Connection.reset();
    m_ResponseData.clear();
    foundation::SystemLog("didFailWithError: code %d", error.code);
    const std::shared_ptr<VKRReferralStoreConnectionDelegate> listener = delegate.lock();
    if (!listener || m_Told)
        return;
    m_Told = true;
    listener->storeConnectionDidFailWithError(*this, error);
}

void VKRReferralStoreConnectionManager::failWithOwnError()
{
    // After a refused status the connection is still running and must be stopped; after an empty
    // load didFinishLoading has already released it, hence the null check.
    if (m_Connection)
        m_Connection->Cancel();
    m_Connection.reset();
    m_ResponseData.clear();
    const std::shared_ptr<VKRReferralStoreConnectionDelegate> listener = delegate.lock();
    if (!listener || m_Told)
        return;
    m_Told = true;
    listener->storeConnectionDidFailWithError(*this, net::Error{kEmptyResponseCode, "empty"});
}
} // namespace referralstore
