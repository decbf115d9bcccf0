/*
 * Hands whole device calls to the real device through Forward and gives its answers back to the
 * caller. The lambdas capture their arguments by reference, which works because Forward returns
 * only after the lambda has run; queueing them for later would leave them reading dead stack
 * variables. The client therefore copies none of the data passed in, and even a plain getter can
 * cost a wait for the worker. SetStencilRefOnly is the one that also updates the client's own
 * state and the current recording.
 */
#include "Runtime/GfxDevice/Threaded/DisplayListRecording.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

// The operations the client does not record yet: each runs on the real device
// once the worker has executed everything recorded before it.

void GfxDeviceClient::SetShaderPropertiesCopied(const ShaderPropertySheet& properties)
{
    Forward([&](GfxDevice& device) { device.SetShaderPropertiesCopied(properties); });
}

void GfxDeviceClient::DestroySubProgram(Shaderform::SubProgram* subProgram)
{
    Forward([&](GfxDevice& device) { device.DestroySubProgram(subProgram); });
}

bool GfxDeviceClient::PresentsImmediately()
{
    return Forward([](GfxDevice& device) { return device.PresentsImmediately(); });
}

bool GfxDeviceClient::IsValidState()
{
    return Forward([](GfxDevice& device) { return device.IsValidState(); });
}

// The device gets the caller's own rgba32 pointer, with no buffer of the client in between.
bool GfxDeviceClient::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    return Forward([&](GfxDevice& device)
                   { return device.CaptureScreenshot(left, bottom, width, height, rgba32); });
}

void GfxDeviceClient::BeforeDrawCall()
{
    Forward([](GfxDevice& device) { device.BeforeDrawCall(); });
}

void GfxDeviceClient::ReloadResources()
{
    Forward([](GfxDevice& device) { device.ReloadResources(); });
}

int GfxDeviceClient::GetDeviceLevel() const
{
    return Forward([](GfxDevice& device) { return device.GetDeviceLevel(); });
}

// Three places take the value: m_StencilRef, the open recording, so that calling its list can set
// the value again, and the device itself, also while a list is being recorded. CallDisplayList
// ends with this method: if an inner list has reference 3, the recording around it gets 3 as well,
// and passes it on when its own list is called.
void GfxDeviceClient::SetStencilRefOnly(int stencilRef)
{
    m_StencilRef = stencilRef;
    if (DisplayListRecording* recording = GetRecording())
        recording->SetStencilRef(stencilRef);
    Forward([&](GfxDevice& device) { device.SetStencilRefOnly(stencilRef); });
}

GpuProgram* GfxDeviceClient::CreateGpuProgram(int programType, const std::string& source,
                                              CreateGpuProgramOutput& output)
{
    return Forward([&](GfxDevice& device) { return device.CreateGpuProgram(programType, source, output); });
}

// SetShadersThreadable puts program pointers into the stream, so a program may go only once the
// worker has executed the commands that name it. A destruction that overtook them would leave
// dangling pointers in the stream.
void GfxDeviceClient::DestroyGpuProgram(GpuProgram* program)
{
    Forward([&](GfxDevice& device) { device.DestroyGpuProgram(program); });
}

void GfxDeviceClient::RegisterConstantBuffer(int nameID, int byteSize)
{
    Forward([&](GfxDevice& device) { device.RegisterConstantBuffer(nameID, byteSize); });
}

void GfxDeviceClient::ResetActiveSurfacesState()
{
    Forward([](GfxDevice& device) { device.ResetActiveSurfacesState(); });
}

bool GfxDeviceClient::IsRenderTargetSizeSupported(int width, int height) const
{
    return Forward([&](GfxDevice& device) { return device.IsRenderTargetSizeSupported(width, height); });
}

void GfxDeviceClient::RegisterNativeTexture(TextureID texture, intptr_t nativeTexture, int dimension)
{
    Forward([&](GfxDevice& device) { device.RegisterNativeTexture(texture, nativeTexture, dimension); });
}

// Draws recorded earlier may still use the texture, so it is unregistered only after they have
// been executed.
void GfxDeviceClient::UnregisterNativeTexture(TextureID texture)
{
    Forward([&](GfxDevice& device) { device.UnregisterNativeTexture(texture); });
}

GfxDevice::SparseTileSize GfxDeviceClient::CreateSparseTexture(TextureID texture, int width, int height,
                                                               int format, int mipCount, int colorSpace)
{
    // Without a real device there is nothing to ask. The caller gets a tile size of 1 by 1 rather
    // than 0 by 0, so dividing by it still works.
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
    // With no real device there is no state to repair, so the answer is true and nothing is
    // forwarded.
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

// The query waits its turn behind the recorded commands, so a texture removed by an earlier
// DeleteTexture is already gone when the device is asked.
intptr_t GfxDeviceClient::GetNativeTexturePointer(TextureID texture)
{
    return Forward([&](GfxDevice& device) { return device.GetNativeTexturePointer(texture); });
}

// The function reaches the device behind everything recorded so far, so plugin code finds the
// effects of those commands in place.
void GfxDeviceClient::RunPluginCallback(void (*function)(void*), void* userData)
{
    Forward([&](GfxDevice& device) { device.RunPluginCallback(function, userData); });
}

int GfxDeviceClient::SetActiveDisplay(int display)
{
    return Forward([&](GfxDevice& device) { return device.SetActiveDisplay(display); });
}
