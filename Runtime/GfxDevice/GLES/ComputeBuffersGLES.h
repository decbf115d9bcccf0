#pragma once

#include "Runtime/GfxDevice/GLES/GLHeaders.h"
#include "Runtime/GfxDevice/GLES/MemoryBarriersGLES.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

class DataBufferGLES;
class GLApi;

// The device's compute buffers by id: pooled GL buffers with the operation
// count of their last GPU write, so reads ask for barriers only after writes.
class ComputeBuffersGLES
{
public:
    ComputeBuffersGLES(GLApi& api, MemoryBarriersGLES& barriers);
    ~ComputeBuffersGLES();
    ComputeBuffersGLES(const ComputeBuffersGLES&) = delete;
    ComputeBuffersGLES& operator=(const ComputeBuffersGLES&) = delete;

    // An id already in use is replaced. With `hasCounter` the buffer gets a
    // hidden 4-byte counter, starting at 0.
    void Create(int id, int count, int stride, bool hasCounter);
    void Destroy(int id);
    // The first `size` bytes; the rest keep their values. More than the
    // buffer holds is refused with an error.
    void SetData(int id, const void* data, size_t size);
    bool GetData(int id, void* out, size_t size);
    // Bound at its storage binding; a written buffer's last write is the
    // next operation. With a counter binding of 0 or more, the buffer's
    // counter is read at that atomic-counter binding and byte offset. False,
    // nothing bound, for an unknown id or an offset outside the counter table.
    // A draw writing the buffer through a random-write slot counts from 0.
    bool BindStorage(const ComputeBufferBinding& binding, bool resetCounter = false);
    bool BindStorage(int id, int binding, bool writes) { return BindStorage({id, binding, writes}); }
    // The counter of `source` as 4 bytes at `offset` of `destination`;
    // false, nothing written, for a source without a counter or an offset
    // outside the destination.
    bool CopyCount(int source, int destination, int offset);
    // The GL buffer holding draw arguments at `offset` (the 16 bytes of a
    // non-indexed indirect draw, at a whole word), with the barrier for
    // shader writes to it made due before the draw; 0 when there is none.
    GLuint PrepareDrawArguments(int id, int offset);
    bool Contains(int id) const { return m_Buffers.count(id) != 0; }

    // Counters in use live in one shared atomic-counter buffer, a 4-byte
    // slot each, so that one binding serves every counter of a program.
    static constexpr int kCounterSlots = 256;

private:
    struct Buffer
    {
        DataBufferGLES* storage;
        uint64_t lastWrite;
        // Where the counter rests while it is not in a shared slot.
        DataBufferGLES* counter;
        int counterSlot;
    };
    void ReplaceStorage(Buffer& buffer, uint32_t size);
    void AttachCounter(int id, Buffer& buffer, int binding, int slot, bool reset);
    void MoveCounterOut(Buffer& buffer);
    // The counter's current place: its shared slot or its own buffer.
    DataBufferGLES& CounterPlace(const Buffer& buffer, uint32_t& offset);

    GLApi& m_Api;
    MemoryBarriersGLES& m_Barriers;
    std::unordered_map<int, Buffer> m_Buffers;
    DataBufferGLES* m_SharedCounters = nullptr;
    // The count of the last dispatch that could move a shared counter.
    uint64_t m_SharedCountersWrite = 0;
    // The id whose counter is in each slot; kNoOwner for none.
    static constexpr int kNoOwner = -1;
    int m_CounterOwners[kCounterSlots];
};
