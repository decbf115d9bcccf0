/*
 * Runs geometry jobs on worker threads and ties each batch to a slot found through its fence
 * handle. Starting a command maps or reserves memory, writes the pointers into the jobs' Outputs,
 * marks the slot live and schedules. Waiting on the fence, reusing its handle or waiting on
 * everything goes through FinishAsyncCommand, which completes the jobs, publishes their writes and
 * clears the slot. ExecuteAsync gives each job its own buffers, while ExecuteAsyncMany packs all
 * items into one dynamic chunk behind the first item's fence.
 */
#include "Runtime/GfxDevice/GfxDevice.h"

#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Jobs/JobSystem.h"

#include <climits>
#include <cstring>
#include <numeric>

namespace
{
// Enough slots for a frame's skins and geometry batches before the array grows.
constexpr size_t kMinAsyncSlots = 128;

// One chunk for the items of an ExecuteAsyncMany: the least common multiple
// of their strides, and the chunk's vertices of that stride and indices.
struct ChunkLayout
{
    uint32_t stride = 1;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
};

// The chunk vertices an item's bytes take, rounded up.
uint64_t ChunkVerticesOf(const GfxDeviceAsyncCommand::ManyItem& item, uint64_t stride)
{
    // With a chunk stride of 48, 5 vertices of 12 bytes are 60 bytes and take 2 chunk vertices.
    // The next item then starts at byte 96, a multiple of its own stride too.
    const uint64_t bytes = uint64_t{item.stride} * item.vertexCount;
    return bytes / stride + (bytes % stride != 0 ? 1 : 0);
}

// False when the stride or a total does not fit the jobs' 32-bit signed sizes.
bool LayOutChunk(const GfxDeviceAsyncCommand::ManyItem* items, int count, ChunkLayout& layout)
{
    constexpr uint64_t kLimit = INT32_MAX;
    uint64_t stride = 1;
    for (int i = 0; i < count; ++i)
    {
        // A zero stride is skipped, as it would turn the common multiple into 0 and
        // ChunkVerticesOf would divide by it. The running stride is at most 2^31 - 1 here, so its
        // multiple with a 32-bit stride fits 64 bits.
        if (items[i].stride != 0)
            stride = std::lcm(stride, uint64_t{items[i].stride});
        if (stride > kLimit)
            return false;
    }
    uint64_t vertices = 0;
    uint64_t indices = 0;
    for (int i = 0; i < count; ++i)
    {
        vertices += ChunkVerticesOf(items[i], stride);
        indices += items[i].indexCount;
        // Checked after each item, so the 64-bit totals stay far from wrapping. The item's own
        // count is tested too, since rounding to a larger stride can make its share of the chunk
        // much smaller.
        if (items[i].vertexCount > kLimit || vertices > kLimit || indices > kLimit)
            return false;
    }
    layout.stride = static_cast<uint32_t>(stride);
    layout.vertexCount = static_cast<uint32_t>(vertices);
    layout.indexCount = static_cast<uint32_t>(indices);
    return true;
}

GfxDeviceAsyncCommand::Outputs& OutputsOf(void* userData)
{
    return *static_cast<GfxDeviceAsyncCommand::Outputs*>(userData);
}
} // namespace

void GfxDevice::RunAsyncManyItem(void* userData, uint32_t index)
{
    const AsyncManyJobs& jobs = *static_cast<const AsyncManyJobs*>(userData);
    jobs.job(jobs.userData[index]);
}

GfxDevice::AsyncCommandSlot* GfxDevice::AsyncSlot(uint32_t fence)
{
    // A stale or unknown handle gets no slot. The returned pointer holds only until a later call
    // grows the array.
    if (!m_AsyncFences.IsValid(fence))
        return nullptr;
    const uint32_t index = HandleAllocator::IndexOf(fence);
    // Growth at least doubles: index 128 with 128 slots gives the largest of 128, 129 and 256, so
    // 256.
    if (m_AsyncSlots.size() <= index)
        m_AsyncSlots.resize(std::max<size_t>({kMinAsyncSlots, index + 1, m_AsyncSlots.size() * 2}));
    return &m_AsyncSlots[index];
}

void GfxDevice::ExecuteAsync(GfxAsyncJobFunc job, GfxDeviceAsyncCommand::Arg* args, int count)
{
    for (int i = 0; i < count; ++i)
    {
        GfxDeviceAsyncCommand::Arg& arg = args[i];
        AsyncCommandSlot* slot = AsyncSlot(arg.fence);
        if (slot == nullptr)
            continue;
        // A handle is one command at a time: whatever it still runs is
        // published before the handle is reused.
        if (slot->live)
            FinishAsyncCommand(*slot);
        GfxDeviceAsyncCommand::Outputs& outputs = OutputsOf(arg.userData);
        // The outputs must be filled before the job is scheduled, as it may start at once.
        for (int b = 0; b < 2; ++b)
        {
            const GfxDeviceAsyncCommand::BufferWrite& write = arg.buffers[b];
            void* mapped =
                write.buffer != nullptr ? BeginBufferWrite(write.buffer, write.writeOffset, write.writeSize) : nullptr;
            outputs.data[b] = mapped;
            outputs.size[b] = mapped != nullptr ? static_cast<int32_t>(write.writeSize) : 0;
            // Only a buffer that was really mapped is remembered, so finishing the command never
            // ends a write that did not begin.
            slot->buffers[b] = mapped != nullptr ? write.buffer : nullptr;
            slot->writeSizes[b] = write.writeSize;
        }
        // Live even if neither buffer was mapped, because the job still runs and has to be waited
        // for.
        slot->live = true;
        ScheduleJobWithDependency(slot->jobs, job, arg.userData, arg.dependency);
    }
}

