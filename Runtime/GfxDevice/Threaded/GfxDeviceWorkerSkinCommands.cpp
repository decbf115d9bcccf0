/*
 * Plays back GPU skinning on the real device. A pose buffer is a proxy the client refers to from
 * the start; the create command fills in its real pointer, which updates, skinning and deletion
 * then use, so creation must come first in the stream. Vertex buffers are likewise swapped for
 * their real ones just before the device call.
 */
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedResourceProxies.h"
#include "Runtime/Math/Matrix4x4.h"

namespace
{
void UpdatePose(GfxCommandIn& command, GfxDevice& device)
{
    auto* proxy = command.Group().TakeRef<ThreadedGPUSkinPoseBuffer>();
    const int32_t count = command.Group().Take<int32_t>();
    // The stream gives the number of matrices, not of bytes, so the size is worked out here. The
    // device gets the same count.
    const void* matrices = command.Data(size_t(count) * sizeof(Matrix4x4f), false);
    device.UpdateSkinPoseBuffer(proxy->real, static_cast<const Matrix4x4f*>(matrices), count);
}

// Takes the whole group into locals in stream order first, then resolves the references, so the
// order in which the call's arguments are evaluated does not matter.
void Skin(GfxCommandIn& command, GfxDevice& device)
{
    GfxGroupReader group = command.Group();
    GfxBuffer* source = group.TakeRef<GfxBuffer>();
    const int32_t stride = group.Take<int32_t>();
    GfxBuffer* weights = group.TakeRef<GfxBuffer>();
    GPUSkinPoseBuffer* pose = group.TakeRef<GPUSkinPoseBuffer>();
    GfxBuffer* destination = group.TakeRef<GfxBuffer>();
    const int32_t vertexCount = group.Take<int32_t>();
    const int32_t bonesPerVertex = group.Take<int32_t>();
    const uint32_t channelFlags = group.Take<uint32_t>();
    const bool runNow = group.Take<uint32_t>() != 0;
    device.SkinOnGPU({RealBuffer(source), stride}, RealBuffer(weights), RealPose(pose),
                     RealBuffer(destination), vertexCount, bonesPerVertex, channelFlags, runNow);
}
} // namespace

bool GfxDeviceWorker::DispatchSkinCommand(uint32_t id, GfxCommandIn& command)
{
    GfxDevice& device = *m_RealDevice;
    switch (id)
    {
    case kGfxCmdCreateGPUSkinPoseBuffer:
        command.Group().TakeRef<ThreadedGPUSkinPoseBuffer>()->real = device.CreateGPUSkinPoseBuffer();
        return true;
    case kGfxCmdDeleteGPUSkinPoseBuffer:
    {
        auto* proxy = command.Group().TakeRef<ThreadedGPUSkinPoseBuffer>();
        // The device's buffer goes first because its pointer is kept in the proxy. After the
        // delete no command may name this proxy.
        device.DeleteGPUSkinPoseBuffer(proxy->real);
        delete proxy;
        return true;
    }
    case kGfxCmdUpdateSkinPoseBuffer:
        UpdatePose(command, device);
        return true;
    case kGfxCmdSkinOnGPU:
        Skin(command, device);
        return true;
    default:
        return false;
    }
}
