// Index and vertex buffers, vertex declarations and the per-frame geometry buffer.

#include "Runtime/GfxDevice/Metal/BufferMetal.h"
#include "Runtime/GfxDevice/Metal/DynamicVBOMetal.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"

namespace
{
// The cast is unchecked, so a buffer passed to this device must be a BufferMetal, the type both
// create methods return. Null stays null.
BufferMetal* AsMetal(GfxBuffer* buffer)
{
    return static_cast<BufferMetal*>(buffer);
}
} // namespace

GfxBuffer* GfxDeviceMetal::CreateIndexBuffer()
{
    return new BufferMetal(GfxBuffer::kIndexBuffer);
}

GfxBuffer* GfxDeviceMetal::CreateVertexBuffer()
{
    return new BufferMetal(GfxBuffer::kVertexBuffer);
}

void GfxDeviceMetal::UpdateBuffer(GfxBuffer* buffer, int usageMode, int, size_t byteSize, const void* data,
                                  uint32_t)
{
    if (buffer != nullptr)
        AsMetal(buffer)->Update(m_MetalDevice, usageMode, byteSize, data);
}

// Gives null for a null buffer, so the caller has to test the pointer before writing through it.
// Each write is closed by EndBufferWrite.
void* GfxDeviceMetal::BeginBufferWrite(GfxBuffer* buffer, size_t byteOffset, size_t byteSize)
{
    if (buffer == nullptr)
        return nullptr;
    // The clock is read afresh for each write because both numbers move on as frames are counted
    // and completed.
    const MetalFrameClock clock{m_Frames.FrameCounter(), m_Frames.LastCompletedFrame()};
    return AsMetal(buffer)->BeginWrite(m_MetalDevice, clock, byteOffset, byteSize);
}

void GfxDeviceMetal::EndBufferWrite(GfxBuffer* buffer, size_t)
{
    if (buffer != nullptr)
        AsMetal(buffer)->EndWrite();
}

void GfxDeviceMetal::DeleteBuffer(GfxBuffer* buffer)
{
    // Deleting null does nothing, so no test is needed here, unlike in the methods that call into
    // the buffer.
    delete AsMetal(buffer);
}

void GfxDeviceMetal::SetBufferName(GfxBuffer* buffer, const char* name)
{
    if (buffer != nullptr)
        AsMetal(buffer)->SetName(name);
}

VertexDeclaration* GfxDeviceMetal::GetVertexDeclaration(const VertexChannelLayout& layout)
{
    return m_VertexDeclarations.GetVertexDecl(layout);
}

DynamicVBO* GfxDeviceMetal::CreateDynamicVBO()
{
    return CreateDynamicVBOMetal(*this);
}
