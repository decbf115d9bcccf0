/*
 * Takes settings, texture commands and draws without geometry, and either runs them on the real
 * device through Forward, when m_Record is off, or writes them as commands. Settings that are read
 * back are stored on the client first, on both paths, so the getters give the newest value even
 * while its command is still queued. The transform methods compute on the calling thread from the
 * client's own matrices. Whatever reads a command has to take its fields in the order in which
 * they are written here.
 */
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandIds.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecord.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientWrite.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstring>

// Settings the client keeps a copy of, so that reading them back never waits
// for the render thread.

void GfxDeviceClient::SetSRGBWrite(bool enable)
{
    m_SRGBWrite = enable;
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetSRGBWrite(enable); });
    // The flag is widened to 32 bits, true as 1 and false as 0, so the reader has to take a whole
    // uint32_t.
    WriteValues(kGfxCmdSetSRGBWrite, uint32_t(enable));
}

bool GfxDeviceClient::GetSRGBWrite()
{
    return m_SRGBWrite;
}

void GfxDeviceClient::SetWireframe(bool enable)
{
    m_Wireframe = enable;
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetWireframe(enable); });
    WriteValues(kGfxCmdSetWireframe, uint32_t(enable));
}

bool GfxDeviceClient::GetWireframe() const
{
    return m_Wireframe;
}

void GfxDeviceClient::SetUserBackfaceMode(bool enable)
{
    m_UserBackfaceMode = enable;
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetUserBackfaceMode(enable); });
    WriteValues(kGfxCmdSetUserBackfaceMode, uint32_t(enable));
}

void GfxDeviceClient::SetForceCullMode(int cullMode)
{
    m_ForcedCullMode = cullMode;
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetForceCullMode(cullMode); });
    WriteValues(kGfxCmdSetForceCullMode, int32_t(cullMode));
}

void GfxDeviceClient::SetInvertProjectionMatrix(bool enable)
{
    // The base class is told on both paths, because UpdateDeviceProjection asks
    // GetInvertProjectionMatrix on this side and can't wait for the command to be executed.
    GfxDevice::SetInvertProjectionMatrix(enable);
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetInvertProjectionMatrix(enable); });
    WriteValues(kGfxCmdSetInvertProjectionMatrix, uint32_t(enable));
}

void GfxDeviceClient::SetUserDepthBias(float bias, float slopeBias)
{
    GfxDevice::SetUserDepthBias(bias, slopeBias);
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetUserDepthBias(bias, slopeBias); });
    GfxCommandOut out(*m_Writer, kGfxCmdSetUserDepthBias);
    out.Group().Put(bias);
    out.Group().Put(slopeBias);
    out.Finish();
}

void GfxDeviceClient::SetDeviceSetting(int setting)
{
    m_DeviceSetting = setting;
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetDeviceSetting(setting); });
    WriteValues(kGfxCmdSetDeviceSetting, int32_t(setting));
}

void GfxDeviceClient::SetLODFade(float fade)
{
    GfxDevice::SetLODFade(fade);
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetLODFade(fade); });
    WriteValues(kGfxCmdSetLODFade, fade);
}

void GfxDeviceClient::SetBackfaceFromTransform(bool flip)
{
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetBackfaceFromTransform(flip); });
    WriteValues(kGfxCmdSetBackfaceFromTransform, uint32_t(flip));
}

void GfxDeviceClient::BlendBarrier()
{
    if (!m_Record)
        return Forward([](GfxDevice& device) { device.BlendBarrier(); });
    WriteBare(kGfxCmdBlendBarrier);
}

