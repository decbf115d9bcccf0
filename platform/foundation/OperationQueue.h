#pragma once
// Stands in for NSOperationQueue: operations run in the order they were added
// on threads of the queue's own, never on the caller's, at most
// `maxConcurrentOperations` at a time (1, the default, makes it serial).

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace foundation
{
class OperationQueue
{
public:
    // Values below 1 are taken as 1.
    explicit OperationQueue(int maxConcurrentOperations = 1);
    // Runs what is queued, then joins the workers.
    ~OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    void AddOperation(std::function<void()> operation);
    void WaitUntilAllOperationsAreFinished();
    // Operations queued and running.
    size_t GetOperationCount();

private:
    void Work();

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::deque<std::function<void()>> m_Operations;
    size_t m_Running = 0;
    bool m_Stopping = false;
    std::vector<std::thread> m_Workers;
};
} // namespace foundation
