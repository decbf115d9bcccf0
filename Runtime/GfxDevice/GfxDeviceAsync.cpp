#include "Runtime/GfxDevice/GfxDevice.h"

#include "Runtime/Jobs/JobQueue.h"
#include "Runtime/Jobs/JobSystem.h"

#include <cstring>
#include <numeric>

namespace
{
// Enough slots for a frame's skins and geometry batches before the array grows.
constexpr size_t kMinAsyncSlots = 128;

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
    if (!m_AsyncFences.IsValid(fence))
        return nullptr;
    const uint32_t index = HandleAllocator::IndexOf(fence);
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
        for (int b = 0; b < 2; ++b)
        {
            const GfxDeviceAsyncCommand::BufferWrite& write = arg.buffers[b];
            void* mapped =
                write.buffer != nullptr ? BeginBufferWrite(write.buffer, write.writeOffset, write.writeSize) : nullptr;
            outputs.data[b] = mapped;
            outputs.size[b] = mapped != nullptr ? static_cast<int32_t>(write.writeSize) : 0;
            slot->buffers[b] = mapped != nullptr ? write.buffer : nullptr;
            slot->writeSizes[b] = write.writeSize;
        }
        slot->live = true;
        ScheduleJobWithDependency(slot->jobs, job, arg.userData, arg.dependency);
    }
}

void GfxDevice::ExecuteAsyncMany(GfxAsyncJobFunc job, GfxDeviceAsyncCommand::ManyItem* items, int count,
                                 GfxPrimitiveType topology, DynamicVBOChunkHandle& chunk)
{
    chunk = DynamicVBOChunkHandle();
    if (count <= 0)
        return;
    AsyncCommandSlot* slot = AsyncSlot(items[0].fence);
    if (slot == nullptr)
        return;
    if (slot->live)
        FinishAsyncCommand(*slot);

    uint32_t stride = 1;
    for (int i = 0; i < count; ++i)
        if (items[i].stride != 0)
            stride = std::lcm(stride, items[i].stride);
    size_t vertexBytes = 0;
    size_t indexCount = 0;
    for (int i = 0; i < count; ++i)
    {
        const size_t bytes = static_cast<size_t>(items[i].stride) * items[i].vertexCount;
        vertexBytes += (bytes + stride - 1) / stride * stride;
        indexCount += items[i].indexCount;
    }
    const uint32_t chunkVertices = static_cast<uint32_t>(vertexBytes / stride);
    DynamicVBOChunkHandle reserved;
    const bool haveChunk = (chunkVertices > 0 || indexCount > 0) &&
                           GetDynamicVBO().ReserveBlock(stride, chunkVertices, static_cast<uint32_t>(indexCount),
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
            vertices += (bytes + stride - 1) / stride * stride;
            if (indices != nullptr)
                indices += items[i].indexCount;
        }
        many->userData.push_back(items[i].userData);
    }
    if (haveChunk)
    {
        reserved.vertexCount = chunkVertices;
        reserved.indexCount = static_cast<uint32_t>(indexCount);
        chunk = reserved;
        slot->chunk = reserved;
    }
    slot->live = true;
    slot->many = std::move(many);
    ScheduleJobForEachWithCombine(slot->jobs, RunAsyncManyItem, slot->many.get(), static_cast<uint32_t>(count),
                                  nullptr);
}

void GfxDevice::FinishAsyncCommand(AsyncCommandSlot& slot)
{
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
    slot = AsyncCommandSlot();
}

void GfxDevice::WaitOnAsyncFence(uint32_t fence)
{
    if (!m_AsyncFences.IsValid(fence))
        return;
    const uint32_t index = HandleAllocator::IndexOf(fence);
    if (index < m_AsyncSlots.size() && m_AsyncSlots[index].live)
        FinishAsyncCommand(m_AsyncSlots[index]);
    m_AsyncFences.Free(fence);
}

void GfxDevice::WaitOnAllAsync()
{
    for (uint32_t index = 0; index < m_AsyncSlots.size(); ++index)
    {
        if (!m_AsyncSlots[index].live)
            continue;
        FinishAsyncCommand(m_AsyncSlots[index]);
        m_AsyncFences.FreeIndex(index);
    }
}
