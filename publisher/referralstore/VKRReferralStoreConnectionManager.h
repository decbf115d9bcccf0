#pragma once
// The referral store's configuration request: one GET to the configuration
// endpoint with the device's query and the store's client credentials,
// whose body goes to the delegate, or an error when the request fails, the
// server answers above 200, the body is empty or 1.0 second of the clock
// service passes. The delegate is told at most once per request, on the run
// loop of the thread that fetched; a delegate that is gone is not told.

#include "platform/net/HeaderFields.h"
#include "platform/net/Messages.h"

#include <memory>
#include <string>
#include <vector>

namespace net
{
class LoopConnection;
}

namespace referralstore
{
class VKRReferralStoreConnectionManager;

class VKRReferralStoreConnectionDelegate
{
public:
    virtual ~VKRReferralStoreConnectionDelegate() = default;
    virtual void storeConnectionDidSucceedWithData(VKRReferralStoreConnectionManager&, const std::string& /*body*/) {}
    virtual void storeConnectionDidFailWithError(VKRReferralStoreConnectionManager&, const net::Error&) {}
};

class VKRReferralStoreConnectionManager : public std::enable_shared_from_this<VKRReferralStoreConnectionManager>
{
public:
    // The manager's own error (a status above 200, an empty body).
    static constexpr int kEmptyResponseCode = 200;
    static constexpr double kTimeoutSeconds = 1.0;

    VKRReferralStoreConnectionManager() = default;
    ~VKRReferralStoreConnectionManager();
    VKRReferralStoreConnectionManager(const VKRReferralStoreConnectionManager&) = delete;
    VKRReferralStoreConnectionManager& operator=(const VKRReferralStoreConnectionManager&) = delete;

    // Starts the request. Answers whether it started: false, and no callback
    // ever, without a delegate, for an empty endpoint and for a URL over
    // 4,096 characters.
    bool fetchConfigDetailForUrl(const std::string& url, const std::string& userId, const std::string& appId,
                                 std::weak_ptr<VKRReferralStoreConnectionDelegate> delegate);

    // The four header fields of the request, in order.
    net::HeaderFields requestHeaders() const;

    std::weak_ptr<VKRReferralStoreConnectionDelegate> delegate;
    std::string url;
    std::string userAgent;

private:
    class Receiver;
    void didReceiveResponse(const net::Response& response);
    void didReceiveData(const uint8_t* bytes, size_t length);
    void didFinishLoading();
    void didFailWithError(const net::Error& error);
    void failWithOwnError();

    std::shared_ptr<net::LoopConnection> m_Connection;
    std::string m_ResponseData;
    bool m_Told = false;
};
} // namespace referralstore
