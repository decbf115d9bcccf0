#include "Runtime/GfxDevice/Threaded/DisplayListRecording.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

// The operations the client does not record yet: each runs on the real device
// once the worker has executed everything recorded before it.

void GfxDeviceClient::SetSRGBWrite(bool enable)
{
    Forward([&](GfxDevice& device) { device.SetSRGBWrite(enable); });
}

bool GfxDeviceClient::GetSRGBWrite()
{
    return Forward([](GfxDevice& device) { return device.GetSRGBWrite(); });
}

void GfxDeviceClient::SetUserBackfaceMode(bool enable)
{
    m_UserBackfaceMode = enable;
    Forward([&](GfxDevice& device) { device.SetUserBackfaceMode(enable); });
}

void GfxDeviceClient::SetForceCullMode(int cullMode)
{
    m_ForcedCullMode = cullMode;
    Forward([&](GfxDevice& device) { device.SetForceCullMode(cullMode); });
}

void GfxDeviceClient::SetWireframe(bool enable)
{
    Forward([&](GfxDevice& device) { device.SetWireframe(enable); });
}

bool GfxDeviceClient::GetWireframe() const
{
    return Forward([](GfxDevice& device) { return device.GetWireframe(); });
}

const float* GfxDeviceClient::UpdateWorldViewProjection()
{
    return Forward([](GfxDevice& device) { return device.UpdateWorldViewProjection(); });
}

const float* GfxDeviceClient::GetDeviceProjectionMatrix() const
{
    return Forward([](GfxDevice& device) { return device.GetDeviceProjectionMatrix(); });
}

void GfxDeviceClient::SetBackfaceFromTransform(bool flip)
{
    Forward([&](GfxDevice& device) { device.SetBackfaceFromTransform(flip); });
}

void GfxDeviceClient::SetTextures(int shaderStage, int count, const TextureBinding* textures)
{
    Forward([&](GfxDevice& device) { device.SetTextures(shaderStage, count, textures); });
}

void GfxDeviceClient::SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisotropy,
                                       float mipBias, bool hasMipMap, int colorSpace, int shadowCompare)
{
    Forward(
        [&](GfxDevice& device)
        {
            device.SetTextureParams(texture, dimension, filter, wrap, anisotropy, mipBias, hasMipMap,
                                    colorSpace, shadowCompare);
        });
}

void GfxDeviceClient::SetShaderPropertiesCopied(const ShaderPropertySheet& properties)
{
    Forward([&](GfxDevice& device) { device.SetShaderPropertiesCopied(properties); });
}

void GfxDeviceClient::DestroySubProgram(Shaderform::SubProgram* subProgram)
{
    Forward([&](GfxDevice& device) { device.DestroySubProgram(subProgram); });
}

void GfxDeviceClient::UpdateBuffer(GfxBuffer* buffer, int usageMode, int accessMode, size_t byteSize,
                                   const void* data, uint32_t flags)
{
    Forward([&](GfxDevice& device)
            { device.UpdateBuffer(buffer, usageMode, accessMode, byteSize, data, flags); });
}

void* GfxDeviceClient::BeginBufferWrite(GfxBuffer* buffer, size_t byteOffset, size_t byteSize)
{
    return Forward([&](GfxDevice& device) { return device.BeginBufferWrite(buffer, byteOffset, byteSize); });
}

void GfxDeviceClient::EndBufferWrite(GfxBuffer* buffer, size_t bytesWritten)
{
    Forward([&](GfxDevice& device) { device.EndBufferWrite(buffer, bytesWritten); });
}

void GfxDeviceClient::DeleteBuffer(GfxBuffer* buffer)
{
    Forward([&](GfxDevice& device) { device.DeleteBuffer(buffer); });
}

VertexDeclaration* GfxDeviceClient::GetVertexDeclaration(const VertexChannelLayout& layout)
{
    return Forward([&](GfxDevice& device) { return device.GetVertexDeclaration(layout); });
}

void GfxDeviceClient::DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int streamCount,
                                  const DrawBuffersRange* ranges, int rangeCount,
                                  VertexDeclaration* declaration, const BindingSlotSet& channels)
{
    Forward(
        [&](GfxDevice& device) {
            device.DrawBuffers(indexBuffer, streams, streamCount, ranges, rangeCount, declaration, channels);
        });
}

