#pragma once
// The ad library's background transfers: one thread with its own run loop,
// "com.adnexa.MPNetworkManager", and a queue that runs one transfer operation
// at a time on it, each holding the queue until it has finished (through all
// its back-off waits).

#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/RunLoopThread.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPQRunLoopOperation.h"

#include <memory>

namespace adnexa
{
class MPNetworkManager
{
public:
    // Made once, from any thread; lives for the process.
    static MPNetworkManager& sharedNetworkManager();

    // An operation without a thread of its own runs on the network thread.
    void addNetworkTransferOperation(const std::shared_ptr<MPQRunLoopOperation>& operation);
    void cancelOperation(const std::shared_ptr<MPQRunLoopOperation>& operation);
    // Queued plus running.
    size_t networkTransferOperationCount();

    foundation::RunLoopThread& networkThread() { return m_NetworkThread; }

private:
    MPNetworkManager();

    foundation::RunLoopThread m_NetworkThread;
    foundation::OperationQueue m_NetworkTransferQueue;
};
} // namespace adnexa
