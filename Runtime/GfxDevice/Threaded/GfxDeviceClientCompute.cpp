/*
 * Carries compute programs, buffers, constant buffers and random write targets from the client to
 * the real device. Calls that need no answer become commands while m_Record is set and go through
 * Forward otherwise. Calls whose result the caller reads on return, such as reflection, buffer
 * readback and constant buffer creation, use Forward in both modes, as does SetComputeUniform.
 * Programs are handled by proxy, whereas compute buffers are plain integer ids passed along
 * unchanged. Whether random write targets are set is tracked in a client-side flag, so that query
 * reaches no device.
 */
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/ThreadedResourceProxies.h"

#include <cstring>

ComputeProgram* GfxDeviceClient::CreateComputeProgram(const std::string& source)
{
    if (m_RealDevice == nullptr)
        return nullptr;
    auto* proxy = new ThreadedComputeProgram();
    // While recording, the proxy is returned before any compile result is known, so a non-null
    // return on this path does not mean the source compiled.
    if (m_Record)
    {
        GfxCommandOut out(*m_Writer, kGfxCmdCreateComputeProgram);
        out.Group().PutRef(proxy);
        // The length goes ahead of the bytes because the data is sent without a terminator: a
        // 1200-byte source is written as 1200, then exactly 1200 bytes.
        out.Group().Put(uint32_t(source.size()));
        out.Data(source.data(), source.size(), false);
        out.Finish();
        return proxy;
    }
    proxy->real = Forward([&](GfxDevice& device) { return device.CreateComputeProgram(source); });
    if (proxy->real != nullptr)
        return proxy;
    // What did not compile (or a device without compute) answers null.
    delete proxy;
    return nullptr;
}

void GfxDeviceClient::DestroyComputeProgram(ComputeProgram*& program)
{
    auto* proxy = static_cast<ThreadedComputeProgram*>(program);
    // The caller's pointer is cleared before either path runs, so it is null on return even though
    // the proxy may live on until the command is handled. The local copy keeps the address for the
    // rest of the method.
    program = nullptr;
    if (proxy == nullptr)
        return;
    if (m_Record)
    {
        GfxCommandOut out(*m_Writer, kGfxCmdDestroyComputeProgram);
        out.Group().PutRef(proxy);
        out.Finish();
        return;
    }
    // The lambda reads proxy->real, so the proxy can be deleted only after Forward returns.
    Forward([&](GfxDevice& device) { device.DestroyComputeProgram(proxy->real); });
    delete proxy;
}

void GfxDeviceClient::DispatchComputeProgram(ComputeProgram* program, int x, int y, int z)
{
    if (program == nullptr)
        return;
    if (!m_Record)
        return Forward([&](GfxDevice& device)
                       { device.DispatchComputeProgram(RealProgram(program), x, y, z); });
    GfxCommandOut out(*m_Writer, kGfxCmdDispatchComputeProgram);
    out.Group().PutRef(program);
    out.Group().Put(int32_t(x));
    out.Group().Put(int32_t(y));
    out.Group().Put(int32_t(z));
    out.Finish();
}

// The caller reads the kernel as this returns: the program is compiled by
// then, the commands before this having run.
bool GfxDeviceClient::ReflectComputeProgram(ComputeProgram* program, GpuProgramParameters& kernel,
                                            bool keepExisting)
{
    // A null program yields false and leaves kernel untouched, with no call to the real device.
    if (program == nullptr)
        return false;
    return Forward([&](GfxDevice& device)
                   { return device.ReflectComputeProgram(RealProgram(program), kernel, keepExisting); });
}

// No command carries a uniform: it is set on the real program at once, after
// the commands before it (a recorded list does not repeat it).
void GfxDeviceClient::SetComputeUniform(ComputeProgram* program, const ComputeUniform& uniform,
                                        const void* data, size_t byteSize)
{
    Forward([&](GfxDevice& device)
            { device.SetComputeUniform(RealProgram(program), uniform, data, byteSize); });
}

