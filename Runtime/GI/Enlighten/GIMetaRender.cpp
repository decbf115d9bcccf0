/*
 * Renders the albedo or emission of a request's renderers into a temporary target laid out like
 * the lightmap, and turns the result into plain RGBA bytes. Both entry points go through
 * RenderToOutput, which has RenderMetaPass draw, read back and reorder the image, then either
 * post-processes it or copies it row by row. Drawing depends on global shader properties and
 * built-in device vectors. The properties are set anew for every round of drawing, while the
 * vectors are put back after each renderer.
 */
#include "Runtime/GI/Enlighten/GIMetaRender.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/DeviceProjection.h"
#include "Runtime/Camera/GraphicsHelper.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GI/Enlighten/GIMetaImage.h"
#include "Runtime/GI/Enlighten/GIMetaPass.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/RenderTextureFormat.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/RenderTexture.h"

#include <cstring>
#include <utility>
#include <vector>

namespace
{
enum MetaMode
{
    kRenderAlbedoMode,
    kRenderEmissionMode,
};

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// x and y in [0, 1] to [-1, 1], z to -z.
constexpr float kLayoutProjection[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, -1, 0, -1, -1, -0.0f, 1};
// Bits of a material's lightmap flags. They are numbered differently from GIMetaRenderFlags, where
// realtime is 2 and baked is 4, so the two masks can't be combined directly.
constexpr uint32_t kRealtimeEmissive = 1;
constexpr uint32_t kBakedEmissive = 2;
constexpr uint32_t kEmissiveIsBlack = 4;

void SetGlobalProperties(MetaMode mode, const GIMetaRequest& request)
{
    ShaderPropertySheet& global = *GetGlobalShaderState().properties;
    const bool firstUVSet = (request.flags & kGIMetaFirstUVSet) != 0;
    global.SetVector(FastPropertyName("orvex_MetaVertexControl"),
                     {firstUVSet ? 1.0f : 0.0f, firstUVSet ? 0.0f : 1.0f, 0.0f, 0.0f});
    // Albedo mode turns the first control on whatever the flags say, while the emission control
    // follows the flags alone in both modes. Emission mode with flags 2 gives (0, 1, 0, 0).
    const bool albedo = (request.flags & kGIMetaAlbedo) != 0 || mode == kRenderAlbedoMode;
    const bool emission = (request.flags & (kGIMetaRealtimeEmissive | kGIMetaBakedEmissive)) != 0;
    global.SetVector(FastPropertyName("orvex_MetaFragmentControl"),
                     {albedo ? 1.0f : 0.0f, emission ? 1.0f : 0.0f, 0.0f, 0.0f});
    static const FastPropertyName s_OneOverBoost("orvex_OneOverOutputBoost");
    static const FastPropertyName s_MaxOutput("orvex_MaxOutputValue");
    static const FastPropertyName s_UseLinear("orvex_UseLinearSpace");
    // The boost is a divisor and must not be zero; a boost of 2 is sent as 0.5.
    global.SetFloat(s_OneOverBoost, 1.0f / request.albedoBoost);
    global.SetFloat(s_MaxOutput, 0.97f);
    global.SetFloat(s_UseLinear, GetActiveColorSpace() == kLinearColorSpace ? 1.0f : 0.0f);
}

// The black bit overrules the others. For a request with flags 2, material flags 1 pass, but 5
// (realtime and black) do not.
bool IsEmissive(const Material& material, int32_t flags)
{
    const uint32_t lightmapFlags = material.GetLightmapFlags();
    if (lightmapFlags & kEmissiveIsBlack)
        return false;
    return ((flags & kGIMetaRealtimeEmissive) && (lightmapFlags & kRealtimeEmissive)) ||
           ((flags & kGIMetaBakedEmissive) && (lightmapFlags & kBakedEmissive));
}

// The material and meta pass a sub-mesh draws with; false when neither the
// material nor the stand-in has one.
bool ChooseMetaPass(Material* material, Material*& chosen, int& pass)
{
    pass = material ? FindMetaPass(*material) : -1;
    chosen = material;
    if (pass >= 0)
        return true;
    chosen = GetDefaultMetaMaterial();
    pass = chosen ? FindMetaPass(*chosen) : -1;
    if (pass >= 0)
        return true;
    PrintConsole("GI: material does not have Meta pass, and could not find default material. Object will not "
                 "be affecting GI.\n");
    return false;
}

// The name must belong to a built-in vector, since its index goes straight into the device's
// array.
void SetBuiltinVector(GfxDevice& device, FastPropertyName name, const float value[4])
{
    std::memcpy(device.GetBuiltinParamValues().vectors[name.BuiltinIndex()], value, 4 * sizeof(float));
}

void DrawRenderer(GfxDevice& device, MetaMode mode, const GIMetaRequest& request,
                  const GIMetaRenderer& record)
{
    // An id that resolves to nothing, or to an object of another type, ends as null here and the
    // record is skipped.
    MeshRenderer* renderer = dynamic_cast<MeshRenderer*>(PPtr<Object>(record.instanceID).Dereference());
    Mesh* mesh = renderer ? renderer->GetMesh() : nullptr;
    if (!mesh || renderer->GetMaterialCount() == 0)
        return;
    static const FastPropertyName s_LightmapST("orvex_LightmapST");
    static const FastPropertyName s_DynamicLightmapST("orvex_DynamicLightmapST");
    // These vectors belong to the device and outlive this draw, so the old values are kept and
    // written back after the last sub-mesh.
    float saved[2][4];
    std::memcpy(saved[0], device.GetBuiltinParamValues().vectors[s_LightmapST.BuiltinIndex()],
                sizeof(saved[0]));
    std::memcpy(saved[1], device.GetBuiltinParamValues().vectors[s_DynamicLightmapST.BuiltinIndex()],
                sizeof(saved[1]));
    const float st[4] = {record.lightmapST.x, record.lightmapST.y, record.lightmapST.z, record.lightmapST.w};
    // Both vectors get the same placement, so the renderer lands at one spot in the layout
    // whichever UV set the request selects.
    SetBuiltinVector(device, s_LightmapST, st);
    SetBuiltinVector(device, s_DynamicLightmapST, st);
    for (int32_t index = 0; index < renderer->GetMaterialCount(); ++index)
    {
        Material* chosen = nullptr;
        int pass = -1;
        if (!ChooseMetaPass(PPtr<Material>(renderer->GetMaterial(index)).Dereference(), chosen, pass))
            continue;
        if (mode == kRenderEmissionMode && !IsEmissive(*chosen, request.flags))
            continue;
        Shader* shader = chosen->GetShader();
        const BindingSlotSet* channels =
            chosen->SetPass(pass, GetGlobalShaderState(), shader ? shader->GetActiveSubShaderIndex() : 0);
        // Without channels from SetPass there is nothing to bind the mesh to, and only this
        // sub-mesh is left out.
        if (channels)
            DrawMeshSubmesh(*channels, *mesh, renderer->GetSubsetIndex(index),
                            renderer->GetAdditionalVertexStreams());
    }
    SetBuiltinVector(device, s_LightmapST, saved[0]);
    SetBuiltinVector(device, s_DynamicLightmapST, saved[1]);
}

void DrawRenderers(GfxDevice& device, MetaMode mode, const GIMetaRequest& request)
{
    SetGlobalProperties(mode, request);
    for (const GIMetaRenderer& record : request.renderers)
        DrawRenderer(device, mode, request, record);
}

// Alpha-first texels as read back become red, green, blue, alpha.
void ReorderToRGBA(Image& image)
{
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        uint8_t* texel = image.GetRowPtr(y);
        for (int x = 0; x < image.GetWidth(); ++x, texel += 4)
        {
            // Alpha is saved first because the shift overwrites its byte: 255, 10, 20, 30 becomes
            // 10, 20, 30, 255.
            const uint8_t alpha = texel[0];
            texel[0] = texel[1];
            texel[1] = texel[2];
            texel[2] = texel[3];
            texel[3] = alpha;
        }
    }
}

