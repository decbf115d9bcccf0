/*
 * Sends one request over a succession of connections until an attempt settles it. Connection
 * callbacks arrive through ConnectionEvents; the end of an attempt either calls finishWithError()
 * or sets a back-off timer that leads through retry() to a new connection. Every finish,
 * cancellation included, passes operationWillFinish(), which drops the timer and the connection.
 * The members have no lock of their own and rely on staying on the operation's run loop.
 */
#include "publisher/AdnexaSDK/Internal/EventLogging/MPRetryingHTTPOperation.h"

#include "platform/foundation/RunLoop.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

#include <cmath>
#include <string>

namespace adnexa
{
namespace
{
constexpr unsigned kMaximumRetries = 6;

ErrorValue OperationError(long code)
{
    return ErrorValue{kMPRetryingHTTPOperationErrorDomain, code, "", nullptr, "", ""};
}
} // namespace

// The connection's delegate: holds the operation only weakly, so a finished
// operation goes even while its connection still winds down.
class MPRetryingHTTPOperation::ConnectionEvents : public net::LoopConnectionDelegate
{
public:
    explicit ConnectionEvents(std::weak_ptr<MPRetryingHTTPOperation> operation) : m_Operation(std::move(operation)) {}

    void DidReceiveResponse(net::LoopConnection&, const net::Response& response) override
    {
        // The locked pointer also keeps the operation alive until the callback returns, even if
        // handling it finishes the operation.
        if (auto operation = m_Operation.lock())
            operation->connectionDidReceiveResponse(response);
    }
    void DidReceiveData(net::LoopConnection&, const uint8_t* bytes, size_t length) override
    {
        if (auto operation = m_Operation.lock())
            operation->connectionDidReceiveData(bytes, length);
    }
    void DidFailWithError(net::LoopConnection&, const net::Error& error) override
    {
        if (auto operation = m_Operation.lock())
            operation->connectionDidFailWithError(error);
    }
    void DidFinishLoading(net::LoopConnection&) override
    {
        if (auto operation = m_Operation.lock())
            operation->connectionDidFinishLoading();
    }

private:
    std::weak_ptr<MPRetryingHTTPOperation> m_Operation;
};

std::shared_ptr<MPRetryingHTTPOperation> MPRetryingHTTPOperation::initWithRequest(const net::Request& request)
{
    return std::shared_ptr<MPRetryingHTTPOperation>(new MPRetryingHTTPOperation(request));
}

double MPRetryingHTTPOperation::retryDelayForFailedAttempts(unsigned attempts)
{
    // One failed attempt gives 60 seconds, two give 120, six give 1920. Zero is handled apart
    // because attempts - 1 would wrap around as unsigned; the caller here counts the failure first
    // and so passes at least 1.
    return attempts == 0 ? 1.0 : 60.0 * std::pow(2.0, static_cast<double>(attempts - 1));
}

void MPRetryingHTTPOperation::operationDidStart()
{
    MPLogDebugFormat("Starting request: %@.", m_Request.url);
    startConnection();
}

void MPRetryingHTTPOperation::startConnection()
{
    // shared_from_this() comes from the base class and yields a base pointer, hence the cast.
    auto self = std::static_pointer_cast<MPRetryingHTTPOperation>(shared_from_this());
    m_Connection = net::LoopConnection::Start(m_Request, std::make_shared<ConnectionEvents>(self));
}

void MPRetryingHTTPOperation::operationWillFinish()
{
    // Zero means that no timer is pending. A timer left running would hold the operation through
    // its captured pointer for up to 1920 seconds.
    if (m_RetryTimer != 0)
        actualRunLoop().CancelTimer(m_RetryTimer);
    m_RetryTimer = 0;
    if (m_Connection)
        m_Connection->Cancel();
    m_Connection.reset();
}

void MPRetryingHTTPOperation::connectionDidReceiveResponse(const net::Response& response)
{
    m_LastResponse = response;
}

void MPRetryingHTTPOperation::connectionDidReceiveData(const uint8_t* bytes, size_t length)
{
    // A body may come in several pieces, so each is appended.
    m_LastReceivedData.insert(m_LastReceivedData.end(), bytes, bytes + length);
}

void MPRetryingHTTPOperation::connectionDidFailWithError(const net::Error& error)
{
    finishWithError(ErrorValue{"NSURLErrorDomain", error.code, error.description, nullptr, "", ""});
}

bool MPRetryingHTTPOperation::shouldRetryForResponse(const net::Response& response) const
{
    return response.statusCode == 503 || response.statusCode == 504;
}

void MPRetryingHTTPOperation::connectionDidFinishLoading()
{
    // Loading that ends without any response counts as status 0, which is neither success nor
    // retryable, and so ends with -1000.
    const int status = m_LastResponse ? m_LastResponse->statusCode : 0;
    if (status == 200)
    {
        MPLogDebugFormat("Successful request: %@.", m_Request.url);
        finishWithError(std::nullopt);
        return;
    }
    const bool retryable = m_LastResponse && shouldRetryForResponse(*m_LastResponse);
    // The counter is tested before it is raised: failures one to six find 0 to 5 and schedule a
    // retry, the seventh finds 6 and falls through to -1001.
    if (retryable && m_FailedRetryAttempts < kMaximumRetries)
    {
        ++m_FailedRetryAttempts;
        const double delay = retryDelayForFailedAttempts(m_FailedRetryAttempts);
        MPLogDebugFormat("Server error during attempt #%@ for request: %@.", m_FailedRetryAttempts, m_Request.url);
        MPLogDebugFormat("Backing off: %.1f", delay);
        // The strong pointer keeps the operation alive during the wait, when no connection may be
        // calling it. Until the timer fires, the operation stays Executing, so it can still be
        // cancelled.
        auto self = std::static_pointer_cast<MPRetryingHTTPOperation>(shared_from_this());
        m_RetryTimer = actualRunLoop().AddTimer(delay, 0.0,
                                                [self]
                                                {
                                                    // Cleared first, because the timer has fired and
                                                    // operationWillFinish() must not cancel a spent
                                                    // identifier.
                                                    self->m_RetryTimer = 0;
                                                    if (self->isExecuting())
                                                        self->retry();
                                                });
        return;
    }
    if (retryable)
    {
        MPLogDebugFormat("Too many failed attempts for this request: %@.", m_Request.url);
        finishWithError(OperationError(-1001));
        return;
    }
    const std::string body(m_Request.body.begin(), m_Request.body.end());
    // The body is passed as an argument, not as the format, so percent signs in it are not read as
    // placeholders.
    MPLogDebugFormat("%@", body);
    MPLogDebugFormat("Failed request: %@, status code: %ld, error: %@.", m_Request.url, status, "");
    finishWithError(OperationError(-1000));
}

void MPRetryingHTTPOperation::retry()
{
    MPLogDebugFormat("Retrying request: %@.", m_Request.url);
    // Drops the failed attempt's body, so that lastReceivedData() does not mix the bytes of
    // several attempts.
    m_LastReceivedData.clear();
    startConnection();
}
} // namespace adnexa