void GfxDeviceClient::CreateComputeBuffer(int id, int count, int stride, uint32_t flags)
{
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.CreateComputeBuffer(id, count, stride, flags); });
    GfxCommandOut out(*m_Writer, kGfxCmdCreateComputeBuffer);
    out.Group().Put(int32_t(id));
    out.Group().Put(int32_t(count));
    out.Group().Put(int32_t(stride));
    out.Group().Put(flags);
    out.Finish();
}

void GfxDeviceClient::DestroyComputeBuffer(int id)
{
    // Id 0 is treated as no buffer and ignored on both paths; DestroyComputeConstantBuffers
    // likewise leaves 0 in the ids it has recorded for destruction.
    if (id == 0)
        return;
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.DestroyComputeBuffer(id); });
    WriteValues(kGfxCmdDestroyComputeBuffer, int32_t(id));
}

void GfxDeviceClient::SetComputeBufferData(int id, const void* data, size_t size)
{
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetComputeBufferData(id, data, size); });
    GfxCommandOut out(*m_Writer, kGfxCmdSetComputeBufferData);
    out.Group().Put(int32_t(id));
    out.Group().Put(uint32_t(size));
    out.Data(data, size, false);
    out.Finish();
}

// The caller reads the bytes as this returns: the commands before it run
// first, then the real device copies.
bool GfxDeviceClient::GetComputeBufferData(int id, void* out, size_t size)
{
    return Forward([&](GfxDevice& device) { return device.GetComputeBufferData(id, out, size); });
}

void GfxDeviceClient::UpdateComputeResources(const ComputeBufferBinding* buffers, int count)
{
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.UpdateComputeResources(buffers, count); });
    // A null array or a count of zero or less becomes 0, and the command is still written with
    // that 0 and no records. A count of 3 gives a 3 followed by three records; a count of -1 gives
    // just 0, where a bare cast to unsigned would give a huge number.
    const uint32_t written = buffers != nullptr && count > 0 ? uint32_t(count) : 0;
    GfxCommandOut out(*m_Writer, kGfxCmdUpdateComputeResources);
    memcpy(out.Variable(sizeof(uint32_t)), &written, sizeof(written));
    if (written != 0)
    {
        // One block is reserved for all records, so the pointer stays good through the loop and
        // record i starts at i * sizeof(record): the first at 0, the second one record further on.
        auto* records = static_cast<uint8_t*>(out.Variable(written * kComputeBindingWords * sizeof(int32_t)));
        for (uint32_t i = 0; i < written; ++i)
        {
            const ComputeBufferBinding& binding = buffers[i];
            // The order of these fields is the layout of the record in the command, so whatever
            // reads it has to take them in the same order. The flag is widened to 1 or 0 to fill a
            // whole word.
            const int32_t record[kComputeBindingWords] = {binding.buffer, binding.binding,
                                                          binding.writes ? 1 : 0, binding.counterBinding,
                                                          binding.counterOffset};
            memcpy(records + i * sizeof(record), record, sizeof(record));
        }
    }
    out.Finish();
}

void GfxDeviceClient::CopyComputeBufferCount(int source, int destination, int destinationOffset)
{
    if (!m_Record)
    {
        return Forward([&](GfxDevice& device)
                       { device.CopyComputeBufferCount(source, destination, destinationOffset); });
    }
    GfxCommandOut out(*m_Writer, kGfxCmdCopyComputeBufferCount);
    out.Group().Put(int32_t(source));
    out.Group().Put(int32_t(destination));
    out.Group().Put(int32_t(destinationOffset));
    out.Finish();
}

// The ids come back at once: the real device makes them, after the commands
// before this.
void GfxDeviceClient::CreateComputeConstantBuffers(int count, const uint32_t* sizes, int* ids)
{
    // Without a real device there is nothing to forward to, so the base class version fills in the
    // answer. The qualified name makes this a non-virtual call, which keeps it from coming back to
    // this override.
    if (m_RealDevice == nullptr)
        return GfxDevice::CreateComputeConstantBuffers(count, sizes, ids);
    Forward([&](GfxDevice& device) { device.CreateComputeConstantBuffers(count, sizes, ids); });
}