void GfxDevice::ExecuteAsyncMany(GfxAsyncJobFunc job, GfxDeviceAsyncCommand::ManyItem* items, int count,
                                 GfxPrimitiveType topology, DynamicVBOChunkHandle& chunk)
{
    // Cleared first, so the caller sees an empty handle on every path that reserves nothing.
    chunk = DynamicVBOChunkHandle();
    if (count <= 0)
        return;
    AsyncCommandSlot* slot = AsyncSlot(items[0].fence);
    if (slot == nullptr)
        return;
    if (slot->live)
        FinishAsyncCommand(*slot);

    ChunkLayout layout;
    const bool haveLayout = LayOutChunk(items, count, layout);
    // Without a fitting layout, with nothing to write or with a failed reservation, the jobs still
    // run, but with null pointers and zero sizes.
    DynamicVBOChunkHandle reserved;
    const bool haveChunk = haveLayout && (layout.vertexCount > 0 || layout.indexCount > 0) &&
                           GetDynamicVBO().ReserveBlock(layout.stride, layout.vertexCount, layout.indexCount,
                                                        topology, reserved);

    auto many = std::make_unique<AsyncManyJobs>();
    many->job = job;
    many->userData.reserve(count);
    uint8_t* vertices = haveChunk ? static_cast<uint8_t*>(reserved.vertexData) : nullptr;
    uint16_t* indices = haveChunk ? reserved.indexData : nullptr;
    for (int i = 0; i < count; ++i)
    {
        GfxDeviceAsyncCommand::Outputs& outputs = OutputsOf(items[i].userData);
        const size_t bytes = static_cast<size_t>(items[i].stride) * items[i].vertexCount;
        outputs.data[0] = haveChunk && bytes > 0 ? vertices : nullptr;
        outputs.data[1] = haveChunk && items[i].indexCount > 0 ? indices : nullptr;
        outputs.size[0] = haveChunk ? static_cast<int32_t>(items[i].vertexCount) : 0;
        outputs.size[1] = haveChunk ? static_cast<int32_t>(items[i].indexCount) : 0;
        if (haveChunk)
        {
            // Advances by the rounded-up share, not by the item's bytes, to keep the next item on
            // a chunk vertex boundary. Indices are packed without gaps.
            vertices += ChunkVerticesOf(items[i], layout.stride) * layout.stride;
            if (indices != nullptr)
                indices += items[i].indexCount;
        }
        many->userData.push_back(items[i].userData);
    }
    if (haveChunk)
    {
        // The full totals are stored in the handle because FinishAsyncCommand commits exactly
        // these counts.
        reserved.vertexCount = layout.vertexCount;
        reserved.indexCount = layout.indexCount;
        chunk = reserved;
        slot->chunk = reserved;
    }
    slot->live = true;
    // The slot owns the job list, which must outlive the jobs. It lives on the heap, so the
    // pointer given to the scheduler stays good when the slot array is resized.
    slot->many = std::move(many);
    ScheduleJobForEachWithCombine(slot->jobs, RunAsyncManyItem, slot->many.get(), static_cast<uint32_t>(count),
                                  nullptr);
}

void GfxDevice::FinishAsyncCommand(AsyncCommandSlot& slot)
{
    // Must come first: the jobs write through the mapped memory and read the list that the reset
    // below releases.
    CompleteJobFence(slot.jobs);
    if (slot.many)
    {
        if (slot.chunk.vertexData != nullptr || slot.chunk.indexData != nullptr)
            GetDynamicVBO().CommitBlock(slot.chunk, slot.chunk.vertexCount, slot.chunk.indexCount);
    }
    else
    {
        for (int b = 0; b < 2; ++b)
            if (slot.buffers[b] != nullptr)
                EndBufferWrite(slot.buffers[b], slot.writeSizes[b]);
    }
    // Clears the live flag and frees the job list. The handle itself stays allocated, which lets
    // ExecuteAsync reuse it for another command.
    slot = AsyncCommandSlot();
}

void GfxDevice::WaitOnAsyncFence(uint32_t fence)
{
    if (!m_AsyncFences.IsValid(fence))
        return;
    const uint32_t index = HandleAllocator::IndexOf(fence);
    if (index < m_AsyncSlots.size() && m_AsyncSlots[index].live)
        FinishAsyncCommand(m_AsyncSlots[index]);
    // Freed even if no command was ever started with it. A second wait on the same handle fails
    // the check above and returns.
    m_AsyncFences.Free(fence);
}

void GfxDevice::WaitOnAllAsync()
{
    for (uint32_t index = 0; index < m_AsyncSlots.size(); ++index)
    {
        if (!m_AsyncSlots[index].live)
            continue;
        FinishAsyncCommand(m_AsyncSlots[index]);
        // Slots do not keep their handle, so it is released by index. Handles without a live
        // command are left allocated.
        m_AsyncFences.FreeIndex(index);
    }
}
