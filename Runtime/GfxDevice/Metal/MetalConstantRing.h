#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace metalkit
{
class Buffer;
class Device;
class RenderCommandEncoder;
} // namespace metalkit

class MetalFrames;

// The constants every draw reads: one block per draw in a large shared
// buffer, one 256-byte aligned region per shader stage (1 vertex to 5 domain).
// Each draw's block is a fresh copy of the previous one, so a value written
// for one draw never changes under an earlier draw the GPU has not run yet.
// Four slots, one taken per frame; a slot whose buffer a frame still running
// may read gets a new buffer instead of a wait.
class MetalConstantRing
{
public:
    static constexpr size_t kBufferSize = 0x80000;
    static constexpr size_t kRegionAlignment = 256;
    static constexpr int kSlotCount = 4;
    static constexpr int kStageCount = 6;

    // Takes the first slot's buffer at once.
    MetalConstantRing(metalkit::Device& device, const MetalFrames& frames);

    // At every frame start: the next slot, its block empty.
    void NextSlot();
    // A pass's programs start a block after the current one.
    void BeginBlock();
    // The stage's region follows those reserved so far in the block.
    void ReserveStage(int stage, size_t size);
    // Moves the block to a buffer it fits in when it does not fit this one;
    // a block larger than a whole ring buffer gets a buffer of its own size.
    void EndReserve();
    // After a draw: the next block starts as a copy of this one.
    void AdvanceAfterDraw();
    // Binds the stage's region at buffer index 0 of its stage.
    void BindStage(int stage, metalkit::RenderCommandEncoder& encoder) const;

    // Where the stage's region of the current block is written.
    uint8_t* StageData(int stage) const;
    size_t BlockStart() const { return m_BlockStart; }
    size_t BlockSize() const { return m_BlockSize; }
    size_t StageOffset(int stage) const { return m_StageOffset[static_cast<size_t>(stage)]; }
    const std::shared_ptr<metalkit::Buffer>& CurrentBuffer() const { return m_Buffers[m_Slot]; }

private:
    // The slot's buffer, or a new one of at least `capacity` bytes when the
    // GPU may still read it or it is too small; the block starts at 0.
    void TakeBuffer(size_t capacity);
    void ClearBlock();

    metalkit::Device& m_Device;
    const MetalFrames& m_Frames;
    std::array<std::shared_ptr<metalkit::Buffer>, kSlotCount> m_Buffers;
    std::array<uint32_t, kSlotCount> m_Stamps{};
    std::array<size_t, kStageCount> m_StageOffset{};
    uint8_t* m_Contents = nullptr;
    size_t m_Capacity = 0;
    size_t m_BlockStart = 0;
    size_t m_BlockSize = 0;
    size_t m_Slot = kSlotCount - 1;
};
