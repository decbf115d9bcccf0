#pragma once

// Stands in for MTLCommandQueue (platform/metal): committed command buffers
// run in commit order on the queue's own thread, which then calls their
// completion handlers. Tests may hold the queue: committed buffers wait until
// it is released. The thread runs nothing but the kit's work and the handlers.

#include "platform/metal/Object.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace metalkit
{
class CommandBuffer;
class Recorder;
class ValidationLog;

// The part of a queue its command buffers keep: the thread and what waits for it.
class QueueThread
{
public:
    QueueThread();
    ~QueueThread();

    void Enqueue(std::shared_ptr<CommandBuffer> buffer);
    void Hold();
    void Release();
    // Blocks until everything committed so far has run (never while held).
    void WaitUntilIdle();

private:
    void Run();

    std::mutex m_Lock;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::deque<std::shared_ptr<CommandBuffer>> m_Pending;
    bool m_Held = false;
    bool m_Running = false;
    bool m_Stop = false;
    std::thread m_Thread;
};

class CommandQueue : public Object, public std::enable_shared_from_this<CommandQueue>
{
public:
    CommandQueue(std::shared_ptr<ValidationLog> validation, std::shared_ptr<Recorder> recorder);

    std::shared_ptr<CommandBuffer> commandBuffer();

    // Test controls.
    void Hold() { m_Thread->Hold(); }
    void Release() { m_Thread->Release(); }
    void WaitUntilIdle() { m_Thread->WaitUntilIdle(); }

private:
    std::shared_ptr<ValidationLog> m_Validation;
    std::shared_ptr<Recorder> m_Recorder;
    std::shared_ptr<QueueThread> m_Thread;
};
} // namespace metalkit
