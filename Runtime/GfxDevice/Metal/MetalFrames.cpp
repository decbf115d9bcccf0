/*
 * Counts frames and hands each frame's command buffer from the queue to the passes and back to the
 * caller.
 */
#include "Runtime/GfxDevice/Metal/MetalFrames.h"

#include "Runtime/GfxDevice/Metal/MetalRenderPasses.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/CommandQueue.h"

uint32_t MetalFrames::CountFrame()
{
    // fetch_add answers the old value, so the first frame is 1 and a last completed frame of 0
    // means none yet.
    return m_FrameCounter.fetch_add(1) + 1;
}

void MetalFrames::EnsureCommandBuffer(metalkit::CommandQueue* queue)
{
    if (queue != nullptr && !m_Passes.CommandBuffer())
        m_Passes.SetCommandBuffer(queue->commandBuffer());
}

std::shared_ptr<metalkit::CommandBuffer> MetalFrames::EndFrame()
{
    std::shared_ptr<metalkit::CommandBuffer> buffer = m_Passes.TakeCommandBuffer();
    if (buffer)
    {
        const uint32_t frame = m_FrameCounter.load();
        // The number is captured by value, since the counter may have moved on by the time the
        // handler runs.
        buffer->addCompletedHandler([completed = m_LastCompleted, frame](metalkit::CommandBuffer&)
                                    { completed->store(frame); });
    }
    return buffer;
}
