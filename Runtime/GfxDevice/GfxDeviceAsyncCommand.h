#pragma once

#include "Runtime/Jobs/JobTypes.h"

#include <cstddef>
#include <cstdint>

class GfxBuffer;

// Geometry that jobs write while the main thread goes on: the device maps
// the memory, a job fills it through the pointers it is handed and makes no
// graphics call, and waiting on the command's fence publishes the writes
// (ends the buffer writes, or commits the shared dynamic-buffer chunk).
struct GfxDeviceAsyncCommand
{
    // The first members of the user data of every asynchronous job: the
    // device fills them before the job runs. For ExecuteAsync they are the
    // two buffers' mapped memory and byte sizes; for ExecuteAsyncMany the
    // item's vertex and index memory in the shared chunk and its vertex and
    // index counts. A pointer the device could not map is null (size 0);
    // the job still runs, so that it can free what it owns.
    struct Outputs
    {
        void* data[2];
        int32_t size[2];
    };

    // One buffer a job writes: `writeSize` bytes from `writeOffset`.
    struct BufferWrite
    {
        GfxBuffer* buffer;
        size_t writeOffset;
        size_t writeSize;
    };

    // One job of ExecuteAsync: it runs after `dependency`, writes up to two
    // buffers (an absent one has a null buffer) and is waited on by `fence`,
    // a handle of the device's AllocateAsyncFence.
    struct Arg
    {
        uint32_t fence;
        void* userData; // starts with Outputs
        JobFence dependency;
        uint32_t reserved[3];
        BufferWrite buffers[2];
    };

    // One item of ExecuteAsyncMany: `vertexCount` vertices of `stride` bytes
    // and `indexCount` 16-bit indices of one shared chunk. Every item of a
    // call names the same fence.
    struct ManyItem
    {
        uint32_t fence;
        void* userData; // starts with Outputs
        uint32_t stride;
        uint32_t vertexCount;
        uint32_t indexCount;
    };
};

using GfxAsyncJobFunc = void (*)(void* userData);