void GfxDeviceClient::DestroyComputeConstantBuffers(int count, int* ids)
{
    if (count <= 0)
        return;
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.DestroyComputeConstantBuffers(count, ids); });
    GfxCommandOut out(*m_Writer, kGfxCmdDestroyComputeConstantBuffers);
    out.Group().Put(int32_t(count));
    GfxGroupWriter records = out.Records(size_t(count));
    for (int i = 0; i < count; ++i)
    {
        // Each id is written before its slot is cleared; the other order would record zeros. With
        // ids {7, 9} the command holds 7 and 9, and the caller's array ends as {0, 0}.
        records.Put(int32_t(ids[i]));
        ids[i] = 0;
    }
    out.Finish();
}

void GfxDeviceClient::UpdateComputeConstantBuffers(int count, const int* ids, uint32_t dirtyMask,
                                                   const void* data, size_t dataSize, const uint32_t* sizes,
                                                   const uint32_t* offsets, const int* bindPoints)
{
    if (count <= 0)
        return;
    if (!m_Record)
    {
        return Forward(
            [&](GfxDevice& device) {
                device.UpdateComputeConstantBuffers(count, ids, dirtyMask, data, dataSize, sizes, offsets,
                                                    bindPoints);
            });
    }
    GfxCommandOut out(*m_Writer, kGfxCmdUpdateComputeConstantBuffers);
    out.Group().Put(int32_t(count));
    out.Group().Put(dirtyMask);
    // The four parallel arrays are folded into one record per buffer, so ids, sizes, offsets and
    // bindPoints must each hold at least count entries. dirtyMask is sent as given and drops no
    // record: every buffer is written whatever its bits are.
    auto* records = static_cast<uint8_t*>(out.Variable(size_t(count) * kConstantBufferUpdateWords * 4));
    for (int i = 0; i < count; ++i)
    {
        const int32_t record[kConstantBufferUpdateWords] = {ids[i], int32_t(sizes[i]), int32_t(offsets[i]),
                                                            bindPoints[i]};
        memcpy(records + size_t(i) * sizeof(record), record, sizeof(record));
    }
    // Null data counts as length 0 whatever dataSize says, so the length in the command matches
    // the bytes that follow it.
    const uint32_t length = data != nullptr ? uint32_t(dataSize) : 0;
    memcpy(out.Variable(sizeof(length)), &length, sizeof(length));
    out.Data(data, length, false);
    out.Finish();
}

void GfxDeviceClient::SetRandomWriteTargetTexture(int index, TextureID texture)
{
    // Set before the path is chosen, so HasRandomWriteTargets answers true at once, even while the
    // command is still waiting to run. Any call sets it, whatever texture is passed.
    m_RandomWriteTargets = true;
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetRandomWriteTargetTexture(index, texture); });
    GfxCommandOut out(*m_Writer, kGfxCmdSetRandomWriteTargetTexture);
    out.Group().Put(int32_t(index));
    out.Group().Put(int32_t(texture));
    out.Finish();
}

void GfxDeviceClient::SetRandomWriteTargetBuffer(int index, int buffer)
{
    m_RandomWriteTargets = true;
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetRandomWriteTargetBuffer(index, buffer); });
    GfxCommandOut out(*m_Writer, kGfxCmdSetRandomWriteTargetBuffer);
    out.Group().Put(int32_t(index));
    out.Group().Put(int32_t(buffer));
    out.Finish();
}

void GfxDeviceClient::ClearRandomWriteTargets()
{
    // One clear resets the flag for textures and buffers together, as both setters share it and no
    // count of bound targets is kept.
    m_RandomWriteTargets = false;
    if (!m_Record)
        return Forward([](GfxDevice& device) { device.ClearRandomWriteTargets(); });
    GfxCommandOut(*m_Writer, kGfxCmdClearRandomWriteTargets).Finish();
}

// Reports what this client last asked for, not the real device's state, and so needs no wait for
// earlier commands.
bool GfxDeviceClient::HasRandomWriteTargets() const
{
    return m_RandomWriteTargets;
}