bool RenderMetaPass(MetaMode mode, const GIMetaRequest& request, Image& image)
{
    image.Reinitialize(request.width, request.height, kTexFormatARGB32);
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    const int readWrite = mode == kRenderAlbedoMode ? 0 : 1;
    RenderTexture* target =
        pool ? pool->GetTempBuffer(request.width, request.height, 0, kRTFormatARGB32, 0, readWrite, 1)
             : nullptr;
    if (!target)
        return false;
    GfxDevice& device = GetGfxDevice();
    // A frame is opened only when none is running, and only a frame opened here is ended below, so
    // a caller's own frame stays open.
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame)
        device.BeginFrame();
    const bool savedSRGBWrite = device.GetSRGBWrite();
    // Follows the target's own setting, so that writes are encoded the way the target expects; the
    // caller's state is restored at the end.
    device.SetSRGBWrite(target->GetSRGBReadWrite());
    RenderTexture::SetActive(target, 0, -1, 0);
    // Clearing alpha to zero is what marks uncovered texels: dilation later treats alpha 0 as
    // empty.
    GraphicsHelper::Clear(7, ColorRGBAf(0, 0, 0, 0), 1.0f, 0, nullptr);
    bool readBack = false;
    {
        DeviceMVPMatricesState savedMatrices(device);
        device.SetInvertProjectionMatrix(false);
        device.SetProjectionMatrix(kLayoutProjection);
        device.SetViewMatrix(kIdentity);
        device.SetWorldMatrix(kIdentity);
        DrawRenderers(device, mode, request);
        // Triangles thinner than a texel still cover the texels they cross.
        const bool savedWireframe = device.GetWireframe();
        device.SetWireframe(true);
        DrawRenderers(device, mode, request);
        device.SetWireframe(savedWireframe);
        // Must come after both rounds of drawing and before the target goes back to the pool,
        // which may hand it out again.
        readBack = device.ReadbackImage(image, 0, 0, request.width, request.height, 0, 0);
    }
    pool->ReleaseTempBuffer(target);
    if (beganFrame)
        device.EndFrame();
    // Runs even when the readback failed; the returned flag is what keeps such an image from
    // reaching the output.
    ReorderToRGBA(image);
    device.SetSRGBWrite(savedSRGBWrite);
    RenderTexture::SetActive(nullptr, 0, -1, 0);
    return readBack;
}

