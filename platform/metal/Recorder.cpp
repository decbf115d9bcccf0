#include "platform/metal/Recorder.h"

namespace metalkit
{
void Recorder::Add(RecordedCommandBuffer buffer)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Buffers.push_back(std::move(buffer));
}

std::vector<RecordedCommandBuffer> Recorder::CommittedBuffers() const
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Buffers;
}

std::size_t Recorder::CommittedCount() const
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return m_Buffers.size();
}

void Recorder::Clear()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Buffers.clear();
}
} // namespace metalkit
