/*
 * Runs the recorded buffer commands on the real device. The client's proxies arrive by reference;
 * creation stores the real object in them, and later commands find it there because the stream is
 * executed in order. Each helper must take values in the order the client wrote them, since the
 * stream carries no names or types to check against.
 */
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedResourceProxies.h"
#include "Runtime/Logging/LogAssert.h"

#include <cstring>
#include <string>

namespace
{
void CreateBuffer(GfxCommandIn& command, GfxDevice& device, bool index)
{
    ThreadedBuffer* proxy = command.Group().TakeRef<ThreadedBuffer>();
    proxy->real = index ? device.CreateIndexBuffer() : device.CreateVertexBuffer();
}

void UpdateBuffer(GfxCommandIn& command, GfxDevice& device)
{
    GfxGroupReader group = command.Group();
    ThreadedBuffer* proxy = group.TakeRef<ThreadedBuffer>();
    const int usageMode = group.Take<int32_t>();
    const int accessMode = group.Take<int32_t>();
    const uint32_t length = group.Take<uint32_t>();
    const uint32_t flags = group.Take<uint32_t>();
    // Without data no bytes follow in the stream, so none may be read; the device then gets the
    // length with a null pointer.
    const bool hasData = group.Take<uint32_t>() != 0;
    const void* data = hasData ? command.Data(length, (flags & 1) != 0) : nullptr;
    // Remembered because WriteBuffer checks its range against this length.
    proxy->realSize = length;
    device.UpdateBuffer(proxy->real, usageMode, accessMode, length, data, flags);
}

void WriteBuffer(GfxCommandIn& command, GfxDevice& device)
{
    GfxGroupReader group = command.Group();
    ThreadedBuffer* proxy = group.TakeRef<ThreadedBuffer>();
    const size_t offset = group.Take<uint32_t>();
    const size_t length = group.Take<uint32_t>();
    // Taken before the range check, so that a refused write has still consumed its bytes from the
    // stream.
    const void* data = command.Data(length, false);
    const size_t size = proxy->realSize;
    // In a buffer of 100 bytes, offset 96 with length 8 ends at 104 and is refused. The other two
    // comparisons catch a sum that wraps where size_t has 32 bits: offset 0xFFFFFFF0 plus 0x20
    // gives 0x10, which would pass the first one alone.
    if (size < offset + length || size < offset || size < length)
    {
        ReportLogMessage("Illegal offset/size in BeginBufferWrite()", 0, "", 0, kLogModeError);
        return;
    }
    // The device may return null, in which case there is nothing to copy into and no write to end.
    if (void* place = device.BeginBufferWrite(proxy->real, offset, length))
    {
        memcpy(place, data, length);
        device.EndBufferWrite(proxy->real, length);
    }
}

void DeleteBuffer(GfxCommandIn& command, GfxDevice& device)
{
    ThreadedBuffer* proxy = command.Group().TakeRef<ThreadedBuffer>();
    if (proxy->real != nullptr)
        device.DeleteBuffer(proxy->real);
    // The proxy is freed here and not when the command was recorded, because commands ahead of
    // this one may still refer to it.
    delete proxy;
}

void DrawBuffers(GfxCommandIn& command, GfxDevice& device)
{
    GfxGroupReader head = command.Group();
    GfxBuffer* indexBuffer = RealBuffer(head.TakeRef<GfxBuffer>());
    const int streamCount = head.Take<int32_t>();
    const int rangeCount = head.Take<int32_t>();
    VertexDeclaration* declaration = RealDeclaration(head.TakeRef<VertexDeclaration>());
    const BindingSlotSet channels = head.Take<BindingSlotSet>();
    // A negative count gives an empty list instead of a huge size after the cast.
    std::vector<VertexStreamSource> streams(size_t(streamCount > 0 ? streamCount : 0));
    for (VertexStreamSource& stream : streams)
    {
        // Streams are read one by one because each holds a proxy that must be swapped for its real
        // buffer.
        GfxGroupReader record = command.EachRecord();
        stream.buffer = RealBuffer(record.TakeRef<GfxBuffer>());
        stream.stride = record.Take<int32_t>();
    }
    std::vector<DrawBuffersRange> ranges(size_t(rangeCount > 0 ? rangeCount : 0));
    // Ranges hold no proxies, so they are requested together and copied as they are.
    GfxGroupReader rangeGroup = command.Records(ranges.size());
    for (DrawBuffersRange& range : ranges)
        range = rangeGroup.Take<DrawBuffersRange>();
    device.DrawBuffers(indexBuffer, streams.data(), streamCount, ranges.data(), rangeCount, declaration,
                       channels);
}
} // namespace

// False means the id belongs to another group, and Dispatch goes on to the next one. If none takes
// it, ExecuteCommand reports the id and aborts, so a new buffer command needs a case here.
bool GfxDeviceWorker::DispatchBufferCommand(uint32_t id, GfxCommandIn& command)
{
    GfxDevice& device = *m_RealDevice;
    switch (id)
    {
    case kGfxCmdCreateIndexBuffer:
    case kGfxCmdCreateVertexBuffer:
        CreateBuffer(command, device, id == kGfxCmdCreateIndexBuffer);
        return true;
    case kGfxCmdUpdateBuffer:
        UpdateBuffer(command, device);
        return true;
    case kGfxCmdEndBufferWrite:
        WriteBuffer(command, device);
        return true;
    case kGfxCmdDeleteBuffer:
        DeleteBuffer(command, device);
        return true;
    case kGfxCmdGetVertexDeclaration:
    {
        auto* proxy = command.Group().TakeRef<ThreadedVertexDeclaration>();
        // The layout sits in a second group, after the one with the proxy.
        proxy->real = device.GetVertexDeclaration(command.Group().Take<VertexChannelLayout>());
        return true;
    }
    case kGfxCmdSetBufferName:
    {
        GfxBuffer* real = RealBuffer(command.Group().TakeRef<GfxBuffer>());
        // The copy guarantees the terminating zero that the device's C string needs.
        const std::string name(command.String());
        device.SetBufferName(real, name.c_str());
        return true;
    }
    case kGfxCmdDrawBuffers:
        DrawBuffers(command, device);
        return true;
    default:
        return false;
    }
}
