/*
 * Carries a transfer's events from its worker to the run loop and decides there whether the
 * delegate still hears them. Start arms the timeout, then sends through SendIfAllowed, which gives
 * each transfer its own Forwarder; that posts copies of its arguments to the Deliver methods. The
 * ended flag, the delegate and the timer belong to the loop's thread, and a posted call that runs
 * after End finds m_Ended set and returns. The worker reads m_AsksBeforeSending and
 * m_ChallengeAnswers directly, so both must be settled before a transfer starts.
 */
#include "platform/net/LoopConnection.h"

#include "platform/foundation/RunLoop.h"
#include "platform/net/Connection.h"
#include "platform/net/UrlLoadingTexts.h"

#include <cmath>

namespace net
{
// The worker's delegate: hands each call to the loop, holding the connection
// until the loop has run it.
class LoopConnection::Forwarder : public ConnectionDelegate
{
public:
    explicit Forwarder(std::shared_ptr<LoopConnection> owner) : m_Owner(std::move(owner)) {}

    // A delegate that decides on redirects hears of this one on the loop; this
    // transfer stops here, and the loop starts the next one if it may go.
    bool WillSendRequest(Connection& connection, const Request& proposed, const Response& redirect) override
    {
        if (!m_Owner->m_AsksBeforeSending)
            return true;
        connection.Cancel();
        Post([proposed, redirect](LoopConnection& owner) { owner.OfferRedirect(proposed, redirect); });
        return false;
    }
    std::optional<Credential> CredentialForChallenge(Connection&, const Response&) override
    {
        // With answers = 1 the first challenge sees 0 >= 1, counts to 1 and gets the credential;
        // the second sees 1 >= 1 and is refused.
        if (m_ChallengesAnswered >= m_Owner->m_ChallengeAnswers.answers)
            return std::nullopt;
        ++m_ChallengesAnswered;
        return m_Owner->m_ChallengeAnswers.credential;
    }
    void DidReceiveResponse(Connection&, const Response& response) override
    {
        Post([response](LoopConnection& owner) { owner.DeliverResponse(response); });
    }
    void DidReceiveData(Connection&, const uint8_t* bytes, size_t length) override
    {
        // The bytes are copied because the posted call may run after this one has returned.
        Post([data = std::vector<uint8_t>(bytes, bytes + length)](LoopConnection& owner) { owner.DeliverData(data); });
    }
    void DidSendBodyData(Connection&, int64_t, int64_t) override {}
    void DidFailWithError(Connection&, const Error& error) override
    {
        Post([error](LoopConnection& owner) { owner.DeliverFailure(error); });
    }
    void DidFinishLoading(Connection&) override
    {
        Post([](LoopConnection& owner) { owner.DeliverFinish(); });
    }

private:
    template <typename Call>
    void Post(Call call)
    {
        m_Owner->m_Loop.PerformOnMainQueue([owner = m_Owner, call = std::move(call)] { call(*owner); });
    }

