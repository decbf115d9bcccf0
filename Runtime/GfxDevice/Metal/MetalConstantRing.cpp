#include "Runtime/GfxDevice/Metal/MetalConstantRing.h"

#include "Runtime/GfxDevice/Metal/MetalFrames.h"
#include "platform/metal/Buffer.h"
#include "platform/metal/Device.h"
#include "platform/metal/RenderCommandEncoder.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
constexpr int kVertexStage = 1;
constexpr int kFragmentStage = 2;
// Shared storage: the CPU writes what the GPU reads, nothing to flush.
constexpr unsigned long kSharedStorage = 0;

size_t RoundUpToRegion(size_t size)
{
    return (size + MetalConstantRing::kRegionAlignment - 1) & ~(MetalConstantRing::kRegionAlignment - 1);
}
} // namespace

MetalConstantRing::MetalConstantRing(metalkit::Device& device, const MetalFrames& frames)
    : m_Device(device), m_Frames(frames)
{
    NextSlot();
}

void MetalConstantRing::NextSlot()
{
    m_Slot = (m_Slot + 1) % kSlotCount;
    TakeBuffer(kBufferSize);
    ClearBlock();
}

void MetalConstantRing::TakeBuffer(size_t capacity)
{
    std::shared_ptr<metalkit::Buffer>& buffer = m_Buffers[m_Slot];
    const uint32_t frame = m_Frames.FrameCounter();
    // The current frame's own buffer is still being recorded into, even
    // before the first frame, when no frame has completed either.
    const bool inFlight = m_Stamps[m_Slot] > m_Frames.LastCompletedFrame() || m_Stamps[m_Slot] == frame;
    if (!buffer || inFlight || buffer->length() < capacity)
    {
        // Command buffers that still hold the old buffer keep it alive.
        buffer = m_Device.newBufferWithLengthoptions(std::max(capacity, kBufferSize), kSharedStorage);
        buffer->setLabel("ConstBuffer_" + std::to_string(frame));
    }
    m_Stamps[m_Slot] = frame;
    m_Contents = static_cast<uint8_t*>(buffer->contents());
    m_Capacity = buffer->length();
    m_BlockStart = 0;
}

void MetalConstantRing::ClearBlock()
{
    m_StageOffset.fill(0);
    m_BlockSize = 0;
}

void MetalConstantRing::BeginBlock()
{
    m_BlockStart += m_BlockSize;
    ClearBlock();
}

void MetalConstantRing::ReserveStage(int stage, size_t size)
{
    if (stage <= 0 || stage >= kStageCount)
        return;
    m_StageOffset[static_cast<size_t>(stage)] = m_BlockSize;
    m_BlockSize = RoundUpToRegion(m_BlockSize + size);
}

void MetalConstantRing::EndReserve()
{
    m_BlockSize = RoundUpToRegion(m_BlockSize);
    if (m_BlockStart + m_BlockSize > m_Capacity)
        TakeBuffer(m_BlockSize);
}

void MetalConstantRing::AdvanceAfterDraw()
{
    if (m_BlockSize == 0)
        return;
    const uint8_t* const from = m_Contents + m_BlockStart;
    size_t start = m_BlockStart + m_BlockSize;
    // Only a move to another buffer needs the old one kept while copying
    // from it; a reference per draw would cost two atomic operations.
    std::shared_ptr<metalkit::Buffer> previous;
    if (start + m_BlockSize > m_Capacity)
    {
        previous = m_Buffers[m_Slot];
        TakeBuffer(m_BlockSize);
        start = 0;
    }
    std::memcpy(m_Contents + start, from, m_BlockSize);
    m_BlockStart = start;
}

void MetalConstantRing::BindStage(int stage, metalkit::RenderCommandEncoder& encoder) const
{
    const std::shared_ptr<metalkit::Buffer>& buffer = m_Buffers[m_Slot];
    if (stage == kVertexStage)
        encoder.setVertexBufferoffsetatIndex(buffer, m_BlockStart + m_StageOffset[kVertexStage], 0);
    else
        encoder.setFragmentBufferoffsetatIndex(buffer, m_BlockStart + m_StageOffset[kFragmentStage], 0);
}

uint8_t* MetalConstantRing::StageData(int stage) const
{
    const size_t offset = stage > 0 && stage < kStageCount ? m_StageOffset[static_cast<size_t>(stage)] : 0;
    return m_Contents + m_BlockStart + offset;
}
