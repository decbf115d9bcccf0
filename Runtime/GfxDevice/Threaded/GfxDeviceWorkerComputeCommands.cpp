/*
 * Plays compute commands back on the real device. DispatchComputeCommand picks a handler by
 * command id; the handler takes the values off the command in the order they were written and then
 * makes the device call. Programs travel as references to proxies whose real pointer the create
 * command fills in, so creation has to come before a dispatch or destroy of the same program.
 * Buffers are named by plain integer ids and need no proxy. An unknown id returns false with
 * nothing read from the command.
 */
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedResourceProxies.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Reads the next int of the command. Where a command has several, they go into locals one
// statement at a time, because C++ leaves the evaluation order of call arguments open and the
// reads must follow the stream.
int32_t TakeInt(GfxCommandIn& command)
{
    return command.Group().Take<int32_t>();
}

void CreateProgram(GfxCommandIn& command, GfxDevice& device)
{
    auto* proxy = command.Group().TakeRef<ThreadedComputeProgram>();
    const uint32_t length = command.Group().Take<uint32_t>();
    const auto* source = static_cast<const char*>(command.Data(length, false));
    // The explicit length bounds the copy, so the source needs no terminating zero. Storing the
    // result in the proxy is what lets later commands find the real program.
    proxy->real = device.CreateComputeProgram(std::string(source != nullptr ? source : "", length));
}

void DispatchProgram(GfxCommandIn& command, GfxDevice& device)
{
    ComputeProgram* program = command.Group().TakeRef<ComputeProgram>();
    const int32_t x = TakeInt(command);
    const int32_t y = TakeInt(command);
    const int32_t z = TakeInt(command);
    // The reference names the client's program; RealProgram turns it into the one the device
    // knows, at playback time.
    device.DispatchComputeProgram(RealProgram(program), x, y, z);
}

void CreateBuffer(GfxCommandIn& command, GfxDevice& device)
{
    const int32_t id = TakeInt(command);
    const int32_t count = TakeInt(command);
    const int32_t stride = TakeInt(command);
    const uint32_t flags = command.Group().Take<uint32_t>();
    device.CreateComputeBuffer(id, count, stride, flags);
}

void SetBufferData(GfxCommandIn& command, GfxDevice& device)
{
    const int32_t id = TakeInt(command);
    const uint32_t size = command.Group().Take<uint32_t>();
    // The size has to be read before Data, since it says how many bytes follow.
    device.SetComputeBufferData(id, command.Data(size, false), size);
}

// The count travels as variable data here, not in the group as in the constant buffer commands.
// With a count of 0 no records are read, but the device is still called with 0 bindings.
void UpdateResources(GfxCommandIn& command, GfxDevice& device)
{
    uint32_t count = 0;
    memcpy(&count, command.Variable(sizeof(count)), sizeof(count));
    std::vector<ComputeBufferBinding> bindings(count);
    if (count != 0)
    {
        const auto* records =
            static_cast<const uint8_t*>(command.Variable(count * kComputeBindingWords * sizeof(int32_t)));
        for (uint32_t i = 0; i < count; ++i)
        {
            int32_t record[kComputeBindingWords];
            // Copied out with memcpy because the stream bytes need not be aligned for int32_t.
            memcpy(record, records + i * sizeof(record), sizeof(record));
            // The third word is a flag: nonzero becomes true. The other words are passed on
            // unchanged.
            bindings[i] = {record[0], record[1], record[2] != 0, record[3], record[4]};
        }
    }
    device.UpdateComputeResources(bindings.data(), int(count));
}
void DestroyConstantBuffers(GfxCommandIn& command, GfxDevice& device)
{
    const int32_t count = TakeInt(command);
    // A negative count is treated as 0: for -3 the list is empty, no id is read and the device is
    // told 0.
    std::vector<int> ids(size_t(count > 0 ? count : 0));
    GfxGroupReader records = command.Records(ids.size());
    for (int& id : ids)
        id = records.Take<int32_t>();
    device.DestroyComputeConstantBuffers(int(ids.size()), ids.data());
}