void GfxDeviceClient::SetTextures(int shaderStage, int count, const TextureBinding* textures)
{
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetTextures(shaderStage, count, textures); });
    // A negative count would turn into a huge size_t in the call to Records. Cut to 0, the command
    // is still written, with no bindings after it.
    if (count < 0)
        count = 0;
    GfxCommandOut out(*m_Writer, kGfxCmdSetTextures);
    out.Group().Put(int32_t(shaderStage)).Put(int32_t(count));
    // The bindings are copied into the stream, so the caller's array may go as soon as this method
    // returns.
    GfxGroupWriter bindings = out.Records(size_t(count));
    for (int i = 0; i < count; ++i)
        bindings.Put(textures[i]);
    out.Finish();
}

// The deletion keeps its place in the stream, so draws written before it still find the texture
// when they are executed.
void GfxDeviceClient::DeleteTexture(TextureID texture)
{
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.DeleteTexture(texture); });
    WriteValues(kGfxCmdDeleteTexture, int32_t(texture));
}

const float* GfxDeviceClient::UpdateWorldViewProjection()
{
    // The product is view times world, so a changed projection doesn't matter here. If either of
    // the two flags is set, the product is computed again and both are cleared; with neither set,
    // the stored matrix is returned as it is.
    if ((m_TransformDirty & (kWorldDirty | kViewDirty)) != 0)
    {
        Matrix4x4f product;
        MultiplyMatrices4x4(Matrix4x4f(m_View.m), Matrix4x4f(m_World.m), product);
        memcpy(m_WorldView.m, product.m_Data, sizeof(m_WorldView.m));
        m_TransformDirty &= ~(kWorldDirty | kViewDirty);
    }
    // Points into the client, so the contents change with the next recomputation. A caller that
    // needs the values for longer has to copy them.
    return m_WorldView.m;
}

const float* GfxDeviceClient::GetDeviceProjectionMatrix() const
{
    return m_DeviceProjection.m;
}

void GfxDeviceClient::UpdateDeviceProjection()
{
    // The device adjusts the matrix in place, so it must start from a fresh copy of m_Projection;
    // working on its own last result would apply the adjustment twice. Without a real device the
    // plain copy is the result.
    memcpy(m_DeviceProjection.m, m_Projection.m, sizeof(m_DeviceProjection.m));
    // The real device's rule, which reads nothing the render thread changes.
    if (m_RealDevice != nullptr)
    {
        m_RealDevice->CalculateDeviceProjectionMatrix(
            m_DeviceProjection.m, GetGraphicsCaps().usesOpenGLTextureCoords, GetInvertProjectionMatrix());
    }
}

void GfxDeviceClient::SetStereoTarget(int target)
{
    if (!m_Record)
        return Forward([&](GfxDevice& device) { device.SetStereoTarget(target); });
    WriteValues(kGfxCmdSetStereoTarget, int32_t(target));
}

void GfxDeviceClient::DrawNullGeometry(GfxPrimitiveType topology, int vertexCount, int instanceCount)
{
    if (!m_Record)
        return Forward([&](GfxDevice& device)
                       { device.DrawNullGeometry(topology, vertexCount, instanceCount); });
    GfxCommandOut out(*m_Writer, kGfxCmdDrawNullGeometry);
    out.Group().Put(int32_t(topology));
    out.Group().Put(int32_t(vertexCount));
    out.Group().Put(int32_t(instanceCount));
    out.Finish();
}

void GfxDeviceClient::DrawNullGeometryIndirect(GfxPrimitiveType topology, int argumentsBuffer,
                                               int argumentsOffset)
{
    if (!m_Record)
    {
        return Forward([&](GfxDevice& device)
                       { device.DrawNullGeometryIndirect(topology, argumentsBuffer, argumentsOffset); });
    }
    // The command carries the number of the arguments buffer and an offset, not the counts
    // themselves, so the buffer's contents matter when the command is executed, not when it is
    // written.
    GfxCommandOut out(*m_Writer, kGfxCmdDrawNullGeometryIndirect);
    out.Group().Put(int32_t(topology));
    out.Group().Put(int32_t(argumentsBuffer));
    out.Group().Put(int32_t(argumentsOffset));
    out.Finish();
}