void GfxDeviceClient::SetRenderTargets(const RenderTargetSetup& setup)
{
    Forward([&](GfxDevice& device) { device.SetRenderTargets(setup); });
}

void GfxDeviceClient::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    Forward([&](GfxDevice& device) { device.ResolveColorSurface(source, destination); });
}

void GfxDeviceClient::DiscardContents(RenderSurfaceBase*& surface)
{
    Forward([&](GfxDevice& device) { device.DiscardContents(surface); });
}

RenderSurfaceBase* GfxDeviceClient::GetActiveRenderColorSurface(int index) const
{
    return Forward([&](GfxDevice& device) { return device.GetActiveRenderColorSurface(index); });
}

RenderSurfaceBase* GfxDeviceClient::GetActiveRenderDepthSurface() const
{
    return Forward([](GfxDevice& device) { return device.GetActiveRenderDepthSurface(); });
}

int GfxDeviceClient::GetActiveRenderTargetCount() const
{
    return Forward([](GfxDevice& device) { return device.GetActiveRenderTargetCount(); });
}

size_t GfxDeviceClient::GetRenderSurfaceSize(bool isColor) const
{
    return Forward([&](GfxDevice& device) { return device.GetRenderSurfaceSize(isColor); });
}

bool GfxDeviceClient::CreateColorSurfacePlatform(RenderSurfaceBase* surface, int format)
{
    return Forward([&](GfxDevice& device) { return device.CreateColorSurfacePlatform(surface, format); });
}

bool GfxDeviceClient::CreateDepthSurfacePlatform(RenderSurfaceBase* surface, int depthFormat)
{
    return Forward([&](GfxDevice& device)
                   { return device.CreateDepthSurfacePlatform(surface, depthFormat); });
}

void GfxDeviceClient::DestroyRenderSurfacePlatform(RenderSurfaceBase* surface)
{
    Forward([&](GfxDevice& device) { device.DestroyRenderSurfacePlatform(surface); });
}

void GfxDeviceClient::SetSurfaceFlags(RenderSurfaceBase* surface, uint32_t flags, uint32_t keepMask)
{
    Forward([&](GfxDevice& device) { device.SetSurfaceFlags(surface, flags, keepMask); });
}

void GfxDeviceClient::UploadTextureSubData2D(TextureID texture, const void* data, size_t dataSize,
                                             int mipLevel, int x, int y, int width, int height, int format,
                                             int colorSpace)
{
    Forward(
        [&](GfxDevice& device)
        {
            device.UploadTextureSubData2D(texture, data, dataSize, mipLevel, x, y, width, height, format,
                                          colorSpace);
        });
}

void GfxDeviceClient::UploadTextureCube(TextureID texture, const void* data, size_t dataSize,
                                        size_t faceDataSize, int size, int format, int mipCount,
                                        uint32_t uploadFlags, int colorSpace)
{
    Forward(
        [&](GfxDevice& device)
        {
            device.UploadTextureCube(texture, data, dataSize, faceDataSize, size, format, mipCount,
                                     uploadFlags, colorSpace);
        });
}

void GfxDeviceClient::UploadTexture3D(TextureID texture, const void* data, size_t dataSize, int width,
                                      int height, int depth, int format, int mipCount, uint32_t uploadFlags)
{
    Forward(
        [&](GfxDevice& device) {
            device.UploadTexture3D(texture, data, dataSize, width, height, depth, format, mipCount,
                                   uploadFlags);
        });
}

void GfxDeviceClient::DeleteTexture(TextureID texture)
{
    Forward([&](GfxDevice& device) { device.DeleteTexture(texture); });
}

bool GfxDeviceClient::PresentsImmediately()
{
    return Forward([](GfxDevice& device) { return device.PresentsImmediately(); });
}

bool GfxDeviceClient::IsValidState()
{
    return Forward([](GfxDevice& device) { return device.IsValidState(); });
}

bool GfxDeviceClient::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    return Forward([&](GfxDevice& device)
                   { return device.CaptureScreenshot(left, bottom, width, height, rgba32); });
}