// Unpacks one record per buffer into four parallel arrays, where index i describes the same buffer
// in each. Records {7, 64, 0, 1} and {9, 32, 64, 2} give ids {7, 9}, sizes {64, 32}, offsets {0,
// 64} and bind points {1, 2}. The data is one block for the whole command and comes after the
// records, preceded by its length.
void UpdateConstantBuffers(GfxCommandIn& command, GfxDevice& device)
{
    const int32_t count = TakeInt(command);
    const uint32_t dirtyMask = command.Group().Take<uint32_t>();
    const size_t entries = size_t(count > 0 ? count : 0);
    std::vector<int> ids(entries);
    std::vector<uint32_t> sizes(entries);
    std::vector<uint32_t> offsets(entries);
    std::vector<int> bindPoints(entries);
    const auto* records =
        static_cast<const uint8_t*>(command.Variable(entries * kConstantBufferUpdateWords * sizeof(int32_t)));
    for (size_t i = 0; i < entries; ++i)
    {
        int32_t record[kConstantBufferUpdateWords];
        memcpy(record, records + i * sizeof(record), sizeof(record));
        ids[i] = record[0];
        sizes[i] = uint32_t(record[1]);
        offsets[i] = uint32_t(record[2]);
        bindPoints[i] = record[3];
    }
    uint32_t length = 0;
    memcpy(&length, command.Variable(sizeof(length)), sizeof(length));
    const void* data = command.Data(length, false);
    device.UpdateComputeConstantBuffers(count, ids.data(), dirtyMask, data, length, sizes.data(),
                                        offsets.data(), bindPoints.data());
}
} // namespace

bool GfxDeviceWorker::DispatchComputeCommand(uint32_t id, GfxCommandIn& command)
{
    GfxDevice& device = *m_RealDevice;
    switch (id)
    {
    case kGfxCmdCreateComputeProgram:
        CreateProgram(command, device);
        return true;
    case kGfxCmdDestroyComputeProgram:
    {
        auto* proxy = command.Group().TakeRef<ThreadedComputeProgram>();
        // The real program is reached through the proxy, so the proxy is deleted last. No later
        // command may refer to it.
        device.DestroyComputeProgram(proxy->real);
        delete proxy;
        return true;
    }
    case kGfxCmdDispatchComputeProgram:
        DispatchProgram(command, device);
        return true;
    case kGfxCmdCreateComputeBuffer:
        CreateBuffer(command, device);
        return true;
    case kGfxCmdDestroyComputeBuffer:
        device.DestroyComputeBuffer(TakeInt(command));
        return true;
    case kGfxCmdSetComputeBufferData:
        SetBufferData(command, device);
        return true;
    case kGfxCmdCopyComputeBufferCount:
    {
        const int32_t source = TakeInt(command);
        const int32_t destination = TakeInt(command);
        // The one read left may stay inside the call, as the two before it are already done.
        device.CopyComputeBufferCount(source, destination, TakeInt(command));
        return true;
    }
    case kGfxCmdDestroyComputeConstantBuffers:
        DestroyConstantBuffers(command, device);
        return true;
    case kGfxCmdUpdateComputeConstantBuffers:
        UpdateConstantBuffers(command, device);
        return true;
    case kGfxCmdUpdateComputeResources:
        UpdateResources(command, device);
        return true;
    case kGfxCmdSetRandomWriteTargetTexture:
    {
        const int32_t index = TakeInt(command);
        device.SetRandomWriteTargetTexture(index, TakeInt(command));
        return true;
    }
    case kGfxCmdSetRandomWriteTargetBuffer:
    {
        const int32_t index = TakeInt(command);
        device.SetRandomWriteTargetBuffer(index, TakeInt(command));
        return true;
    }
    case kGfxCmdClearRandomWriteTargets:
        device.ClearRandomWriteTargets();
        return true;
    default:
        return false;
    }
}
