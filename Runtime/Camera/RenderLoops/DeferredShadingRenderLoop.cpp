/*
 * Renders a camera's opaque objects by deferred shading. Surfaces are drawn into four G-buffer
 * targets, reflections and lights are then accumulated in the fourth, and objects the surface pass
 * could not draw are handed back to the caller. An HDR camera uses its own target as the fourth,
 * so it is lit in place; otherwise a final pass carries the light buffer over to the camera's
 * target. Depth has to be complete before it is copied and published for the lights. Command
 * buffers run between the stages, and the loop stops early once the camera is gone.
 */
#include "Runtime/Camera/RenderLoops/DeferredShadingRenderLoop.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Blit.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/DeferredDepthTextures.h"
#include "Runtime/Camera/RenderLoops/DeferredLightShadows.h"
#include "Runtime/Camera/RenderLoops/DeferredLights.h"
#include "Runtime/Camera/RenderLoops/DeferredReflections.h"
#include "Runtime/Camera/RenderLoops/DeferredSetup.h"
#include "Runtime/Camera/RenderLoops/DeferredSurfacePass.h"
#include "Runtime/Camera/RenderLoops/PerDrawValueCaches.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoopCamera.h"
#include "Runtime/Camera/RenderLoops/RenderObjectOrdering.h"
#include "Runtime/Camera/RenderLoops/RenderObjectSort.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/GraphicsSettings.h"
#include "Runtime/Lighting/CullResultsLighting.h"
#include "Runtime/Lighting/ShadowQuality.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/TextureWithDefaultScaleOffset.h"
#include "Runtime/Textures/Builtin/BuiltinTextures.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/FormatString.h"

namespace
{
constexpr int kGBufferCount = 4;
// Four targets take slots 10 to 13; the reflections buffer uses 14, so a fifth target here would
// collide with it.
constexpr int kFirstGBufferSlot = 10;
constexpr int kDeferredPassCount = 2;
constexpr int kFinalPass = 1;
constexpr uint32_t kClearColor = 1;
constexpr uint32_t kClearAll = 7;
// A value of the camera's clear flags, while the two above are masks for device.Clear: the
// numberings are separate.
constexpr uint32_t kDoNotClear = 4;

class GBuffer
{
public:
    // A null fourth entry stands for the back buffer, as for an HDR camera without a target
    // texture. The first three are not null once Allocate has succeeded.
    RenderTexture* targets[kGBufferCount] = {};

    // RT3 of an HDR camera is the camera's own target, lit in place.
    bool Allocate(RenderLoop& context, RenderTexture* cameraTarget, bool hdr)
    {
        TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
        const GraphicsCaps& caps = GetGraphicsCaps();
        const int packed =
            caps.supportsRenderTextureFormat[kRTFormatA2R10G10B10] ? kRTFormatA2R10G10B10 : kRTFormatARGB32;
        const int formats[kGBufferCount] = {kRTFormatARGB32, kRTFormatARGB32, packed, packed};
        const int modes[kGBufferCount] = {kTempReadWriteDefault, kTempReadWriteDefault, kTempReadWriteLinear,
                                          kTempReadWriteLinear};
        const RectInt& viewport = context.GetViewport();
        for (int index = 0; index < kGBufferCount; ++index)
        {
            if (index == 3 && hdr)
            {
                targets[index] = cameraTarget;
                continue;
            }
            RenderTexture* texture = pool != nullptr ? pool->GetTempBuffer(viewport.width, viewport.height, 0,
                                                                           formats[index], 0, modes[index], 1)
                                                     : nullptr;
            if (texture != nullptr)
            {
                // Registered first: the slot gives it back to the pool
                // whether or not it could be made.
                context.SetSlotTexture(kFirstGBufferSlot + index, texture);
                texture->SetName("Deferred GBuffer");
                texture->SetFilterMode(0);
            }
            if (texture == nullptr || !texture->Create())
            {
                const std::string message =
                    FormatString("Failed to create a G-buffer target with format %d", formats[index]);
                ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError);
                // Targets already taken stay in their slots and the caller gives up the whole
                // loop, so a partly filled set is never bound.
                return false;
            }
            targets[index] = texture;
        }
        return true;
    }

