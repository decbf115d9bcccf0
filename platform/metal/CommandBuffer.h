#pragma once

// Stands in for MTLCommandBuffer (platform/metal). Encoders append work that
// runs, in order, on the queue's thread once the buffer is committed; presents
// run after it; then the status becomes Completed and the completion handlers
// run there. The buffer's record goes to the device's recorder at commit.

#include "platform/metal/MetalTypes.h"
#include "platform/metal/Object.h"
#include "platform/metal/Recorder.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace metalkit
{
class BlitCommandEncoder;
class Drawable;
class QueueThread;
class RenderCommandEncoder;
struct RenderPassDescriptor;
class ValidationLog;

class CommandBuffer : public Object, public std::enable_shared_from_this<CommandBuffer>
{
public:
    using CompletedHandler = std::function<void(CommandBuffer&)>;

    CommandBuffer(std::shared_ptr<QueueThread> queue, std::shared_ptr<ValidationLog> validation,
                  std::shared_ptr<Recorder> recorder);

    // nil while another encoder is open, after commit, or for a pass Metal's
    // validation refuses.
    std::shared_ptr<RenderCommandEncoder> renderCommandEncoderWithDescriptor(const RenderPassDescriptor& pass);
    std::shared_ptr<BlitCommandEncoder> blitCommandEncoder();

    void addCompletedHandler(CompletedHandler handler);
    void presentDrawable(std::shared_ptr<Drawable> drawable);
    void commit();
    void waitUntilCompleted();
    CommandBufferStatus status() const;

    // The kit's side, for encoders and the queue.
    ValidationLog& Validation() { return *m_Validation; }
    // Starts the record of a new encoder; false (reported) if it may not start.
    bool BeginEncoder(RecordedEncoder encoder);
    void EndEncoder();
    void Record(RecordedCall call);
    void Encode(std::function<void()> work);
    void Execute();

private:
    bool CheckEncodable(const char* call);

    // Weak: the queue thread must never own itself through a buffer it runs.
    // Kept, as Metal's command buffers keep their queue.
    std::shared_ptr<QueueThread> m_Queue;
    std::shared_ptr<ValidationLog> m_Validation;
    std::shared_ptr<Recorder> m_Recorder;
    RecordedCommandBuffer m_Record;
    std::vector<std::function<void()>> m_Work;
    std::vector<std::shared_ptr<Drawable>> m_Presents;
    std::vector<CompletedHandler> m_Handlers;
    bool m_EncoderOpen = false;

    mutable std::mutex m_StatusLock;
    std::condition_variable m_Completed;
    CommandBufferStatus m_Status = CommandBufferStatus::NotEnqueued;
    bool m_HandlersDone = false;
};
} // namespace metalkit
