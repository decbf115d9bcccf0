#pragma once
// The one thread that carries out every Connection's transfers, over one
// libcurl multi handle. A thread made for each transfer waited far longer to
// run for the first time, on a busy machine, than a thread that sleeps in
// the multi handle's poll waits to be woken; so the thread is made with the
// first connection and lives for the process (a child made by fork, which
// inherits no threads, makes its own at its first use). It serves connections in the
// order they were started, and each connection's delegate calls come from it
// in the connection's own order.

#include <memory>
#include <mutex>
#include <vector>

namespace net
{
class Connection;

class TransferThread
{
public:
    // The first call starts the thread; libcurl has been initialised by then.
    static TransferThread& Shared();

    // From any thread: the connection's first exchange begins on the thread.
    void Add(std::shared_ptr<Connection> connection);
    // From any thread: the thread looks at its connections again, so a
    // cancelled one leaves at once.
    void Wake();

private:
    TransferThread();
    void Run();
    // Adds the connection's next exchange to the multi handle, or ends it.
    void BeginOrEnd(const std::shared_ptr<Connection>& connection);
    void EndCancelled();
    void EndFinishedExchanges();

    void* m_Multi = nullptr; // CURLM
    std::mutex m_Lock;
    std::vector<std::shared_ptr<Connection>> m_Added; // under m_Lock
    // Only the thread touches these.
    std::vector<std::shared_ptr<Connection>> m_Active;
};
} // namespace net
