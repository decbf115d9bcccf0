/*
 * Runs queued functions on worker threads that share one mutex and one condition variable.
 * AddOperation appends, Work takes from the front and runs unlocked, and m_Running covers
 * operations that have left the queue but not finished. An operation must not wait for its own
 * queue or destroy it: the wait would count that very operation, and the worker would join itself.
 */
#include "platform/foundation/OperationQueue.h"

#include <algorithm>

namespace foundation
{
OperationQueue::OperationQueue(int maxConcurrentOperations)
{
    const int workers = std::max(maxConcurrentOperations, 1);
    for (int i = 0; i < workers; ++i)
        m_Workers.emplace_back([this] { Work(); });
}

OperationQueue::~OperationQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopping = true;
    }
    m_Changed.notify_all();
    for (std::thread& worker : m_Workers)
        worker.join();
}

void OperationQueue::AddOperation(std::function<void()> operation)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Operations.push_back(std::move(operation));
    }
    // Workers and waiting callers share m_Changed, so waking just one thread could pick a waiter
    // and leave the operation unserved.
    m_Changed.notify_all();
}

void OperationQueue::WaitUntilAllOperationsAreFinished()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait(lock, [this] { return m_Operations.empty() && m_Running == 0; });
}

size_t OperationQueue::GetOperationCount()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Operations.size() + m_Running;
}

void OperationQueue::Work()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_Changed.wait(lock, [this] { return m_Stopping || !m_Operations.empty(); });
        // Stopping ends a worker only once the queue is empty, so operations already queued still
        // run.
        if (m_Operations.empty())
            return;
        std::function<void()> operation = std::move(m_Operations.front());
        m_Operations.pop_front();
        ++m_Running;
        lock.unlock();
        operation();
        // Whatever the operation captured goes before it counts as finished.
        operation = nullptr;
        lock.lock();
        --m_Running;
        m_Changed.notify_all();
    }
}
} // namespace foundation
