/*
 * Runs committed command buffers one at a time, in the order they were enqueued, on a thread of
 * the queue's own. Callers and that thread share one locked State: wake tells the thread of
 * changes, idle tells waiters that a buffer is done. Command buffers share ownership of the
 * QueueThread, so it can outlive its CommandQueue.
 */
#include "platform/metal/CommandQueue.h"

#include "platform/metal/CommandBuffer.h"

namespace metalkit
{
// The thread holds its own reference to the State, which therefore survives a QueueThread
// destroyed on that thread.
QueueThread::QueueThread() : m_Thread([state = m_State] { Run(state); }) {}

QueueThread::~QueueThread()
{
    {
        std::lock_guard<std::mutex> guard(m_State->lock);
        m_State->stop = true;
        // A held queue would otherwise never drain, and the join would not return.
        m_State->held = false;
    }
    m_State->wake.notify_all();
    // Released on its own thread (a completion handler dropping the queue,
    // or the last command buffer it ran): the thread finishes what is
    // pending and ends by itself.
    if (m_Thread.get_id() == std::this_thread::get_id())
        m_Thread.detach();
    else
        m_Thread.join();
}

void QueueThread::Enqueue(std::shared_ptr<CommandBuffer> buffer)
{
    {
        std::lock_guard<std::mutex> guard(m_State->lock);
        m_State->pending.push_back(std::move(buffer));
    }
    m_State->wake.notify_all();
}

void QueueThread::Hold()
{
    std::lock_guard<std::mutex> guard(m_State->lock);
    m_State->held = true;
}

void QueueThread::Release()
{
    {
        std::lock_guard<std::mutex> guard(m_State->lock);
        m_State->held = false;
    }
    m_State->wake.notify_all();
}

void QueueThread::WaitUntilIdle()
{
    State& state = *m_State;
    std::unique_lock<std::mutex> guard(state.lock);
    // A held queue counts as idle, as its pending buffers will not run until Release.
    state.idle.wait(guard, [&state] { return state.held || (state.pending.empty() && !state.running); });
}

void QueueThread::Run(const std::shared_ptr<State>& shared)
{
    State& state = *shared;
    std::unique_lock<std::mutex> guard(state.lock);
    for (;;)
    {
        state.wake.wait(guard, [&state] { return state.stop || (!state.held && !state.pending.empty()); });
        // Stopping waits for an empty list: with two buffers pending, both still run.
        if (state.pending.empty() || state.held)
        {
            if (state.stop)
                return;
            continue;
        }
        std::shared_ptr<CommandBuffer> buffer = std::move(state.pending.front());
        state.pending.pop_front();
        state.running = true;
        // Unlocked so that work and handlers can enqueue more buffers.
        guard.unlock();
        buffer->Execute();
        // Dropped before locking again: this may be the last reference to the QueueThread, whose
        // destructor takes the same lock.
        buffer.reset();
        guard.lock();
        state.running = false;
        state.idle.notify_all();
    }
}

CommandQueue::CommandQueue(std::shared_ptr<ValidationLog> validation, std::shared_ptr<Recorder> recorder)
    : m_Validation(std::move(validation)), m_Recorder(std::move(recorder)), m_Thread(std::make_shared<QueueThread>())
{
}

std::shared_ptr<CommandBuffer> CommandQueue::commandBuffer()
{
    return std::make_shared<CommandBuffer>(m_Thread, m_Validation, m_Recorder);
}
} // namespace metalkit
