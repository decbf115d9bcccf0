#pragma once
// Loads one ad request URL and reads the answer into an ad configuration for
// its delegate, which it does not own; a status of 400 or more, a failed
// connection, the 10-second time-out or a body past kMaximumResponseLength
// reach the delegate as an error instead, always on a later run-loop turn than `loadURL`. It also measures
// the request's latency for the event log. Main thread only.

#include "platform/net/LoopConnection.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPLogEvent.h"
#include "publisher/AdnexaSDK/Internal/MPAdConfiguration.h"
#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace adnexa
{
template <typename Owner>
class MPOwnerConnectionEvents;

class MPAdServerCommunicatorDelegate
{
public:
    virtual ~MPAdServerCommunicatorDelegate() = default;
    virtual void
    communicatorDidReceiveAdConfiguration(const std::shared_ptr<const MPAdConfiguration>& configuration) = 0;
    virtual void communicatorDidFailWithError(const ErrorValue& error) = 0;
};

class MPAdServerCommunicator : public std::enable_shared_from_this<MPAdServerCommunicator>
{
public:
    static constexpr double kRequestTimeoutInterval = 10.0;
    // The longest body an answer may have: a longer one is no ad.
    static constexpr size_t kMaximumResponseLength = 4u << 20;

    static std::shared_ptr<MPAdServerCommunicator>
    initWithDelegate(std::weak_ptr<MPAdServerCommunicatorDelegate> delegate);
    ~MPAdServerCommunicator();
    MPAdServerCommunicator(const MPAdServerCommunicator&) = delete;
    MPAdServerCommunicator& operator=(const MPAdServerCommunicator&) = delete;

    // Cancels the load under way (without a delegate call) and starts this one.
    void loadURL(const std::string& url);
    // No delegate call.
    void cancel();

    bool loading() const { return m_Loading; }
    const std::string& URL() const { return m_URL; }

    // A status error in the settings' status-error domain, the status as code.
    static ErrorValue errorForStatusCode(long statusCode);
    // GET with the library's user agent and cookies, 10 s time-out.
    static net::Request adRequestForURL(const std::string& url);

private:
    friend class MPOwnerConnectionEvents<MPAdServerCommunicator>;

    explicit MPAdServerCommunicator(std::weak_ptr<MPAdServerCommunicatorDelegate> delegate)
        : m_Delegate(std::move(delegate))
    {
    }
    void connectionDidReceiveResponse(const net::Response& response);
    void connectionDidReceiveData(const uint8_t* bytes, size_t length);
    void connectionDidFailWithError(const net::Error& error);
    void connectionDidFinishLoading();
    // Ends the connection (cancelled unless it has ended); the delegate hears the error.
    void endWithError(const ErrorValue& error);
    static ErrorValue responseTooLongError();

    std::weak_ptr<MPAdServerCommunicatorDelegate> m_Delegate;
    std::string m_URL;
    std::shared_ptr<net::LoopConnection> m_Connection;
    std::vector<uint8_t> m_ResponseData;
    net::HeaderFields m_ResponseHeaders;
    bool m_Loading = false;
    std::shared_ptr<MPLogEvent> m_AdRequestLatencyEvent;
};

// The event-log fields the configuration gives: the raw ad type, the creative
// ids, the network type, the size, and the "request_id" and "id" parameters
// of the failover URL.
MPAdConfigurationLogEventProperties MPAdConfigurationLogEventPropertiesFor(const MPAdConfiguration& configuration);
} // namespace adnexa
