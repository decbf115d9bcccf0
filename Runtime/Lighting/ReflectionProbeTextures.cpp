/*
 * Builds the textures a probe renders into and blurs with, describing each one fully before the
 * device creates it, so textures made from equal probe settings match in size, format and levels.
 */
#include "Runtime/Lighting/ReflectionProbeTextures.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Textures/RenderTexture.h"

namespace
{
constexpr uint32_t kProbeTextureHideFlags = 61;
constexpr int kTrilinearFilter = 2;
} // namespace

bool UseMipmappedProbeTextures()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (IsGfxDevice() && GetGfxDevice().GetRenderer() == kGfxRendererOpenGLES20)
        return caps.gles.hasShaderTextureLod;
    return caps.shaderLevel > 20;
}

RenderTexture* CreateProbeRenderTexture(const ReflectionProbe& probe)
{
    RenderTexture* texture = static_cast<RenderTexture*>(
        Object::Produce(ClassID::RenderTexture, 0, kMemTexture, kCreateObjectDefault));
    texture->Reset();
    texture->SetHideFlags(kProbeTextureHideFlags);
    texture->SetName(probe.name.c_str());
    texture->SetWidth(probe.resolution);
    texture->SetHeight(probe.resolution);
    const GfxDevice& device = GetGfxDevice();
    texture->SetColorFormat(probe.hdr ? device.GetDefaultHDRRTFormat() : device.GetDefaultRTFormat());
    texture->SetDepthFormat(0);
    texture->SetDimension(probe.type == kReflectionProbePlanar ? 2 : 4);
    // Only a non-HDR texture in linear space gets sRGB conversion. CaptureSlotKey hashes the same
    // condition, so a change here belongs there too.
    texture->SetSRGBReadWrite(GetActiveColorSpace() == kLinearColorSpace && !probe.hdr);
    const bool mipmapped = UseMipmappedProbeTextures();
    texture->SetMipMap(mipmapped);
    // The lower levels are written explicitly, by ConvolveProbeCapture for a capture and by
    // BlendProbeCubemaps for the realtime result, so automatic generation stays off.
    texture->SetGenerateMips(false);
    if (mipmapped)
        texture->GetSettingsNoApply().m_FilterMode = kTrilinearFilter;
    texture->GetSettingsNoApply().m_Aniso = 0;
    texture->Create();
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return texture;
}
