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
    // What the thread works on. The thread keeps it too: the last owner of
    // the queue may go on the thread itself (a completion handler, a command
    // buffer it ran), which then winds down over its own copy instead of
    // being joined from within.
    struct State
    {
        std::mutex lock;
        std::condition_variable wake;
        std::condition_variable idle;
        std::deque<std::shared_ptr<CommandBuffer>> pending;
        bool held = false;
        bool running = false;
        bool stop = false;
    };

    static void Run(const std::shared_ptr<State>& state);

    std::shared_ptr<State> m_State = std::make_shared<State>();
    std::thread m_Thread;
};

class CommandQueue : public Object, public std::enable_shared_from_this<CommandQueue>
{
public:
    CommandQueue(std::shared_ptr<ValidationLog> validation, std::shared_ptr<Recorder> recorder);
    // Buffers keep the queue's thread: let go of, a held queue runs them.
    ~CommandQueue() { Release(); }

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
