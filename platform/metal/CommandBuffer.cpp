/*
 * Gathers records, work, presents and handlers while commands are encoded, then hands the whole
 * object to the queue thread at commit. Execute runs there and empties the lists as it goes. The
 * lock covers the status and the flag that wakes waiters; the lists have no lock, so encoding has
 * to be finished before commit.
 */
#include "platform/metal/CommandBuffer.h"

#include "platform/metal/BlitCommandEncoder.h"
#include "platform/metal/CommandQueue.h"
#include "platform/metal/MetalLayer.h"
#include "platform/metal/RenderCommandEncoder.h"
#include "platform/metal/ValidationLog.h"

namespace metalkit
{
CommandBuffer::CommandBuffer(std::shared_ptr<QueueThread> queue, std::shared_ptr<ValidationLog> validation,
                             std::shared_ptr<Recorder> recorder)
    : m_Queue(std::move(queue)), m_Validation(std::move(validation)), m_Recorder(std::move(recorder))
{
    m_Record.objectId = objectId();
}

bool CommandBuffer::CheckEncodable(const char* call)
{
    if (status() != CommandBufferStatus::NotEnqueued)
        m_Validation->Report(std::string(call) + ": the command buffer is already committed");
    else if (m_EncoderOpen)
        m_Validation->Report(std::string(call) + ": an encoder is still open (endEncoding first)");
    else
        return true;
    return false;
}

bool CommandBuffer::BeginEncoder(RecordedEncoder encoder)
{
    if (!CheckEncodable(encoder.kind == RecordedEncoder::Kind::Render ? "renderCommandEncoderWithDescriptor"
                                                                      : "blitCommandEncoder"))
        return false;
    m_EncoderOpen = true;
    m_Record.encoders.push_back(std::move(encoder));
    return true;
}

void CommandBuffer::EndEncoder()
{
    m_EncoderOpen = false;
    // The open encoder is the last in the list, because another cannot begin before it ends.
    m_Record.encoders.back().ended = true;
}

void CommandBuffer::Record(RecordedCall call)
{
    m_Record.encoders.back().calls.push_back(std::move(call));
}

void CommandBuffer::Encode(std::function<void()> work)
{
    m_Work.push_back(std::move(work));
}

std::shared_ptr<RenderCommandEncoder> CommandBuffer::renderCommandEncoderWithDescriptor(
    const RenderPassDescriptor& pass)
{
    return RenderCommandEncoder::Begin(shared_from_this(), pass);
}

std::shared_ptr<BlitCommandEncoder> CommandBuffer::blitCommandEncoder()
{
    return BlitCommandEncoder::Begin(shared_from_this());
}

void CommandBuffer::addCompletedHandler(CompletedHandler handler)
{
    // Unlike a present, a handler may be added while an encoder is open.
    if (status() != CommandBufferStatus::NotEnqueued)
    {
        m_Validation->Report("addCompletedHandler: the command buffer is already committed");
        return;
    }
    m_Handlers.push_back(std::move(handler));
}

void CommandBuffer::presentDrawable(std::shared_ptr<Drawable> drawable)
{
    // A null drawable is dropped without a report, before any other check.
    if (!drawable || !CheckEncodable("presentDrawable"))
        return;
    m_Record.presentedDrawables.push_back(drawable->objectId());
    m_Presents.push_back(std::move(drawable));
}

void CommandBuffer::commit()
{
    {
        // m_Status is read directly here, because status() would lock the same non-recursive mutex
        // again.
        std::lock_guard<std::mutex> guard(m_StatusLock);
        if (m_Status != CommandBufferStatus::NotEnqueued)
        {
            m_Validation->Report("commit: the command buffer is already committed");
            return;
        }
        if (m_EncoderOpen)
            m_Validation->Report("commit: an encoder is still open (endEncoding first)");
        m_Status = CommandBufferStatus::Committed;
    }
    // The label is taken at commit, so one set at any time before it is recorded. The record is
    // handed over before the queue can start the work.
    m_Record.label = label();
    m_Recorder->Add(m_Record);
    m_Queue->Enqueue(shared_from_this());
}

void CommandBuffer::Execute()
{
    {
        std::lock_guard<std::mutex> guard(m_StatusLock);
        m_Status = CommandBufferStatus::Scheduled;
    }
    for (const auto& work : m_Work)
        work();
    for (const auto& drawable : m_Presents)
        drawable->Present();
    // Frees the textures, buffers and drawables the work held before the status becomes Completed.
    m_Work.clear();
    m_Presents.clear();
    {
        std::lock_guard<std::mutex> guard(m_StatusLock);
        m_Status = CommandBufferStatus::Completed;
    }
    // Handlers run without the lock, so they can call status() and will read Completed. They must
    // not wait for this buffer: the flag waiters need is set after the last handler returns.
    for (const auto& handler : m_Handlers)
        handler(*this);
    // Also breaks the cycle made by a handler that captured a shared pointer to this buffer.
    m_Handlers.clear();
    // Waiters wake only after the handlers ran, as they do with Metal.
    std::lock_guard<std::mutex> guard(m_StatusLock);
    m_HandlersDone = true;
    m_Completed.notify_all();
}

void CommandBuffer::waitUntilCompleted()
{
    std::unique_lock<std::mutex> guard(m_StatusLock);
    if (m_Status == CommandBufferStatus::NotEnqueued)
    {
        m_Validation->Report("waitUntilCompleted: the command buffer is not committed");
        return;
    }
    // Returns at once if the buffer has already finished, since the flag is tested before
    // sleeping.
    m_Completed.wait(guard, [this] { return m_HandlersDone; });
}

CommandBufferStatus CommandBuffer::status() const
{
    std::lock_guard<std::mutex> guard(m_StatusLock);
    return m_Status;
}
} // namespace metalkit