    // Binds the first count targets, at most four; a count of 3 keeps the fourth out of a clear.
    void Bind(RenderSurfaceBase* depth, int count, int flags) const
    {
        RenderSurfaceBase* colors[kGBufferCount];
        for (int index = 0; index < count; ++index)
            colors[index] = targets[index] != nullptr ? targets[index]->GetColorSurface()
                                                      : GetGfxDevice().GetBackBufferColorSurface();
        RenderTexture::SetActiveMRT(count, colors, depth, targets, 0, -1, flags);
    }
};

void DrawFinalPass(RenderLoop& context, RenderTexture* cameraTarget, RenderTexture* lightBuffer,
                   Material& material, GlobalShaderState& passContext)
{
    GfxDevice& device = GetGfxDevice();
    RenderLoopCamera& camera = context.GetCamera();
    device.SetUserBackfaceMode(false);
    RenderTexture::SetActive(cameraTarget, 0, -1, 0);
    // Wireframe would draw just the edges of the full-screen blit; it is off for this pass and put
    // back at the end, also when the camera is gone.
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    ShaderPropertySheet& globals = *passContext.properties;
    globals.SetFloat(FastPropertyName("_StencilNonBackground"), 128.0f);
    // The non-HDR path has cleared only the G-buffer's colours so far, so the camera's own colour
    // is cleared here, before the blit.
    camera.ClearColor();
    SetTexturePropertyWithDefaultScaleOffset(globals, FastPropertyName("_LightBuffer"),
                                             lightBuffer != nullptr ? static_cast<const Texture*>(lightBuffer)
                                                                    : GetBuiltinWhiteTexture());
    camera.ExecuteCommandBuffers(kLoopEventBeforeFinalPass, passContext);
    if (!context.IsCameraGone())
        Blit(nullptr, cameraTarget, material, kFinalPass, false, -1, Vector2f(1, 1), Vector2f(0, 0));
    if (!context.IsCameraGone())
        camera.ExecuteCommandBuffers(kLoopEventAfterFinalPass, passContext);
    device.SetWireframe(wireframe);
}
} // namespace

