/*
 * Runs transfers strictly one after another: a queue worker starts an operation, whose work
 * happens on a run-loop thread, and then blocks until it has finished.
 */
#include "publisher/AdnexaSDK/Internal/EventLogging/MPNetworkManager.h"

namespace adnexa
{
MPNetworkManager& MPNetworkManager::sharedNetworkManager()
{
    // Never destroyed: its thread serves transfers until the process ends.
    static MPNetworkManager* manager = new MPNetworkManager();
    return *manager;
}

MPNetworkManager::MPNetworkManager() : m_NetworkThread("com.adnexa.MPNetworkManager"), m_NetworkTransferQueue(1) {}

void MPNetworkManager::addNetworkTransferOperation(const std::shared_ptr<MPQRunLoopOperation>& operation)
{
    if (operation->runLoopThread() == nullptr)
        operation->setRunLoopThread(&m_NetworkThread);
    m_NetworkTransferQueue.AddOperation(
        [operation]
        {
            // The captured pointer keeps the operation alive while it waits its turn.
            operation->start();
            operation->waitUntilFinished();
        });
}

void MPNetworkManager::cancelOperation(const std::shared_ptr<MPQRunLoopOperation>& operation)
{
    // The operation is not taken out of the queue; one still waiting counts until its turn comes,
    // when it starts and finishes as cancelled.
    operation->cancel();
}

size_t MPNetworkManager::networkTransferOperationCount()
{
    return m_NetworkTransferQueue.GetOperationCount();
}
} // namespace adnexa
