#pragma once
// One HTTP request carried out by an operation on its run-loop thread, retried
// with exponential back-off while the server answers 503 or 504: after 1, 2,
// ... 6 failed attempts it waits 60, 120, ... 1920 seconds of the clock
// service, so at most 7 attempts are made. Only 200 succeeds; any other status
// finishes at once with -1000, too many retries with -1001, both in the
// "com.adnexa.MPRetryingHTTPOperation" domain; transport errors are the
// platform's, never retried.

#include "platform/net/LoopConnection.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPQRunLoopOperation.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace adnexa
{
inline constexpr const char* kMPRetryingHTTPOperationErrorDomain = "com.adnexa.MPRetryingHTTPOperation";

class MPRetryingHTTPOperation : public MPQRunLoopOperation
{
public:
    static std::shared_ptr<MPRetryingHTTPOperation> initWithRequest(const net::Request& request);

    const net::Request& request() const { return m_Request; }
    // Read once the operation has finished.
    const std::optional<net::Response>& lastResponse() const { return m_LastResponse; }
    const std::vector<uint8_t>& lastReceivedData() const { return m_LastReceivedData; }
    unsigned failedRetryAttempts() const { return m_FailedRetryAttempts; }

    static double retryDelayForFailedAttempts(unsigned attempts);

protected:
    explicit MPRetryingHTTPOperation(net::Request request) : m_Request(std::move(request)) {}
    void operationDidStart() override;
    void operationWillFinish() override;

private:
    class ConnectionEvents;
    friend class ConnectionEvents;

    void startConnection();
    void connectionDidReceiveResponse(const net::Response& response);
    void connectionDidReceiveData(const uint8_t* bytes, size_t length);
    void connectionDidFailWithError(const net::Error& error);
    void connectionDidFinishLoading();
    bool shouldRetryForResponse(const net::Response& response) const;
    void retry();

    net::Request m_Request;
    std::shared_ptr<net::LoopConnection> m_Connection;
    std::optional<net::Response> m_LastResponse;
    std::vector<uint8_t> m_LastReceivedData;
    unsigned m_FailedRetryAttempts = 0;
    uint64_t m_RetryTimer = 0;
};
} // namespace adnexa