void RenderDeferredShading(RenderLoop& context, dynamic_array<RenderObjectData>& opaque,
                           DeferredLoopOutput& output, GlobalShaderState& passContext)
{
    output = DeferredLoopOutput();
    GraphicsSettings* settings = GetGraphicsSettings();
    if (settings == nullptr || !HasDeferredPixels(context))
        return;
    // Static, so the material is kept from one frame to the next; the reflections shader has a
    // cache of its own because a cache holds one material id.
    static DeferredMaterialCache s_Material;
    Material* material = s_Material.Prepare(settings->m_Deferred.m_Shader, kDeferredPassCount);
    if (material == nullptr)
        return;

    GfxDevice& device = GetGfxDevice();
    RenderLoopCamera& camera = context.GetCamera();
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The job reorders opaque while the setup below runs, so nothing before CompleteJobFence may
    // read or change the array, and no return may be placed between the two.
    JobFence sortFence =
        StartRenderObjectSort(opaque.data(), opaque.size(),
                              RenderObjectLess<CompareRenderObjectsDeferred>{!caps.defaultDistanceSortOff});
    const Vector4f fade = SetupDeferredFrameValues(context);
    // Keeps the fade's x and y but puts 1 in z and w for the surfaces; the lights are given the
    // camera's real scale and bias further down.
    SetLightmapFade(Vector4f(fade.x, fade.y, 1.0f, 1.0f));

    RenderTexture* cameraTarget = RenderTexture::EnsureCreated(camera.GetCurrentTargetTexture());
    RenderSurfaceBase* cameraDepth =
        cameraTarget != nullptr ? cameraTarget->GetDepthSurface() : device.GetBackBufferDepthSurface();
    const CullResults* results = context.GetCullResults();
    const VisibleLightList& lights = results != nullptr && results->lighting != nullptr
                                         ? results->lighting->lights.visibleLights
                                         : NoVisibleLights();
    const DeferredLayerMap layers = DeferredLayerMap::Build(lights);
    const bool hdr = camera.UsesHDR();
    static DeferredMaterialCache s_Reflections;
    Material* reflections = settings->m_DeferredReflections.m_Mode != 0
                                ? s_Reflections.Prepare(settings->m_DeferredReflections.m_Shader, 1)
                                : nullptr;
    CompleteJobFence(sortFence);

    GBuffer gbuffer;
    device.SetUserBackfaceMode(false);
    if (!gbuffer.Allocate(context, cameraTarget, hdr))
        return;
    const uint32_t clearFlags = camera.GetClearFlags();
    // An HDR camera's fourth target is its own colour, which must get the camera's clear and not
    // the black below. It is therefore cleared alone, the other three are bound and blackened, and
    // then all four are bound for drawing.
    if (hdr)
    {
        RenderTexture::SetActive(cameraTarget, 0, -1, 1);
        camera.ClearColor();
    }
    // A clearing HDR camera gives 4 + 8 + 1 = 13, a clearing non-HDR one 12, and a non-HDR one
    // that does not clear 4.
    int bindFlags = 4 | (clearFlags != kDoNotClear ? 8 : 0) | (hdr ? 1 : 0);
    gbuffer.Bind(cameraDepth, hdr ? 3 : kGBufferCount, bindFlags);
    const float black[4] = {0, 0, 0, 0};
    // A camera that does not clear keeps the depth and stencil it was given, so just the G-buffer
    // colours are blackened.
    device.Clear(clearFlags == kDoNotClear ? kClearColor : kClearAll, black, 1.0f, 0);
    if (hdr)
        gbuffer.Bind(cameraDepth, kGBufferCount, 1);
    device.SetViewMatrix(context.GetWorldToCamera().GetPtr());

    camera.ExecuteCommandBuffers(kLoopEventBeforeGBuffer, passContext);
    if (context.IsCameraGone())
        return;
    // The array itself is already sorted, so the order is simply 0, 1, 2 and so on.
    dynamic_array<uint32_t> order(kMemRenderer);
    order.resize_with_value(opaque.size());
    for (uint32_t index = 0; index < order.size(); ++index)
        order[index] = index;
    DeferredSurfacePassSettings surface;
    surface.renderPath = 4;
    surface.lightMode = 10;
    surface.shadowDistance = GetShadowQuality().shadowDistance;
    // Follows the reflections material, so the surface pass and the reflections pass below agree
    // on which of them supplies reflections.
    surface.blackReflections = reflections != nullptr;
    DeferredSurfacePassResult surfaces;
    RenderDeferredSurfaces(context, opaque, order, layers, surface, output.leftover, surfaces, passContext);
    camera.ExecuteCommandBuffers(kLoopEventAfterGBuffer, passContext);
    if (context.IsCameraGone())
        return;
    output.depthTexture = gbuffer.targets[0];

    const bool depthTextures = caps.supportsRenderTextureFormat[kRTFormatDepth];
    if (depthTextures && ForwardObjectsNeedDepth(camera.GetDepthTextureMode(), lights))
    {
        // Leftover objects are drawn forward later, so the surface pass has not given their depth;
        // it goes in before the copy so that the copy includes it.
        RenderForwardObjectsDepth(output.leftover, *gbuffer.targets[0], cameraDepth,
                                  (camera.GetDepthTextureMode() & 1) != 0, passContext);
        if (hdr)
            RenderTexture::SetActive(cameraTarget, 0, -1, 0);
    }
    RenderTexture* depthCopy = nullptr;
    output.depthTextureMade =
        CopyDeferredDepth(context, cameraTarget != nullptr ? cameraTarget->GetDepthFormat() : 2, depthCopy);
    ShaderPropertySheet& globals = *passContext.properties;
    if (depthTextures)
    {
        // Lights bind cameraDepth while their shaders may sample the depth, so the copy is
        // preferred. Without one the camera's target is named, and with neither, as can happen on
        // the back buffer, the globals are left alone.
        RenderTexture* depthSource = depthCopy != nullptr ? depthCopy : cameraTarget;
        if (depthSource != nullptr)
        {
            SetTexturePropertyWithDefaultScaleOffset(globals, FastPropertyName("_CameraDepthTexture"),
                                                     depthSource);
            SetTexturePropertyWithDefaultScaleOffset(globals, FastPropertyName("_LastCameraDepthTexture"),
                                                     depthSource);
        }
    }
    if (depthCopy != nullptr)
        output.depthTexture = depthCopy;
    static const char* const kGBufferNames[kGBufferCount] = {
        "_CameraGBufferTexture0", "_CameraGBufferTexture1", "_CameraGBufferTexture2",
        "_CameraGBufferTexture3"};
    for (int index = 0; index < kGBufferCount; ++index)
        SetTexturePropertyWithDefaultScaleOffset(globals, FastPropertyName(kGBufferNames[index]),
                                                 gbuffer.targets[index]);
    SetTexturePropertyWithDefaultScaleOffset(globals, FastPropertyName("_CameraNormalsTexture"),
                                             gbuffer.targets[2]);
    SetTexturePropertyWithDefaultScaleOffset(globals, FastPropertyName("_LastCameraNormalsTexture"),
                                             gbuffer.targets[2]);

    if (reflections != nullptr)
    {
        RenderTexture* buffer =
            RenderDeferredReflections(context, *reflections, hdr, cameraDepth, passContext);
        // Checked first because a buffer can come back even though the camera is gone.
        if (context.IsCameraGone())
            return;
        // A buffer that could not be made has nothing to add.
        if (buffer != nullptr)
            BlendDeferredReflections(context, *reflections, *buffer, gbuffer.targets[3], cameraDepth, hdr,
                                     passContext);
    }

    // Needs the receiver bounds gathered by the surface pass, so it comes after that pass;
    // lighting keeps a pointer to it, which is good until this function returns.
    DeferredLightShadows shadows(context, lights, surfaces.receiverBounds);
    DeferredLightSettings lighting;
    lighting.shadows = &shadows;
    lighting.material = material;
    lighting.pass = 0;
    lighting.hdr = hdr;
    lighting.lightmapFade = fade;
    RenderTexture* lightBuffer = gbuffer.targets[3];
    // Answers true on each call: the target exists already, as a G-buffer texture, the camera's
    // own or the back buffer.
    lighting.bindTarget = [lightBuffer, cameraDepth]()
    {
        RenderSurfaceBase* colors[1] = {lightBuffer != nullptr ? lightBuffer->GetColorSurface()
                                                               : GetGfxDevice().GetBackBufferColorSurface()};
        RenderTexture* textures[1] = {lightBuffer};
        RenderTexture::SetActiveMRT(1, colors, cameraDepth, textures, 0, -1, 0);
        return true;
    };
    RenderDeferredLights(context, lights, layers, lighting, passContext);
    if (context.IsCameraGone())
        return;
    // The lights were given the fade with its real z and w, so the values used for the surfaces
    // are set again for what follows.
    SetLightmapFade(Vector4f(fade.x, fade.y, 1.0f, 1.0f));

    // An HDR camera is already lit in place, so there is nothing to blit; the two final-pass
    // events still run, in the same order as in DrawFinalPass.
    if (hdr)
    {
        camera.ExecuteCommandBuffers(kLoopEventBeforeFinalPass, passContext);
        if (!context.IsCameraGone())
            camera.ExecuteCommandBuffers(kLoopEventAfterFinalPass, passContext);
    }
    else
    {
        DrawFinalPass(context, cameraTarget, lightBuffer, *material, passContext);
    }
    if (context.IsCameraGone())
        return;
    if ((camera.GetDepthTextureMode() & 2) != 0)
        output.depthNormalsTexture = CombineDepthNormals(context, passContext);

    // The leftover objects are drawn next by the forward loop, which has to find the camera's
    // target, view matrix and normal winding rather than the state of the last light or blit.
    RenderTexture::SetActive(cameraTarget, 0, -1, 0);
    device.SetViewMatrix(context.GetWorldToCamera().GetPtr());
    device.SetUserBackfaceMode(false);
    SetMirroredWinding(device, false);
}
