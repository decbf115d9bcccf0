#pragma once
// One transfer of an analytics request: a run-loop connection whose calls
// arrive on the main loop, collecting the answer's body (at most
// kMaximumBodyLength bytes: a longer answer is a failure) and calling its
// done action once, on completion or on failure. A status of 400 or more and
// a failure post "BackendConnectionFailureNotification". The request keeps
// itself alive while started; a cancelled one calls nothing.

#include "platform/net/LoopConnection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace analytics
{
class VKAHTTPRequest : public net::LoopConnectionDelegate, public std::enable_shared_from_this<VKAHTTPRequest>
{
public:
    static constexpr size_t kMaximumBodyLength = 4u << 20;

    static std::shared_ptr<VKAHTTPRequest> dataWithRequest(net::Request request);

    void setDoneAction(std::function<void(VKAHTTPRequest&)> done) { m_Done = std::move(done); }
    // Does nothing while started. startRequest keeps the user name and
    // password given before; the other form stores the ones given first.
    // While either is non-empty, a credential challenge is answered with them,
    // twice at most: a challenge that has already failed twice is refused and
    // the transfer fails. With both empty every challenge is refused.
    void startRequest();
    void startRequestWithUsername(const std::string& username, const std::string& password);
    void cancelRequest();

    const std::vector<uint8_t>& data() const { return m_Data; }
    int lastResponseCode() const { return m_LastResponseCode; }
    bool connectionStarted() const { return m_Started; }
    bool failed() const { return m_Failed; }
    const std::string& authUsername() const { return m_AuthUsername; }
    const std::string& authPassword() const { return m_AuthPassword; }
    unsigned completeProgress() const { return m_CompleteProgress; }

    void DidReceiveResponse(net::LoopConnection& connection, const net::Response& response) override;
    void DidReceiveData(net::LoopConnection& connection, const uint8_t* bytes, size_t length) override;
    void DidFailWithError(net::LoopConnection& connection, const net::Error& error) override;
    void DidFinishLoading(net::LoopConnection& connection) override;

private:
    explicit VKAHTTPRequest(net::Request request) : m_Request(std::move(request)) {}
    void finish(bool failed);
    void end();

    net::Request m_Request;
    std::function<void(VKAHTTPRequest&)> m_Done;
    std::shared_ptr<net::LoopConnection> m_Connection;
    std::shared_ptr<VKAHTTPRequest> m_SelfHold;
    std::string m_AuthUsername;
    std::string m_AuthPassword;
    std::vector<uint8_t> m_Data;
    int64_t m_ExpectedContentLength = -1;
    int m_LastResponseCode = 0;
    unsigned m_CompleteProgress = 0;
    bool m_Started = false;
    bool m_Failed = false;
};
} // namespace analytics
