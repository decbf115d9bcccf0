/*
 * Creates, fills, uses and deletes skinning pose buffers through a proxy, which callers hold in
 * place of the device's own buffer. With a render thread the proxy's address goes into the command
 * stream; without one the device is called through Forward and proxy->real holds its buffer. The
 * choice hangs on m_Threaded, not on m_Record. A proxy must not be used in a later call once it
 * has been passed for deletion.
 */
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/ThreadedResourceProxies.h"
#include "Runtime/Math/Matrix4x4.h"

namespace
{
// Valid only for pointers that CreateGPUSkinPoseBuffer gave out, as the static_cast checks nothing
// at run time.
ThreadedGPUSkinPoseBuffer* AsProxy(GPUSkinPoseBuffer* pose)
{
    return static_cast<ThreadedGPUSkinPoseBuffer*>(pose);
}
} // namespace

// Skinning waits for no recording: without a render thread it runs at once,
// also while a display list is recorded.
GPUSkinPoseBuffer* GfxDeviceClient::CreateGPUSkinPoseBuffer()
{
    if (m_RealDevice == nullptr)
        return nullptr;
    auto* proxy = new ThreadedGPUSkinPoseBuffer();
    if (m_Threaded)
    {
        // The caller gets the proxy before this command has been executed, so code on this side
        // must not count on proxy->real being set.
        GfxCommandOut out(*m_Writer, kGfxCmdCreateGPUSkinPoseBuffer);
        out.Group().PutRef(proxy);
        out.Finish();
        return proxy;
    }
    proxy->real = Forward([](GfxDevice& device) { return device.CreateGPUSkinPoseBuffer(); });
    if (proxy->real != nullptr)
        return proxy;
    // A device without GPU skinning answers null, as the real one did.
    delete proxy;
    return nullptr;
}

void GfxDeviceClient::DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* pose)
{
    if (pose == nullptr)
        return;
    ThreadedGPUSkinPoseBuffer* proxy = AsProxy(pose);
    if (m_Threaded)
    {
        GfxCommandOut out(*m_Writer, kGfxCmdDeleteGPUSkinPoseBuffer);
        out.Group().PutRef(proxy);
        // The proxy is not deleted on this path, since commands still in the stream may hold its
        // address.
        out.Finish();
        return;
    }
    Forward([&](GfxDevice& device) { device.DeleteGPUSkinPoseBuffer(proxy->real); });
    delete proxy;
}

void GfxDeviceClient::UpdateSkinPoseBuffer(GPUSkinPoseBuffer* pose, const Matrix4x4f* matrices, int count)
{
    if (pose == nullptr)
        return;
    ThreadedGPUSkinPoseBuffer* proxy = AsProxy(pose);
    proxy->boneCount = count;
    if (!m_Threaded)
        return Forward([&](GfxDevice& device) { device.UpdateSkinPoseBuffer(proxy->real, matrices, count); });
    // The count is cut to 0 or more before it sizes the copy: 3 bones give 3 * 64 = 192 bytes,
    // while -1 gives an empty block instead of a huge size. boneCount keeps the number as it was
    // passed.
    const int written = count > 0 ? count : 0;
    GfxCommandOut out(*m_Writer, kGfxCmdUpdateSkinPoseBuffer);
    out.Group().PutRef(proxy);
    out.Group().Put(int32_t(written));
    out.Data(matrices, size_t(written) * sizeof(Matrix4x4f), false);
    out.Finish();
}

void GfxDeviceClient::SkinOnGPU(const VertexStreamSource& source, GfxBuffer* weights, GPUSkinPoseBuffer* pose,
                                GfxBuffer* destination, int vertexCount, int bonesPerVertex,
                                uint32_t channelFlags, bool runNow)
{
    if (!m_Threaded)
    {
        const VertexStreamSource real = {RealBuffer(source.buffer), source.stride};
        return Forward(
            [&](GfxDevice& device)
            {
                device.SkinOnGPU(real, RealBuffer(weights), RealPose(pose), RealBuffer(destination),
                                 vertexCount, bonesPerVertex, channelFlags, runNow);
            });
    }
    // The proxies are written as they are. The direct path above has to unwrap them with
    // RealBuffer and RealPose, because the device knows only its own objects.
    GfxCommandOut out(*m_Writer, kGfxCmdSkinOnGPU);
    out.Group()
        .PutRef(source.buffer)
        .Put(int32_t(source.stride))
        .PutRef(weights)
        .PutRef(pose)
        .PutRef(destination)
        .Put(int32_t(vertexCount))
        .Put(int32_t(bonesPerVertex))
        .Put(channelFlags)
        .Put(uint32_t(runNow));
    out.Finish();
}
