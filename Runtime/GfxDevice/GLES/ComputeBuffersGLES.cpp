/*
 * Keeps the compute buffers that shaders read and write, by id, with storage from a shared pool
 * and an optional counter each. A counter lives in its own 4-byte buffer until BindStorage gives
 * it a slot of one shared buffer, and moves back when another buffer claims that slot.
 * m_CounterOwners and counterSlot record the same pairing from both sides and have to change
 * together. A binding that writes stamps the buffer, and later uploads, reads and copies pass that
 * stamp to the barriers before touching the data.
 */
#include "Runtime/GfxDevice/GLES/ComputeBuffersGLES.h"

#include "Runtime/GfxDevice/GLES/DataBufferGLES.h"
#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/Logging/LogAssert.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace
{
// Pool usage of buffers that shaders read and write.
constexpr uint32_t kComputeBufferUsage = 9;
constexpr GLbitfield kMapRead = 0x1;
constexpr uint32_t kCounterBytes = 4;
constexpr uint32_t kZeroCount = 0;
} // namespace

ComputeBuffersGLES::ComputeBuffersGLES(GLApi& api, MemoryBarriersGLES& barriers)
    : m_Api(api), m_Barriers(barriers)
{
    // AttachCounter takes any other value for the id of a buffer to evict, so each slot has to
    // start out unowned.
    std::fill(std::begin(m_CounterOwners), std::end(m_CounterOwners), kNoOwner);
}

ComputeBuffersGLES::~ComputeBuffersGLES()
{
    for (auto& [id, buffer] : m_Buffers)
    {
        buffer.storage->Release();
        if (buffer.counter != nullptr)
            buffer.counter->Release();
    }
    if (m_SharedCounters != nullptr)
        m_SharedCounters->Release();
}

void ComputeBuffersGLES::ReplaceStorage(Buffer& buffer, uint32_t size)
{
    if (buffer.storage != nullptr)
        buffer.storage->Release();
    buffer.storage = DataBufferPoolGLES::Instance().Acquire(size, kComputeBufferUsage, false);
    buffer.storage->EnsureSize(size);
}

void ComputeBuffersGLES::Create(int id, int count, int stride, bool hasCounter)
{
    // An id in use is replaced; its old buffer is gone even when the new size is refused below.
    Destroy(id);
    // The product is formed in 64 bits: 65536 elements of 65536 bytes make 4294967296, which is
    // refused, where 32 bits would wrap to 0. A negative count or stride counts as 0.
    const uint64_t bytes =
        static_cast<uint64_t>(count > 0 ? count : 0) * static_cast<uint64_t>(stride > 0 ? stride : 0);
    if (bytes == 0 || bytes > std::numeric_limits<uint32_t>::max())
    {
        ReportLogMessage("Compute buffer of no size or over 4 GB refused", 0, "", 0, kLogModeError);
        return;
    }
    Buffer buffer{nullptr, 0, nullptr, -1};
    ReplaceStorage(buffer, static_cast<uint32_t>(bytes));
    buffer.storage->ClearToZero();
    if (hasCounter)
    {
        buffer.counter = DataBufferPoolGLES::Instance().Acquire(kCounterBytes, kComputeBufferUsage, false);
        buffer.counter->Allocate(kCounterBytes, &kZeroCount);
    }
    m_Buffers.emplace(id, buffer);
}

void ComputeBuffersGLES::Destroy(int id)
{
    auto found = m_Buffers.find(id);
    if (found == m_Buffers.end())
        return;
    Buffer& buffer = found->second;
    buffer.storage->Release();
    if (buffer.counter != nullptr)
        buffer.counter->Release();
    // The slot has to be given up here, or AttachCounter would later look up an id that is no
    // longer in the map, and at() would throw.
    if (buffer.counterSlot >= 0)
        m_CounterOwners[buffer.counterSlot] = kNoOwner;
    m_Buffers.erase(found);
}

