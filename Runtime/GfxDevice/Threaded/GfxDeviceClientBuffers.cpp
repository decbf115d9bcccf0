/*
 * Turns buffer, vertex declaration and draw calls into either commands written through m_Writer or
 * calls on the real device through Forward. Callers hold proxies: a forwarded create fills the
 * proxy's real member here, while a recorded one sends the proxy itself in the command. m_Record
 * picks the path for buffers, m_Threaded for declarations and draws. A recorded write needs
 * BeginBufferWrite before EndBufferWrite, since the bytes wait in the proxy's pending block
 * between the two.
 */
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/ThreadedResourceProxies.h"

#include <algorithm>

namespace
{
// The static_cast checks nothing, so the buffer has to be a ThreadedBuffer such as CreateBuffer
// makes. Null stays null, which DeleteBuffer relies on.
ThreadedBuffer* AsProxy(GfxBuffer* buffer)
{
    return static_cast<ThreadedBuffer*>(buffer);
}
} // namespace

GfxBuffer* GfxDeviceClient::CreateBuffer(GfxBuffer::Kind kind)
{
    if (m_RealDevice == nullptr)
        return nullptr;
    auto* proxy = new ThreadedBuffer(kind);
    const bool index = kind == GfxBuffer::kIndexBuffer;
    if (m_Record)
    {
        // The command names the proxy, so the caller gets a handle to use in later commands
        // without waiting for a real buffer.
        GfxCommandOut out(*m_Writer, index ? kGfxCmdCreateIndexBuffer : kGfxCmdCreateVertexBuffer);
        out.Group().PutRef(proxy);
        out.Finish();
    }
    else
    {
        proxy->real = Forward([&](GfxDevice& device)
                              { return index ? device.CreateIndexBuffer() : device.CreateVertexBuffer(); });
    }
    return proxy;
}

GfxBuffer* GfxDeviceClient::CreateIndexBuffer()
{
    return CreateBuffer(GfxBuffer::kIndexBuffer);
}

GfxBuffer* GfxDeviceClient::CreateVertexBuffer()
{
    return CreateBuffer(GfxBuffer::kVertexBuffer);
}

void GfxDeviceClient::UpdateBuffer(GfxBuffer* buffer, int usageMode, int accessMode, size_t byteSize,
                                   const void* data, uint32_t flags)
{
    ThreadedBuffer* proxy = AsProxy(buffer);
    // Updated on both paths, because BeginBufferWrite falls back on this size while recording.
    // realSize changes here only when the call is forwarded.
    proxy->size = byteSize;
    if (!m_Record)
    {
        proxy->realSize = byteSize;
        return Forward([&](GfxDevice& device)
                       { device.UpdateBuffer(proxy->real, usageMode, accessMode, byteSize, data, flags); });
    }
    GfxCommandOut out(*m_Writer, kGfxCmdUpdateBuffer);
    out.Group()
        .PutRef(proxy)
        .Put(int32_t(usageMode))
        .Put(int32_t(accessMode))
        .Put(uint32_t(byteSize))
        .Put(flags)
        .Put(uint32_t(data != nullptr));
    // A buffer only sized waits for the next published command; one with
    // contents goes out with them (a data block publishes).
    if (data != nullptr)
        out.Data(data, byteSize, (flags & 1) != 0);
    out.Finish();
}

void* GfxDeviceClient::BeginBufferWrite(GfxBuffer* buffer, size_t byteOffset, size_t byteSize)
{
    ThreadedBuffer* proxy = AsProxy(buffer);
    if (!m_Record)
    {
        return Forward([&](GfxDevice& device)
                       { return device.BeginBufferWrite(proxy->real, byteOffset, byteSize); });
    }
    // Zero offset with zero size means the whole buffer as last sized: after an UpdateBuffer of
    // 256 bytes, (0, 0) yields a 256-byte block.
    if (byteOffset == 0 && byteSize == 0)
        byteSize = proxy->size;
    // The block starts as zeros, not as the buffer's present contents, so a byte the caller skips
    // but counts in bytesWritten is sent as zero.
    proxy->pending.assign(byteSize, 0);
    proxy->pendingOffset = byteOffset;
    return proxy->pending.data();
}