void GfxDeviceClient::GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, int x, int y,
                                            int width, int height)
{
    Forward([&](GfxDevice& device) { device.GrabIntoRenderTexture(color, depth, x, y, width, height); });
}

void GfxDeviceClient::BeforeDrawCall()
{
    Forward([](GfxDevice& device) { device.BeforeDrawCall(); });
}

void GfxDeviceClient::ReloadResources()
{
    Forward([](GfxDevice& device) { device.ReloadResources(); });
}

DynamicVBO* GfxDeviceClient::CreateDynamicVBO()
{
    // A buffer of the real device's kind, owned by the client.
    return Forward([](GfxDevice& device) { return device.CreateDynamicVBO(); });
}

int GfxDeviceClient::GetDeviceLevel() const
{
    return Forward([](GfxDevice& device) { return device.GetDeviceLevel(); });
}

void GfxDeviceClient::SetDeviceSetting(int setting)
{
    m_DeviceSetting = setting;
    Forward([&](GfxDevice& device) { device.SetDeviceSetting(setting); });
}

void GfxDeviceClient::SetInvertProjectionMatrix(bool enable)
{
    GfxDevice::SetInvertProjectionMatrix(enable);
    Forward([&](GfxDevice& device) { device.SetInvertProjectionMatrix(enable); });
}

void GfxDeviceClient::BlendBarrier()
{
    Forward([](GfxDevice& device) { device.BlendBarrier(); });
}

void GfxDeviceClient::SetStencilRefOnly(int stencilRef)
{
    m_StencilRef = stencilRef;
    if (DisplayListRecording* recording = GetRecording())
        recording->SetStencilRef(stencilRef);
    Forward([&](GfxDevice& device) { device.SetStencilRefOnly(stencilRef); });
}

void GfxDeviceClient::SetLODFade(float fade)
{
    GfxDevice::SetLODFade(fade);
    Forward([&](GfxDevice& device) { device.SetLODFade(fade); });
}

GpuProgram* GfxDeviceClient::CreateGpuProgram(int programType, const std::string& source,
                                              CreateGpuProgramOutput& output)
{
    return Forward([&](GfxDevice& device) { return device.CreateGpuProgram(programType, source, output); });
}

void GfxDeviceClient::DestroyGpuProgram(GpuProgram* program)
{
    Forward([&](GfxDevice& device) { device.DestroyGpuProgram(program); });
}

void GfxDeviceClient::RegisterConstantBuffer(int nameID, int byteSize)
{
    Forward([&](GfxDevice& device) { device.RegisterConstantBuffer(nameID, byteSize); });
}

GfxBuffer* GfxDeviceClient::CreateIndexBuffer()
{
    return Forward([](GfxDevice& device) { return device.CreateIndexBuffer(); });
}

GfxBuffer* GfxDeviceClient::CreateVertexBuffer()
{
    return Forward([](GfxDevice& device) { return device.CreateVertexBuffer(); });
}

void GfxDeviceClient::ResolveDepthIntoTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    Forward([&](GfxDevice& device) { device.ResolveDepthIntoTexture(color, depth); });
}

void GfxDeviceClient::ResetActiveSurfacesState()
{
    Forward([](GfxDevice& device) { device.ResetActiveSurfacesState(); });
}

void GfxDeviceClient::ResetSurfaceState(RenderSurfaceBase* surface)
{
    Forward([&](GfxDevice& device) { device.ResetSurfaceState(surface); });
}

RenderSurfaceBase* GfxDeviceClient::GetBackBufferColorSurface()
{
    return Forward([](GfxDevice& device) { return device.GetBackBufferColorSurface(); });
}

RenderSurfaceBase* GfxDeviceClient::GetBackBufferDepthSurface()
{
    return Forward([](GfxDevice& device) { return device.GetBackBufferDepthSurface(); });
}

bool GfxDeviceClient::IsRenderTargetSizeSupported(int width, int height) const
{
    return Forward([&](GfxDevice& device) { return device.IsRenderTargetSizeSupported(width, height); });
}

void GfxDeviceClient::RegisterNativeTexture(TextureID texture, intptr_t nativeTexture, int dimension)
{
    Forward([&](GfxDevice& device) { device.RegisterNativeTexture(texture, nativeTexture, dimension); });
}