    std::shared_ptr<LoopConnection> m_Owner;
    // Only the transfer thread counts.
    int m_ChallengesAnswered = 0;
};

std::shared_ptr<LoopConnection> LoopConnection::Start(Request request,
                                                      std::shared_ptr<LoopConnectionDelegate> delegate,
                                                      ChallengeAnswers challengeAnswers)
{
    // The connection must already be owned by a shared_ptr here, since StartTimeout and
    // SendIfAllowed both call shared_from_this, which the constructor could not do.
    std::shared_ptr<LoopConnection> connection(new LoopConnection(std::move(request), std::move(delegate),
                                                                  foundation::RunLoop::Current(),
                                                                  std::move(challengeAnswers)));
    // Armed before the delegate is asked, so time spent in its answer counts too, and a refusal
    // inside SendIfAllowed finds the timer to stop.
    connection->StartTimeout();
    connection->SendIfAllowed(connection->m_Request, nullptr);
    return connection;
}

LoopConnection::LoopConnection(Request request, std::shared_ptr<LoopConnectionDelegate> delegate,
                               foundation::RunLoop& loop, ChallengeAnswers challengeAnswers)
    : m_Request(std::move(request)), m_Delegate(std::move(delegate)), m_Loop(loop),
      m_ChallengeAnswers(std::move(challengeAnswers))
{
}

void LoopConnection::SendIfAllowed(const Request& request, const Response* redirect)
{
    // Held through the question: the delegate may let go of the connection in it.
    const std::shared_ptr<LoopConnection> self = shared_from_this();
    if (const std::shared_ptr<LoopConnectionDelegate> delegate = m_Delegate)
    {
        const std::optional<bool> answer = delegate->WillSendRequest(*this, request, redirect);
        if (m_Ended)
            return; // cancelled inside the question
        // Settled once, by the first request, and before Connection::Start below, so the worker
        // never reads it while it changes. Without a delegate it stays false and redirects are
        // followed on the worker.
        if (redirect == nullptr)
            m_AsksBeforeSending = answer.has_value();
        if (answer.has_value() && !*answer)
        {
            End();
            return;
        }
    }
    // After a redirect this replaces the transfer that the old Forwarder cancelled. The new
    // Forwarder counts its challenges from zero again.
    m_Transfer = Connection::Start(request, std::make_shared<Forwarder>(self));
}

void LoopConnection::OfferRedirect(const Request& proposed, const Response& redirect)
{
    if (m_Ended)
        return;
    // Each followed redirect is a new transfer here, so the count is kept across them on the
    // connection. Exactly kMaximumRedirects are offered to the delegate; the next one fails the
    // request.
    if (++m_Redirects > Connection::kMaximumRedirects)
    {
        DeliverFailure(
            Error{kUrlErrorHTTPTooManyRedirects, LocalizedDescriptionForUrlError(kUrlErrorHTTPTooManyRedirects)});
        return;
    }
    SendIfAllowed(proposed, &redirect);
}

void LoopConnection::StartTimeout()
{
    const double interval = m_Request.timeoutInterval;
    // A zero, negative, infinite or NaN interval sets no timer, which leaves the request without
    // this bound.
    if (!std::isfinite(interval) || interval <= 0.0)
        return;
    m_TimeoutTimer = m_Loop.AddTimer(interval, 0.0,
                                     [self = shared_from_this()]
                                     {
                                         // This timer has fired, so its id is cleared first;
                                         // otherwise End, reached through DeliverFailure, would
                                         // cancel an id no longer pending.
                                         self->m_TimeoutTimer = 0;
                                         if (self->m_Ended)
                                             return;
                                         if (self->m_Transfer)
                                             self->m_Transfer->Cancel();
                                         self->DeliverFailure(Error{
                                             kUrlErrorTimedOut, LocalizedDescriptionForUrlError(kUrlErrorTimedOut)});
                                     });
}

void LoopConnection::StopTimeout()
{
    if (m_TimeoutTimer != 0)
        m_Loop.CancelTimer(m_TimeoutTimer);
    m_TimeoutTimer = 0;
}

void LoopConnection::End()
{
    // Runs once per connection, as its callers check m_Ended first. The flag is set before the
    // delegate is released, so code run by the delegate's destruction already sees an ended
    // connection.
    m_Ended = true;
    StopTimeout();
    m_Delegate.reset();
}

void LoopConnection::Cancel()
{
    if (m_Ended)
        return;
    // Empty when the delegate cancels inside the question about the first request, before any
    // transfer exists.
    if (m_Transfer)
        m_Transfer->Cancel();
    End();
}

void LoopConnection::DeliverResponse(const Response& response)
{
    if (m_Ended)
        return;
    // Held for the call: a delegate that cancels inside it is let go by Cancel.
    if (const std::shared_ptr<LoopConnectionDelegate> delegate = m_Delegate)
        delegate->DidReceiveResponse(*this, response);
}

void LoopConnection::DeliverData(const std::vector<uint8_t>& bytes)
{
    if (m_Ended)
        return;
    if (const std::shared_ptr<LoopConnectionDelegate> delegate = m_Delegate)
        delegate->DidReceiveData(*this, bytes.data(), bytes.size());
}

void LoopConnection::DeliverFailure(const Error& error)
{
    if (m_Ended)
        return;
    // The delegate is let go only after its last call, which may drop its own hold.
    std::shared_ptr<LoopConnectionDelegate> delegate = m_Delegate;
    // Ending before the last call stops the timeout and makes a Cancel from inside that call
    // return at once. The local pointer is needed because End clears m_Delegate.
    End();
    if (delegate)
        delegate->DidFailWithError(*this, error);
}

void LoopConnection::DeliverFinish()
{
    if (m_Ended)
        return;
    std::shared_ptr<LoopConnectionDelegate> delegate = m_Delegate;
    // Same order as in DeliverFailure: ended first, then the last call through the local hold.
    End();
    if (delegate)
        delegate->DidFinishLoading(*this);
}
} // namespace net