void GfxDeviceClient::EndBufferWrite(GfxBuffer* buffer, size_t bytesWritten)
{
    ThreadedBuffer* proxy = AsProxy(buffer);
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.EndBufferWrite(proxy->real, bytesWritten); });
    // Never more than the block the caller was given.
    const size_t length = std::min(bytesWritten, proxy->pending.size());
    if (length != 0)
    {
        GfxCommandOut out(*m_Writer, kGfxCmdEndBufferWrite);
        out.Group().PutRef(proxy).Put(uint32_t(proxy->pendingOffset)).Put(uint32_t(length));
        out.Data(proxy->pending.data(), length, false);
        out.Finish();
    }
    // Swapping with an empty temporary releases the storage, which clear() would keep. The pointer
    // from BeginBufferWrite is dead from here on.
    std::vector<uint8_t>().swap(proxy->pending);
    proxy->pendingOffset = 0;
}

void GfxDeviceClient::DeleteBuffer(GfxBuffer* buffer)
{
    ThreadedBuffer* proxy = AsProxy(buffer);
    if (proxy == nullptr)
        return;
    if (m_Record)
    {
        // The worker deletes the proxy after the real buffer: commands
        // written before this one may still name it.
        GfxCommandOut out(*m_Writer, kGfxCmdDeleteBuffer);
        out.Group().PutRef(proxy);
        out.Finish();
        return;
    }
    // The real buffer goes first, as the lambda still reads proxy->real.
    if (proxy->real != nullptr)
        Forward([&](GfxDevice& device) { device.DeleteBuffer(proxy->real); });
    delete proxy;
}

void GfxDeviceClient::SetBufferName(GfxBuffer* buffer, const char* name)
{
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetBufferName(RealBuffer(buffer), name); });
    GfxCommandOut out(*m_Writer, kGfxCmdSetBufferName);
    out.Group().PutRef(buffer);
    out.String(name);
    out.Finish();
}

VertexDeclaration* GfxDeviceClient::GetVertexDeclaration(const VertexChannelLayout& layout)
{
    auto* declaration = static_cast<ThreadedVertexDeclaration*>(m_Declarations->GetVertexDecl(layout));
    if (declaration->created)
        return declaration;
    // The flag lives on the proxy that m_Declarations hands out, so the real declaration is
    // requested once per proxy and later calls return early.
    declaration->created = true;
    if (m_Threaded)
    {
        GfxCommandOut out(*m_Writer, kGfxCmdGetVertexDeclaration);
        out.Group().PutRef(declaration);
        out.Group().Put(layout);
        out.Finish();
    }
    else
    {
        declaration->real = Forward([&](GfxDevice& device) { return device.GetVertexDeclaration(layout); });
    }
    return declaration;
}

void GfxDeviceClient::DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                                  const DrawBuffersRange* ranges, int rangeCount,
                                  VertexDeclaration* declaration, const BindingSlotSet& channels)
{
    if (!m_Threaded)
    {
        // The caller's streams are const and name proxies, so a copy takes the real buffers while
        // strides stay as given.
        std::vector<VertexStreamSource> real(streams, streams + streamCount);
        for (VertexStreamSource& stream : real)
            stream.buffer = RealBuffer(stream.buffer);
        return Forward(
            [&](GfxDevice& device)
            {
                device.DrawBuffers(RealBuffer(indexBuffer), real.data(), streamCount, ranges, rangeCount,
                                   RealDeclaration(declaration), channels);
            });
    }
    GfxCommandOut out(*m_Writer, kGfxCmdDrawBuffers);
    // Both counts precede the arrays they measure: with 2 streams and 3 ranges, the header is
    // followed by 2 stream records, then 3 ranges.
    out.Group()
        .PutRef(indexBuffer)
        .Put(int32_t(streamCount))
        .Put(int32_t(rangeCount))
        .PutRef(declaration)
        .Put(channels);
    for (int i = 0; i < streamCount; ++i)
        out.EachRecord().PutRef(streams[i].buffer).Put(streams[i].stride);
    GfxGroupWriter rangeGroup = out.Records(size_t(rangeCount));
    for (int i = 0; i < rangeCount; ++i)
        rangeGroup.Put(ranges[i]);
    out.Finish();
}
