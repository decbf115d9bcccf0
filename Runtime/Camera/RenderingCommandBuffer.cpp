/*
 * Stores recorded command bytes together with the temporary textures taken while they run. Create
 * and CreateCopy build reference-counted buffers, appending grows the stream, and Execute hands
 * the whole buffer to one installed function that does the drawing. Textures are kept as instance
 * ids and looked up again on release, so one destroyed meanwhile comes back as null rather than as
 * a dangling pointer. Releasing by index, releasing all and destruction lead back to the pool.
 */
#include "Runtime/Camera/RenderingCommandBuffer.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Utilities/FormatString.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace
{
CommandBufferExecuteFunction g_ExecuteFunction = nullptr;

// After the engine's clean-up the pool is gone, and its textures with it.
void GiveBackToPool(RenderTexture* texture)
{
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
        pool->ReleaseTempBuffer(texture);
}
} // namespace

void SetCommandBufferExecuteFunction(CommandBufferExecuteFunction function)
{
    g_ExecuteFunction = function;
}

RenderingCommandStream::RenderingCommandStream(const RenderingCommandStream& source)
    : m_Capacity(source.m_Capacity), m_Size(source.m_Size)
{
    if (m_Capacity == 0)
        return;
    m_Data = static_cast<uint8_t*>(
        AllocateWithLabel(m_Capacity, kAlignment, kMemUtility, kAllocateOptionNone, "", __LINE__));
    if (m_Size != 0)
        memcpy(m_Data, source.m_Data, m_Size);
}

RenderingCommandStream::~RenderingCommandStream()
{
    if (m_Data != nullptr)
        FreeWithLabelNoThrow(m_Data, kMemUtility);
}

void RenderingCommandStream::Append(const void* bytes, size_t size)
{
    if (size == 0)
        return;
    // Written as a subtraction so that the check itself cannot wrap: it also keeps the stream size
    // at or below half of SIZE_MAX, and the sum below then fits.
    if (size > SIZE_MAX / 2 - m_Size)
        throw std::length_error("command stream beyond the address space");
    const size_t needed = m_Size + size;
    if (needed > m_Capacity)
    {
        // Doubling keeps repeated small appends cheap: at capacity 100 with 90 bytes used, 20 more
        // need 110 and get 200. From empty, the first block is exactly the size appended.
        const size_t capacity = std::max(needed, m_Capacity * 2);
        auto* block = static_cast<uint8_t*>(ReallocateWithLabel(m_Data, capacity, kAlignment, kMemUtility,
                                                                kAllocateOptionNone, "", __LINE__));
        // The members are replaced only after this check, so a failed growth leaves pointer,
        // capacity and size as they were.
        if (block == nullptr)
            throw std::bad_alloc();
        m_Data = block;
        m_Capacity = capacity;
    }
    memcpy(m_Data + m_Size, bytes, size);
    m_Size = needed;
}

RenderingCommandBuffer* RenderingCommandBuffer::Create(const char* name)
{
    // The memory is taken under kLabel because Release passes the same label when the last
    // reference goes.
    void* memory =
        NewWithLabel(sizeof(RenderingCommandBuffer), kLabel, alignof(RenderingCommandBuffer), "", __LINE__);
    return new (memory) RenderingCommandBuffer(name);
}

RenderingCommandBuffer* RenderingCommandBuffer::CreateCopy(const RenderingCommandBuffer& source)
{
    void* memory =
        NewWithLabel(sizeof(RenderingCommandBuffer), kLabel, alignof(RenderingCommandBuffer), "", __LINE__);
    return new (memory) RenderingCommandBuffer(source);
}

RenderingCommandBuffer::RenderingCommandBuffer(const char* name) : m_Name(name) {}

// A copy shares no temporaries with its source: two buffers holding the same
// pool textures would give them back twice.
RenderingCommandBuffer::RenderingCommandBuffer(const RenderingCommandBuffer& source)
    : ThreadSharedObject(), m_Stream(source.m_Stream), m_Temporaries(source.m_Temporaries.get_memory_label()),
      m_Name(source.m_Name)
{
}

// The pool never gets back what a buffer forgets: a buffer dropped while it
// holds temporaries gives them back itself.
RenderingCommandBuffer::~RenderingCommandBuffer()
{
    ReleaseTemporaries();
}

void RenderingCommandBuffer::Execute(GlobalShaderState& context)
{
    if (g_ExecuteFunction == nullptr)
        return;
    // A device callback that runs this buffer again would recurse without end.
    if (m_Executing)
    {
        ReportLogMessageOnce(
            FormatString("RenderingCommandBuffer %s is already executing; it does not run inside "
                         "itself",
                         GetName()),
            kLogModeError);
        return;
    }
    m_Executing = true;
    // Clears the flag on every way out, an exception included. It writes to the buffer after the
    // executor returns, so the caller must hold a reference across the call.
    struct ClearFlag
    {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } clear{m_Executing};
    g_ExecuteFunction(*this, context);
}

RenderTexture* CommandBufferTemporary::Texture() const
{
    return textureID != 0 ? PPtr<RenderTexture>(textureID).Dereference() : nullptr;
}

void RenderingCommandBuffer::AddTemporary(int32_t nameID, RenderTexture* texture)
{
    // A null texture is still listed, with id 0, so the name is found although no texture stands
    // behind it.
    m_Temporaries.push_back(CommandBufferTemporary{nameID, texture != nullptr ? texture->GetInstanceID() : 0});
}

int RenderingCommandBuffer::FindTemporary(int32_t nameID) const
{
    for (size_t i = 0; i < m_Temporaries.size(); ++i)
    {
        if (m_Temporaries[i].nameID == nameID)
            return static_cast<int>(i);
    }
    return -1;
}

void RenderingCommandBuffer::ReleaseTemporaryAt(int index)
{
    // Read before the slot is overwritten. Releasing index 0 of A, B, C leaves C, B, so a caller
    // walking by index must look at the same index again.
    RenderTexture* texture = m_Temporaries[index].Texture();
    m_Temporaries[index] = m_Temporaries.back();
    m_Temporaries.pop_back();
    GiveBackToPool(texture);
}

void RenderingCommandBuffer::ReleaseTemporaries()
{
    if (m_Temporaries.empty())
        return;
    // Taken out first: giving a texture back must not find it listed again.
    dynamic_array<CommandBufferTemporary> temporaries(std::move(m_Temporaries));
    m_Temporaries = dynamic_array<CommandBufferTemporary>(temporaries.get_memory_label());
    for (const CommandBufferTemporary& temporary : temporaries)
        GiveBackToPool(temporary.Texture());
}
