/*
 * Keeps a bounded queue of command buffers and a running count under one mutex, and gives readers
 * copies.
 */
#include "platform/metal/Recorder.h"

namespace metalkit
{
void Recorder::Add(RecordedCommandBuffer buffer)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Buffers.push_back(std::move(buffer));
    ++m_Committed;
    // Each Add pushes one buffer, so dropping one restores the limit; m_Committed still counts it.
    if (m_Buffers.size() > kKeptBuffers)
        m_Buffers.pop_front();
}

std::vector<RecordedCommandBuffer> Recorder::CommittedBuffers() const
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return {m_Buffers.begin(), m_Buffers.end()};
}

std::size_t Recorder::CommittedCount() const
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Committed;
}

void Recorder::Clear()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Buffers.clear();
    m_Committed = 0;
}
} // namespace metalkit
