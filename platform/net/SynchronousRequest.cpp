#include "platform/net/SynchronousRequest.h"

#include "platform/net/Connection.h"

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
    bool WillSendRequest(Connection&, const Request&, const Response&) override { return true; }
    std::optional<Credential> CredentialForChallenge(Connection&, const Response&) override
    {
        return std::nullopt;
    }
    void DidReceiveResponse(Connection&, const Response& response) override
    {
        m_Result.response = response;
        m_Result.data.clear();
    }
    void DidReceiveData(Connection&, const uint8_t* bytes, size_t length) override
    {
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

    SynchronousResult Wait()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Ended.wait(lock, [this] { return m_Done; });
        return std::move(m_Result);
    }

private:
    void Finish()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Done = true;
        m_Ended.notify_all();
    }

    std::mutex m_Mutex;
    std::condition_variable m_Ended;
    bool m_Done = false;
    // Written only on the transfer thread before m_Done is set under the
    // lock, read by the waiter after it sees m_Done.
    SynchronousResult m_Result;
};
} // namespace

SynchronousResult SendSynchronousRequest(Request request)
{
    const auto delegate = std::make_shared<WaitingDelegate>();
    Connection::Start(std::move(request), delegate);
    return delegate->Wait();
}
} // namespace net
