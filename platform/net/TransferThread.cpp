#include "platform/net/TransferThread.h"

#include "platform/net/Connection.h"

#include <algorithm>
#include <curl/curl.h>
#include <pthread.h>
#include <thread>

namespace net
{
namespace
{
// The thread wakes this often with nothing to do; a cancel or a new
// connection wakes it at once.
constexpr int kPollMilliseconds = 1000;

// Never destroyed: the thread may be inside the multi handle until the
// process ends.
TransferThread* g_Shared = nullptr;
std::mutex g_SharedLock;

// A child made by fork inherits the parent's transfer thread as memory
// only, no thread runs it: the child forgets it (leaving its state to the
// parent) and makes its own at its first use. The lock is held across the
// fork so the child never inherits it taken.
void LockShared()
{
    g_SharedLock.lock();
}
void UnlockShared()
{
    g_SharedLock.unlock();
}
void ForgetSharedInChild()
{
    g_Shared = nullptr;
    g_SharedLock.unlock();
}
} // namespace

TransferThread& TransferThread::Shared()
{
    [[maybe_unused]] static const int forkHandlers =
        pthread_atfork(&LockShared, &UnlockShared, &ForgetSharedInChild);
    std::lock_guard<std::mutex> lock(g_SharedLock);
    if (g_Shared == nullptr)
    {
        g_Shared = new TransferThread();
        std::thread([transfers = g_Shared] { transfers->Run(); }).detach();
    }
    return *g_Shared;
}

TransferThread::TransferThread() : m_Multi(curl_multi_init()) {}

void TransferThread::Add(std::shared_ptr<Connection> connection)
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Added.push_back(std::move(connection));
    }
    Wake();
}

void TransferThread::Wake()
{
    curl_multi_wakeup(static_cast<CURLM*>(m_Multi));
}

void TransferThread::BeginOrEnd(const std::shared_ptr<Connection>& connection)
{
    if (!connection->BeginExchange())
    {
        connection->End();
        std::erase(m_Active, connection);
        return;
    }
    curl_multi_add_handle(static_cast<CURLM*>(m_Multi), static_cast<CURL*>(connection->EasyHandle()));
}

void TransferThread::EndCancelled()
{
    std::vector<std::shared_ptr<Connection>> cancelled;
    for (const std::shared_ptr<Connection>& connection : m_Active)
    {
        if (connection->IsCancelled())
            cancelled.push_back(connection);
    }
    for (const std::shared_ptr<Connection>& connection : cancelled)
    {
        curl_multi_remove_handle(static_cast<CURLM*>(m_Multi), static_cast<CURL*>(connection->EasyHandle()));
        BeginOrEnd(connection);
    }
}

void TransferThread::EndFinishedExchanges()
{
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(m_Multi), &queued))
    {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        const auto found = std::find_if(m_Active.begin(), m_Active.end(), [easy](const auto& connection)
                                        { return connection->EasyHandle() == easy; });
        curl_multi_remove_handle(static_cast<CURLM*>(m_Multi), easy);
        if (found == m_Active.end())
            continue;
        const std::shared_ptr<Connection> connection = *found;
        connection->EndExchange(result);
        BeginOrEnd(connection);
    }
}

void TransferThread::Run()
{
    CURLM* multi = static_cast<CURLM*>(m_Multi);
    for (;;)
    {
        std::vector<std::shared_ptr<Connection>> added;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            added.swap(m_Added);
        }
        for (std::shared_ptr<Connection>& connection : added)
        {
            m_Active.push_back(connection);
            BeginOrEnd(connection);
        }
        EndCancelled();
        int running = 0;
        curl_multi_perform(multi, &running);
        EndFinishedExchanges();
        curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
}
} // namespace net
