#include "platform/net/SynchronousRequest.h"

#include "platform/net/BodyLengthBound.h"
#include "platform/net/Connection.h"
#include "platform/net/UrlLoadingTexts.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace net
{
namespace
{
// Collects the transfer on the transfer thread and wakes the waiting caller
// at its end; shared by both, so neither outlives what it touches.
class WaitingDelegate : public ConnectionDelegate
{
public:
    explicit WaitingDelegate(size_t maximumLength) : m_Bound{maximumLength} {}

    bool WillSendRequest(Connection&, const Request&, const Response&) override { return true; }
    std::optional<Credential> CredentialForChallenge(Connection&, const Response&) override
    {
        return std::nullopt;
    }
    void DidReceiveResponse(Connection& connection, const Response& response) override
    {
        m_Result.response = response;
        m_Result.data.clear();
        if (m_Bound.RefusesAnnounced(response))
            FailAsTooLong(connection);
    }
    void DidReceiveData(Connection& connection, const uint8_t* bytes, size_t length) override
    {
        if (m_Refused)
            return;
        if (m_Bound.RefusesMore(m_Result.data.size(), length))
            return FailAsTooLong(connection);
        m_Result.data.insert(m_Result.data.end(), bytes, bytes + length);
    }
    void DidSendBodyData(Connection&, int64_t, int64_t) override {}
    void DidFailWithError(Connection&, const Error& error) override
    {
        m_Result.data.clear();
        m_Result.error = error;
        Finish();
    }
    void DidFinishLoading(Connection&) override { Finish(); }

    // From any thread: the waiter stops waiting. The transfer thread may
    // still be inside a call that writes the result, so the waiter then
    // takes none of it.
    void Abandon()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Abandoned = true;
        m_Ended.notify_all();
    }

    SynchronousResult Wait()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Ended.wait(lock, [this] { return m_Done || m_Abandoned; });
        if (!m_Done)
            return Cancelled();
        return std::move(m_Result);
    }

    static SynchronousResult Cancelled()
    {
        SynchronousResult result;
        result.error = Error{kUrlErrorCancelled, LocalizedDescriptionForUrlError(kUrlErrorCancelled)};
        return result;
    }

private:
    // A body past the caller's bound, announced or as it arrives, ends the
    // transfer: a server answering without end must not fill the memory.
    void FailAsTooLong(Connection& connection)
    {
        m_Refused = true;
        connection.Cancel();
        DidFailWithError(connection,
                         Error{kUrlErrorDataLengthExceedsMaximum,
                               LocalizedDescriptionForUrlError(kUrlErrorDataLengthExceedsMaximum)});
    }

    void Finish()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Done = true;
        m_Ended.notify_all();
    }

    const BodyLengthBound m_Bound;
    bool m_Refused = false; // transfer thread only
    std::mutex m_Mutex;
    std::condition_variable m_Ended;
    bool m_Done = false;
    bool m_Abandoned = false;
    // Written only on the transfer thread before m_Done is set under the
    // lock, read by the waiter after it sees m_Done.
    SynchronousResult m_Result;
};
} // namespace

struct SynchronousCancellation::Waiter : WaitingDelegate
{
    using WaitingDelegate::WaitingDelegate;
};

void SynchronousCancellation::Cancel()
{
    std::shared_ptr<Connection> connection;
    std::shared_ptr<Waiter> waiter;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Cancelled = true;
        connection = std::move(m_Connection);
        waiter = std::move(m_Waiter);
    }
    if (connection)
        connection->Cancel();
    if (waiter)
        waiter->Abandon();
}

bool SynchronousCancellation::IsCancelled()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Cancelled;
}

bool SynchronousCancellation::Track(const std::shared_ptr<Connection>& connection,
                                    const std::shared_ptr<Waiter>& waiter)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Cancelled)
        return false;
    m_Connection = connection;
    m_Waiter = waiter;
    return true;
}

void SynchronousCancellation::Untrack()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Connection = nullptr;
    m_Waiter = nullptr;
}

SynchronousResult SendSynchronousRequest(Request request, SynchronousCancellation* cancellation,
                                         size_t maximumLength)
{
    const auto delegate = std::make_shared<SynchronousCancellation::Waiter>(maximumLength);
    if (cancellation == nullptr)
    {
        Connection::Start(std::move(request), delegate);
        return delegate->Wait();
    }
    // Nothing is sent once cancelled; a cancellation between the start and
    // the tracking still stops the transfer.
    if (cancellation->IsCancelled())
        return WaitingDelegate::Cancelled();
    const std::shared_ptr<Connection> connection = Connection::Start(std::move(request), delegate);
    if (!cancellation->Track(connection, delegate))
    {
        connection->Cancel();
        return WaitingDelegate::Cancelled();
    }
    SynchronousResult result = delegate->Wait();
    cancellation->Untrack();
    return result;
}
} // namespace net
