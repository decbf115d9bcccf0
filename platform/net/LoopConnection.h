#pragma once
// Stands in for a URL connection scheduled on a run loop: the transfer runs on
// a Connection worker, and every call to the delegate arrives on the run loop
// of the thread that started it, in the worker's order. Redirects are
// followed silently, unless the delegate asks to see each request before it
// is sent (WillSendRequest below); a credential challenge is refused
// (kUrlErrorUserCancelledAuthentication) unless answers were given at the
// start.
//
// Credential challenges are answered only from what the starter fixed at the
// start (ChallengeAnswers below): the transfer thread asks while the loop may
// be busy, so nothing on the loop is consulted.
//
// Once Cancel has been called, nothing more reaches the delegate. The
// request's `timeoutInterval` is counted on that loop's clock (Clock.h) from
// the start and bounds the whole request: when it passes before the request
// has ended, however steadily data arrives, the transfer is cancelled and the
// delegate hears kUrlErrorTimedOut. So a server that trickles its answer
// cannot hold a request open, and a virtual clock times requests out at the
// same instant on every run.
//
// The delegate may be null: the request is sent and its answer dropped. The
// connection keeps itself and its delegate alive until it ends, is cancelled
// or times out.

#include "platform/net/Messages.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace foundation
{
class RunLoop;
}

namespace net
{
class Connection;
class LoopConnection;

class LoopConnectionDelegate
{
public:
    virtual ~LoopConnectionDelegate() = default;
    virtual void DidReceiveResponse(LoopConnection& connection, const Response& response) = 0;
    virtual void DidReceiveData(LoopConnection& connection, const uint8_t* bytes, size_t length) = 0;
    virtual void DidFailWithError(LoopConnection& connection, const Error& error) = 0;
    virtual void DidFinishLoading(LoopConnection& connection) = 0;

    // Optional: no answer means the delegate has no such operation. A
    // delegate that has it is asked on the loop before the first request goes
    // out (inside Start, `redirect` null) and before every redirect is
    // followed (`redirect` the redirect response). Answering false refuses
    // the request: the transfer ends and nothing more reaches the delegate.
    virtual std::optional<bool> WillSendRequest(LoopConnection& /*connection*/, const Request& /*request*/,
                                                const Response* /*redirect*/)
    {
        return std::nullopt;
    }
};

// The first `answers` challenges of a transfer get `credential`; the next
// one is refused, so a wrong credential cannot loop.
struct ChallengeAnswers
{
    Credential credential;
    int answers = 0;
};

class LoopConnection : public std::enable_shared_from_this<LoopConnection>
{
public:
    // Starts the transfer; the calls go to the calling thread's run loop
    // (foundation::RunLoop::Current()).
    static std::shared_ptr<LoopConnection> Start(Request request,
                                                 std::shared_ptr<LoopConnectionDelegate> delegate,
                                                 ChallengeAnswers challengeAnswers = {});

    LoopConnection(const LoopConnection&) = delete;
    LoopConnection& operator=(const LoopConnection&) = delete;

    // On the loop's thread.
    void Cancel();
    bool IsEnded() const { return m_Ended; }
    const Request& GetRequest() const { return m_Request; }

private:
    class Forwarder;

    LoopConnection(Request request, std::shared_ptr<LoopConnectionDelegate> delegate,
                   foundation::RunLoop& loop, ChallengeAnswers challengeAnswers);
    // Asks the delegate about `request` and, when it lets it go, starts the
    // transfer of it.
    void SendIfAllowed(const Request& request, const Response* redirect);
    void OfferRedirect(const Request& proposed, const Response& redirect);
    void StartTimeout();
    void StopTimeout();
    void End();
    void DeliverResponse(const Response& response);
    void DeliverData(const std::vector<uint8_t>& bytes);
    void DeliverFailure(const Error& error);
    void DeliverFinish();

    Request m_Request;
    std::shared_ptr<LoopConnectionDelegate> m_Delegate;
    foundation::RunLoop& m_Loop;
    // Read on the transfer thread: never changed after construction.
    const ChallengeAnswers m_ChallengeAnswers;
    std::shared_ptr<Connection> m_Transfer;
    uint64_t m_TimeoutTimer = 0;
    int m_Redirects = 0;
    // The delegate decides on each redirect itself, on the loop.
    bool m_AsksBeforeSending = false;
    bool m_Ended = false;
};
} // namespace net
