#pragma once
// Stands in for an NSThread whose main function runs its own run loop forever
// (with a port added so that it never runs dry): a named thread with a RunLoop
// of its own, reached from other threads through Perform.
//
// The loop never steps and so never moves the clock; it fires the timers that
// its own work adds and follows a virtual clock that another loop moves.

#include "platform/foundation/RunLoop.h"

#include <functional>
#include <string>
#include <thread>

namespace foundation
{
class RunLoopThread
{
public:
    explicit RunLoopThread(std::string name);
    // Stops the loop after the turn under way and joins the thread.
    ~RunLoopThread();
    RunLoopThread(const RunLoopThread&) = delete;
    RunLoopThread& operator=(const RunLoopThread&) = delete;

    // Queues `work` for a turn of the thread's loop; safe from any thread.
    void Perform(std::function<void()> work);
    bool IsCurrent() const { return std::this_thread::get_id() == m_Thread.get_id(); }
    const std::string& GetName() const { return m_Name; }

    // The thread's loop: touch its timers only from work running on the thread.
    RunLoop& GetRunLoop() { return m_Loop; }

private:
    void Main();

    std::string m_Name;
    RunLoop m_Loop;
    std::thread m_Thread;
};
} // namespace foundation
