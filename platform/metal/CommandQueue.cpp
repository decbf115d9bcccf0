#include "platform/metal/CommandQueue.h"

#include "platform/metal/CommandBuffer.h"

namespace metalkit
{
QueueThread::QueueThread() : m_Thread([this] { Run(); }) {}

QueueThread::~QueueThread()
{
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        m_Stop = true;
        m_Held = false;
    }
    m_Wake.notify_all();
    m_Thread.join();
}

void QueueThread::Enqueue(std::shared_ptr<CommandBuffer> buffer)
{
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        m_Pending.push_back(std::move(buffer));
    }
    m_Wake.notify_all();
}

void QueueThread::Hold()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Held = true;
}

void QueueThread::Release()
{
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        m_Held = false;
    }
    m_Wake.notify_all();
}

void QueueThread::WaitUntilIdle()
{
    std::unique_lock<std::mutex> guard(m_Lock);
    m_Idle.wait(guard, [this] { return m_Held || (m_Pending.empty() && !m_Running); });
}

void QueueThread::Run()
{
    std::unique_lock<std::mutex> guard(m_Lock);
    for (;;)
    {
        m_Wake.wait(guard, [this] { return m_Stop || (!m_Held && !m_Pending.empty()); });
        if (m_Pending.empty() || m_Held)
        {
            if (m_Stop)
                return;
            continue;
        }
        std::shared_ptr<CommandBuffer> buffer = std::move(m_Pending.front());
        m_Pending.pop_front();
        m_Running = true;
        guard.unlock();
        buffer->Execute();
        buffer.reset();
        guard.lock();
        m_Running = false;
        m_Idle.notify_all();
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