void GfxDeviceClient::UnregisterNativeTexture(TextureID texture)
{
    Forward([&](GfxDevice& device) { device.UnregisterNativeTexture(texture); });
}

GfxDevice::SparseTileSize GfxDeviceClient::CreateSparseTexture(TextureID texture, int width, int height,
                                                               int format, int mipCount, int colorSpace)
{
    if (m_RealDevice == nullptr)
        return {1, 1};
    return Forward(
        [&](GfxDevice& device)
        { return device.CreateSparseTexture(texture, width, height, format, mipCount, colorSpace); });
}

void GfxDeviceClient::UploadSparseTextureTile(TextureID texture, int tileX, int tileY, int mip,
                                              const void* data, size_t dataSize)
{
    Forward([&](GfxDevice& device)
            { device.UploadSparseTextureTile(texture, tileX, tileY, mip, data, dataSize); });
}

bool GfxDeviceClient::HandleInvalidState()
{
    if (m_RealDevice == nullptr)
        return true;
    return Forward([](GfxDevice& device) { return device.HandleInvalidState(); });
}

void GfxDeviceClient::InterfaceOrientationChanged()
{
    Forward([](GfxDevice& device) { device.InterfaceOrientationChanged(); });
}

void GfxDeviceClient::FinishedLoading()
{
    Forward([](GfxDevice& device) { device.FinishedLoading(); });
}

bool GfxDeviceClient::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height,
                                    int destX, int destY)
{
    return Forward([&](GfxDevice& device)
                   { return device.ReadbackImage(image, left, bottom, width, height, destX, destY); });
}

void GfxDeviceClient::ApplyContextState(int state)
{
    Forward([&](GfxDevice& device) { device.ApplyContextState(state); });
}

void GfxDeviceClient::SetUserDepthBias(float bias, float slopeBias)
{
    GfxDevice::SetUserDepthBias(bias, slopeBias);
    Forward([&](GfxDevice& device) { device.SetUserDepthBias(bias, slopeBias); });
}

void GfxDeviceClient::SetRenderSurfaceName(RenderSurfaceBase* surface, const char* name)
{
    Forward([&](GfxDevice& device) { device.SetRenderSurfaceName(surface, name); });
}

void GfxDeviceClient::SetBufferName(GfxBuffer* buffer, const char* name)
{
    Forward([&](GfxDevice& device) { device.SetBufferName(buffer, name); });
}

void GfxDeviceClient::SetGpuProgramName(GpuProgram* program, const char* name)
{
    Forward([&](GfxDevice& device) { device.SetGpuProgramName(program, name); });
}

int GfxDeviceClient::GetDefaultRTFormat() const
{
    return Forward([](GfxDevice& device) { return device.GetDefaultRTFormat(); });
}

int GfxDeviceClient::GetDefaultHDRRTFormat() const
{
    return Forward([](GfxDevice& device) { return device.GetDefaultHDRRTFormat(); });
}

void* GfxDeviceClient::GetNativeGfxDevice()
{
    return Forward([](GfxDevice& device) { return device.GetNativeGfxDevice(); });
}

intptr_t GfxDeviceClient::GetNativeTexturePointer(TextureID texture)
{
    return Forward([&](GfxDevice& device) { return device.GetNativeTexturePointer(texture); });
}

void GfxDeviceClient::RunPluginCallback(void (*function)(void*), void* userData)
{
    Forward([&](GfxDevice& device) { device.RunPluginCallback(function, userData); });
}

bool GfxDeviceClient::HasRandomWriteTargets() const
{
    return Forward([](GfxDevice& device) { return device.HasRandomWriteTargets(); });
}

void GfxDeviceClient::DrawNullGeometryIndirect(GfxPrimitiveType topology, int argumentsBuffer,
                                               int argumentsOffset)
{
    Forward([&](GfxDevice& device)
            { device.DrawNullGeometryIndirect(topology, argumentsBuffer, argumentsOffset); });
}

void GfxDeviceClient::SetStereoTarget(int target)
{
    Forward([&](GfxDevice& device) { device.SetStereoTarget(target); });
}

int GfxDeviceClient::SetActiveDisplay(int display)
{
    return Forward([&](GfxDevice& device) { return device.SetActiveDisplay(display); });
}