void ComputeBuffersGLES::SetData(int id, const void* data, size_t size)
{
    auto found = m_Buffers.find(id);
    if (found == m_Buffers.end() || size == 0 || size > std::numeric_limits<uint32_t>::max())
        return;
    Buffer& buffer = found->second;
    const uint32_t bytes = static_cast<uint32_t>(size);
    const uint32_t capacity = buffer.storage->GetSize();
    if (bytes > capacity)
    {
        ReportLogMessage("SetComputeBufferData: more bytes given than the buffer holds", 0, "", 0,
                         kLogModeError);
        return;
    }
    m_Barriers.Request(MemoryBarriersGLES::kBufferUpdate, buffer.lastWrite);
    // A buffer the GPU still reads is not waited for: the new data goes to
    // another of the same size, which keeps the elements after it.
    if (DataBufferPoolGLES::Instance().IsInUseByGPU(*buffer.storage))
    {
        DataBufferGLES* previous = buffer.storage;
        buffer.storage = DataBufferPoolGLES::Instance().Acquire(capacity, kComputeBufferUsage, false);
        buffer.storage->EnsureSize(capacity);
        // For 16 bytes into a buffer of 64, bytes 16 to 63 are copied across and the upload below
        // fills 0 to 15.
        if (bytes < capacity)
            buffer.storage->CopyFrom(*previous, bytes, bytes, capacity - bytes);
        previous->Release();
    }
    buffer.storage->Upload(0, bytes, data);
}

bool ComputeBuffersGLES::GetData(int id, void* out, size_t size)
{
    auto found = m_Buffers.find(id);
    if (found == m_Buffers.end())
        return false;
    Buffer& buffer = found->second;
    if (size > buffer.storage->GetSize())
    {
        ReportLogMessage("GetComputeBufferData: more bytes asked for than the buffer holds", 0, "", 0,
                         kLogModeError);
        return false;
    }
    m_Barriers.Request(MemoryBarriersGLES::kBufferUpdate, buffer.lastWrite);
    const void* mapped = buffer.storage->Map(0, static_cast<uint32_t>(size), kMapRead);
    if (mapped == nullptr)
    {
        ReportLogMessage("GetComputeBufferData: the buffer could not be mapped", 0, "", 0, kLogModeError);
        return false;
    }
    std::memcpy(out, mapped, size);
    buffer.storage->Unmap();
    return true;
}

bool ComputeBuffersGLES::BindStorage(const ComputeBufferBinding& binding, bool resetCounter)
{
    auto found = m_Buffers.find(binding.buffer);
    if (found == m_Buffers.end())
        return false;
    Buffer& buffer = found->second;
    const bool counted = binding.counterBinding >= 0 && buffer.counter != nullptr;
    // Slots are whole words of a 1024-byte buffer: an offset past it would
    // name a slot the table does not have.
    if (counted && (binding.counterOffset < 0 || binding.counterOffset >= kCounterSlots * 4))
    {
        char message[128];
        std::snprintf(message, sizeof(message),
                      "Compute buffer counter offset %d is outside the shared counter buffer",
                      binding.counterOffset);
        ReportLogMessage(message, 0, "", 0, kLogModeError);
        return false;
    }
    if (!m_Api.BindBufferBase(GLApi::kIndexedShaderStorage, binding.binding, buffer.storage->GetBuffer()))
        return false;
    // The barrier needs the stamp of the earlier write, so it is asked for before lastWrite takes
    // the stamp of the coming one.
    m_Barriers.Defer(MemoryBarriersGLES::kShaderStorage, buffer.lastWrite);
    buffer.storage->MarkUsed();
    if (binding.writes)
        buffer.lastWrite = m_Barriers.NextWrite();
    // A byte offset of 20 becomes slot 5.
    if (counted)
        AttachCounter(binding.buffer, buffer, binding.counterBinding, binding.counterOffset / 4,
                      resetCounter);
    return true;
}

// Expects the buffer to hold a slot. Slot 5 is read from byte 20 into the start of the buffer's
// own counter, after which the slot is free.
void ComputeBuffersGLES::MoveCounterOut(Buffer& buffer)
{
    // The dispatches that counted must have finished before the copy.
    m_Barriers.Request(MemoryBarriersGLES::kAtomicCounter, m_SharedCountersWrite);
    m_Barriers.Request(MemoryBarriersGLES::kBufferUpdate, m_SharedCountersWrite);
    buffer.counter->CopyFrom(*m_SharedCounters, uint32_t(buffer.counterSlot) * kCounterBytes, 0,
                             kCounterBytes);
    m_CounterOwners[buffer.counterSlot] = kNoOwner;
    buffer.counterSlot = -1;
}

