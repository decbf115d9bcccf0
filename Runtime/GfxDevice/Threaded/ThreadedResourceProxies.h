#pragma once

#include "Runtime/GfxDevice/GPUSkinPoseBuffer.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VertexDeclarationCache.h"

#include <cstddef>
#include <vector>

class GfxDevice;

// What the client hands out for a buffer: the real buffer is made (and stored
// here) by whoever executes the creation, the worker when recording.
class ThreadedBuffer : public GfxBuffer
{
public:
    using GfxBuffer::GfxBuffer;

    GfxBuffer* real = nullptr;
    // The size the caller last gave, for a write of the whole buffer.
    size_t size = 0;
    // The size the real buffer was given; only the side calling the real
    // device writes and reads it, so it never races with `size`.
    size_t realSize = 0;
    // The block a recorded write fills between BeginBufferWrite and
    // EndBufferWrite.
    std::vector<uint8_t> pending;
    size_t pendingOffset = 0;
};

inline GfxBuffer* RealBuffer(GfxBuffer* buffer)
{
    return buffer != nullptr ? static_cast<ThreadedBuffer*>(buffer)->real : nullptr;
}

class ThreadedVertexDeclaration : public VertexDeclaration
{
public:
    VertexDeclaration* real = nullptr;
    bool created = false;
};

inline VertexDeclaration* RealDeclaration(VertexDeclaration* declaration)
{
    return declaration != nullptr ? static_cast<ThreadedVertexDeclaration*>(declaration)->real : nullptr;
}

// One proxy per channel layout. The real declarations belong to the real
// device's own cache, so destroying a proxy leaves them alone.
class ThreadedVertexDeclarationCache : public VertexDeclarationCache
{
public:
    ~ThreadedVertexDeclarationCache() override { Clear(); }

protected:
    VertexDeclaration* CreateVertexDeclaration(const VertexChannelLayout&) override
    {
        return new ThreadedVertexDeclaration();
    }
    void DestroyVertexDeclaration(VertexDeclaration* declaration) override { delete declaration; }
};

// The client's render surface: the description the engine reads, then the
// real device's surface, which the worker makes when recording.
struct ThreadedSurface : RenderSurfaceBase
{
    RenderSurfaceBase* real;
    uint32_t reserved;
    int32_t state;
};

inline RenderSurfaceBase* RealSurface(RenderSurfaceBase* surface)
{
    return surface != nullptr ? static_cast<ThreadedSurface*>(surface)->real : nullptr;
}

// The bound surfaces with every client surface replaced by its real one, a
// missing or not yet made one by the real back buffer.
RenderTargetSetup RealTargets(const RenderTargetSetup& setup, GfxDevice& realDevice);

// The client's pose buffer: the count the caller last uploaded, answered at
// once, and the real buffer, which the worker makes when recording.
class ThreadedGPUSkinPoseBuffer : public GPUSkinPoseBuffer
{
public:
    int GetBoneCount() const override { return boneCount; }

    int boneCount = 0;
    GPUSkinPoseBuffer* real = nullptr;
};

inline GPUSkinPoseBuffer* RealPose(GPUSkinPoseBuffer* pose)
{
    return pose != nullptr ? static_cast<ThreadedGPUSkinPoseBuffer*>(pose)->real : nullptr;
}

// The client's compute program, filled with the real one by whoever
// compiles it.
class ThreadedComputeProgram : public ComputeProgram
{
public:
    ComputeProgram* real = nullptr;
};

inline ComputeProgram* RealProgram(ComputeProgram* program)
{
    return program != nullptr ? static_cast<ThreadedComputeProgram*>(program)->real : nullptr;
}