bool RenderToOutput(MetaMode mode, const GIMetaRequest& request, uint8_t* output)
{
    // Output is written only after a successful render, so a failure leaves the caller's bytes as
    // they were. With post-processing, a 64 x 32 request with two downsamples writes 16 x 8
    // texels, or 512 bytes; without it, the full 64 x 32.
    Image image;
    if (!RenderMetaPass(mode, request, image))
        return false;
    if (request.postProcess)
        PostProcessMetaImage(image.GetImageData(), request.width, request.height, request.dilations,
                             request.downsamples, request.idMap, output);
    else
        for (int y = 0; y < request.height; ++y)
            std::memcpy(output + static_cast<size_t>(y) * request.width * 4, image.GetRowPtr(y),
                        static_cast<size_t>(request.width) * 4);
    return true;
}
} // namespace

bool RenderAlbedo(const GIMetaRequest& request, uint8_t* output)
{
    // The order matters: the device may be asked for its renderer only once it is known to exist.
    if (!IsGfxDevice() || GetGfxDevice().GetRenderer() == kGfxRendererNoneSelected)
    {
        ReportLogMessage("Error: Global Illumination requires a graphics device to render albedo.", 0, "", 0,
                         kLogModeError);
        return false;
    }
    return RenderToOutput(kRenderAlbedoMode, request, output);
}

bool RenderEmission(const GIMetaRequest& request, uint8_t* output)
{
    // With neither emissive flag in the request, IsEmissive turns down every material and the
    // output is an empty image.
    return RenderToOutput(kRenderEmissionMode, request, output);
}
