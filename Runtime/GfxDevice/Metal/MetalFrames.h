#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace metalkit
{
class CommandBuffer;
class CommandQueue;
} // namespace metalkit

class MetalRenderPasses;

// Numbers the frames and gives each its command buffer. The queue thread
// reports a frame completed through the buffer's completion handler; that is
// the only thing it ever does here.
class MetalFrames
{
public:
    explicit MetalFrames(MetalRenderPasses& passes) : m_Passes(passes) {}

    // Counts a new frame and answers its number.
    uint32_t CountFrame();
    // Gives the passes a command buffer from the queue unless they have one.
    // A nil queue gives none: the frame then records nothing.
    void EnsureCommandBuffer(metalkit::CommandQueue* queue);
    // Takes the frame's command buffer from the passes (null if none), to be
    // committed by the caller; once run it marks this frame completed.
    std::shared_ptr<metalkit::CommandBuffer> EndFrame();

    uint32_t FrameCounter() const { return m_FrameCounter.load(); }
    uint32_t LastCompletedFrame() const { return m_LastCompleted->load(); }

private:
    MetalRenderPasses& m_Passes;
    std::atomic<uint32_t> m_FrameCounter{0};
    // Shared with the completion handlers, which may run after this object
    // is gone.
    std::shared_ptr<std::atomic<uint32_t>> m_LastCompleted = std::make_shared<std::atomic<uint32_t>>(0);
};