// The count follows the buffer: if A owns slot 2 and B moves there from slot 5, B's count goes
// from slot 5 to its own counter, A's from slot 2 to its own, and B's then into slot 2. A buffer
// already in the slot keeps counting with no copy.
void ComputeBuffersGLES::AttachCounter(int id, Buffer& buffer, int binding, int slot, bool reset)
{
    if (m_SharedCounters == nullptr)
    {
        m_SharedCounters =
            DataBufferPoolGLES::Instance().Acquire(kCounterSlots * kCounterBytes, kComputeBufferUsage, false);
        m_SharedCounters->EnsureSize(kCounterSlots * kCounterBytes);
    }
    if (buffer.counterSlot != slot)
    {
        // While a counter has a slot its own buffer is stale, so the count must come back before
        // it is copied to the new slot.
        if (buffer.counterSlot >= 0)
            MoveCounterOut(buffer);
        const int owner = m_CounterOwners[slot];
        if (owner != kNoOwner)
            MoveCounterOut(m_Buffers.at(owner));
        m_SharedCounters->CopyFrom(*buffer.counter, 0, uint32_t(slot) * kCounterBytes, kCounterBytes);
        m_CounterOwners[slot] = id;
        buffer.counterSlot = slot;
    }
    // This comes after any move, so that the zero lands over the copied count and not under it.
    if (reset)
        m_SharedCounters->Upload(uint32_t(slot) * kCounterBytes, kCounterBytes, &kZeroCount);
    m_Api.BindBufferBase(GLApi::kIndexedAtomicCounter, binding, m_SharedCounters->GetBuffer());
    m_SharedCounters->MarkUsed();
    // One stamp serves the whole shared buffer, so a barrier for one slot covers the others too.
    m_SharedCountersWrite = m_Barriers.NextWrite();
}

// Finds the current count: in the shared buffer while the counter has a slot, otherwise at the
// start of its own.
DataBufferGLES& ComputeBuffersGLES::CounterPlace(const Buffer& buffer, uint32_t& offset)
{
    if (buffer.counterSlot >= 0)
    {
        offset = uint32_t(buffer.counterSlot) * kCounterBytes;
        return *m_SharedCounters;
    }
    offset = 0;
    return *buffer.counter;
}

bool ComputeBuffersGLES::CopyCount(int source, int destination, int offset)
{
    auto from = m_Buffers.find(source);
    auto to = m_Buffers.find(destination);
    if (from == m_Buffers.end() || from->second.counter == nullptr || to == m_Buffers.end())
        return false;
    Buffer& target = to->second;
    // All four bytes must fit: a 16-byte destination takes offset 12 and refuses 13.
    if (offset < 0 || uint64_t(offset) + kCounterBytes > target.storage->GetSize())
    {
        ReportLogMessage("CopyComputeBufferCount: the offset is outside the destination buffer", 0, "", 0,
                         kLogModeError);
        return false;
    }
    m_Barriers.Request(MemoryBarriersGLES::kAtomicCounter, m_SharedCountersWrite);
    m_Barriers.Request(MemoryBarriersGLES::kBufferUpdate, m_SharedCountersWrite);
    // A shader may have written the destination too, so its own stamp is passed as well as that of
    // the counters.
    m_Barriers.Request(MemoryBarriersGLES::kBufferUpdate, target.lastWrite);
    uint32_t place = 0;
    DataBufferGLES& counter = CounterPlace(from->second, place);
    target.storage->CopyFrom(counter, place, uint32_t(offset), kCounterBytes);
    return true;
}

// Returns 0, which GL never uses as the name of a buffer object, for an unknown id or a refused
// offset.
GLuint ComputeBuffersGLES::PrepareDrawArguments(int id, int offset)
{
    auto found = m_Buffers.find(id);
    if (found == m_Buffers.end())
        return 0;
    Buffer& buffer = found->second;
    constexpr uint32_t kArgumentBytes = 16;
    // GL wants indirect arguments aligned to 4 bytes. In a 64-byte buffer 48 is the last offset
    // that leaves room for all 16.
    if (offset < 0 || offset % 4 != 0 || uint64_t(offset) + kArgumentBytes > buffer.storage->GetSize())
    {
        ReportLogMessage("DrawNullGeometryIndirect: the arguments are outside the buffer", 0, "", 0,
                         kLogModeError);
        return 0;
    }
    m_Barriers.Defer(MemoryBarriersGLES::kCommand, buffer.lastWrite);
    buffer.storage->MarkUsed();
    return buffer.storage->GetBuffer();
}
