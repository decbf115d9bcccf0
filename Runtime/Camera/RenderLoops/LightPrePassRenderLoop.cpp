/*
 * Draws the opaque queue twice with lighting in between. The first pass writes normals and depth,
 * the lights are then accumulated in a light buffer, and the final pass draws the same surfaces
 * into the camera's target with that buffer bound as "_LightBuffer". The sorted queue, its index
 * order and the layer map are shared by the passes, and the receiver bounds found in the first one
 * feed the light shadows. Objects left over by the first pass and the depth texture leave through
 * the output. Camera command buffers run around both passes, and the work stops wherever the
 * camera turns out to be gone.
 */
#include "Runtime/Camera/RenderLoops/LightPrePassRenderLoop.h"

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/DeferredDepthTextures.h"
#include "Runtime/Camera/RenderLoops/DeferredLightShadows.h"
#include "Runtime/Camera/RenderLoops/DeferredLights.h"
#include "Runtime/Camera/RenderLoops/DeferredSetup.h"
#include "Runtime/Camera/RenderLoops/DeferredSurfacePass.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Camera/RenderLoops/PerDrawValueCaches.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoopCamera.h"
#include "Runtime/Camera/RenderLoops/RenderObjectOrdering.h"
#include "Runtime/Camera/RenderLoops/RenderObjectSort.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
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

namespace
{
constexpr int kBasePassDepthSlot = 6;
constexpr int kBaseDepthFormat = 2;
constexpr int kNormalsSpecSlot = 7;
constexpr int kLightBufferSlot = 8;
constexpr int kPrePassPassCount = 2;
constexpr int kFakeLightBufferSize = 16;
constexpr uint32_t kClearColor = 1;
constexpr uint32_t kClearAll = 7;
// Compared with the camera's clear flags, not passed to Clear as a mask: as a mask, 4 would be one
// of the bits of kClearAll.
constexpr uint32_t kDoNotClear = 4;
constexpr int32_t kPrePassPath = 3;
constexpr int32_t kPrePassBaseMode = 6;
constexpr int32_t kPrePassFinalMode = 7;

// Answers null when there is no pool or the pool has nothing to give. The texture is not created
// yet: callers put it in a context slot, then call Create() and check its result before drawing
// into it.
RenderTexture* TakeTarget(int width, int height, int depthFormat, int colorFormat, const char* name)
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    RenderTexture* texture = pool != nullptr ? pool->GetTempBuffer(width, height, depthFormat, colorFormat, 0,
                                                                   kTempReadWriteLinear, 1)
                                             : nullptr;
    if (texture == nullptr)
        return nullptr;
    texture->SetName(name);
    texture->SetFilterMode(0);
    return texture;
}

// Pairs the texture's colour with a depth surface that may belong to another texture. That is how
// the normals and light targets, taken without depth of their own, share the camera's depth. The
// texture must not be null.
void Bind(RenderTexture* texture, RenderSurfaceBase* depth, int flags)
{
    RenderSurfaceBase* colors[1] = {texture->GetColorSurface()};
    RenderTexture::SetActiveMRT(1, colors, depth, &texture, 0, -1, flags);
}

// The light buffer is multiplied into without HDR (1: no light) and added
// to with HDR (0: no light).
void ClearToNoLight(bool hdr)
{
    const float value = hdr ? 0.0f : 1.0f;
    const float color[4] = {value, value, value, value};
    // Colour only: the light buffer is bound with the camera's depth, which the final pass still
    // needs.
    GetGfxDevice().Clear(kClearColor, color, 1.0f, 0);
}
} // namespace

// Sorts the queue in place and needs passContext.properties to be set. An early return leaves in
// the output whatever was filled in so far.
void RenderLightPrePass(RenderLoop& context, dynamic_array<RenderObjectData>& opaque,
                        DeferredLoopOutput& output, GlobalShaderState& passContext)
{
    output = DeferredLoopOutput();
    if (!HasDeferredPixels(context))
        return;
    GfxDevice& device = GetGfxDevice();
    RenderLoopCamera& camera = context.GetCamera();
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The sort runs as a job on the queue's own memory, so nothing may read or change the queue
    // until the fence is completed below. No return lies between the two points; one added there
    // would have to complete the fence first.
    JobFence sortFence =
        StartRenderObjectSort(opaque.data(), opaque.size(),
                              RenderObjectLess<CompareRenderObjectsPrePass>{!caps.defaultDistanceSortOff});
    const Vector4f fade = SetupDeferredFrameValues(context);
    SetLightmapFade(fade);

    RenderTexture* cameraTarget = RenderTexture::EnsureCreated(camera.GetCurrentTargetTexture());
    RenderSurfaceBase* cameraDepth =
        cameraTarget != nullptr ? cameraTarget->GetDepthSurface() : device.GetBackBufferDepthSurface();
    const CullResults* results = context.GetCullResults();
    // Without cull results or lighting data an empty list stands in, so the code below needs no
    // null checks and the surfaces are still drawn.
    const VisibleLightList& lights = results != nullptr && results->lighting != nullptr
                                         ? results->lighting->lights.visibleLights
                                         : NoVisibleLights();
    const DeferredLayerMap layers = DeferredLayerMap::Build(lights);
    const bool hdr = camera.UsesHDR();
    CompleteJobFence(sortFence);

    const RectInt& viewport = context.GetViewport();
    RenderTexture* normalsSpec =
        TakeTarget(viewport.width, viewport.height, 0, kRTFormatARGB32, "Deferred NormalsSpec");
    // Put in the slot before Create(), so the context holds the texture even when creation fails.
    if (normalsSpec != nullptr)
        context.SetSlotTexture(kNormalsSpecSlot, normalsSpec);
    if (normalsSpec == nullptr || !normalsSpec->Create())
    {
        ReportLogMessage("Failed to create the light pre-pass normals target", 0, "", 0, kLogModeError);
        return;
    }
    const uint32_t clearFlags = camera.GetClearFlags();
    device.SetUserBackfaceMode(false);
    // The depth bound here is the camera's own. A camera that does not clear keeps its existing
    // depth and only the normals are wiped; with other clear flags the depth is cleared here too,
    // before the first surface is drawn.
    Bind(normalsSpec, cameraDepth, clearFlags == kDoNotClear ? 4 : 12);
    const float black[4] = {0, 0, 0, 0};
    device.Clear(clearFlags == kDoNotClear ? kClearColor : kClearAll, black, 1.0f, 0);
    device.SetViewMatrix(context.GetWorldToCamera().GetPtr());

    dynamic_array<uint32_t> order(kMemRenderer);
    // The queue itself is already sorted, so the order starts as the identity: three objects give
    // 0, 1, 2.
    order.resize_with_value(opaque.size());
    for (uint32_t index = 0; index < order.size(); ++index)
        order[index] = index;
    camera.ExecuteCommandBuffers(kLoopEventBeforeGBuffer, passContext);
    // Checked before the camera reference is used again, because it was taken before the command
    // buffers ran.
    if (context.IsCameraGone())
        return;
    DeferredSurfacePassSettings base;
    base.renderPath = kPrePassPath;
    base.lightMode = kPrePassBaseMode;
    base.shadowDistance = GetShadowQuality().shadowDistance;
    DeferredSurfacePassResult surfaces;
    RenderDeferredSurfaces(context, opaque, order, layers, base, output.leftover, surfaces, passContext);
    camera.ExecuteCommandBuffers(kLoopEventAfterGBuffer, passContext);
    if (context.IsCameraGone())
        return;
    output.depthTexture = normalsSpec;

    // OpenGL ES 2 cannot copy a depth buffer: the surfaces' depth is drawn
    // again into a depth texture of its own, which the depth of the forward
    // objects then joins.
    RenderSurfaceBase* depthSurface = cameraDepth;
    if (device.GetRenderer() == kGfxRendererOpenGLES20)
    {
        // If this texture cannot be had, the normals texture stays the output's depth texture and
        // the camera's depth surface stays in use.
        RenderTexture* baseDepth = TakeTarget(viewport.width, viewport.height, kBaseDepthFormat,
                                              kRTFormatDepth, "Deferred BasePassDepth");
        if (baseDepth != nullptr)
        {
            context.SetSlotTexture(kBasePassDepthSlot, baseDepth);
            if (baseDepth->Create())
            {
                RenderTexture::SetActive(baseDepth, 0, -1, 0);
                device.Clear(kClearAll, black, 1.0f, 0);
                device.SetViewMatrix(context.GetWorldToCamera().GetPtr());
                DeferredSurfacePassSettings depth = base;
                depth.redraw = true;
                // Throwaway results: the redraw must not disturb the leftover objects and receiver
                // bounds gathered by the first pass.
                dynamic_array<RenderObjectData> none(kMemRenderer);
                DeferredSurfacePassResult unused;
                RenderDeferredSurfaces(context, opaque, order, layers, depth, none, unused, passContext);
                output.depthTexture = baseDepth;
                output.depthTextureMade = true;
                depthSurface = baseDepth->GetDepthSurface();
            }
        }
    }

    const bool depthTextures = caps.supportsRenderTextureFormat[kRTFormatDepth];
    if (depthTextures && ForwardObjectsNeedDepth(camera.GetDepthTextureMode(), lights))
        RenderForwardObjectsDepth(output.leftover, *normalsSpec, depthSurface,
                                  (camera.GetDepthTextureMode() & 1) != 0, passContext);
    RenderTexture* depthCopy = nullptr;
    // Comes after the forward objects' depth has been drawn, so a copy of the camera's depth
    // includes them. A successful copy replaces the depth texture chosen so far.
    if (CopyDeferredDepth(context, cameraTarget != nullptr ? cameraTarget->GetDepthFormat() : 2, depthCopy))
    {
        output.depthTexture = depthCopy;
        output.depthTextureMade = true;
    }

    // Lighting.
    ShaderPropertySheet& globals = *passContext.properties;
    // Kept between calls. With no settings or no usable material the whole lighting block is
    // skipped, and the final pass gets the neutral texture.
    static DeferredMaterialCache s_Material;
    GraphicsSettings* settings = GetGraphicsSettings();
    Material* material = settings != nullptr
                             ? s_Material.Prepare(settings->m_LegacyDeferred.m_Shader, kPrePassPassCount)
                             : nullptr;
    RenderTexture* lightBuffer = nullptr;
    if (material != nullptr)
    {
        // Null when drawing to the back buffer without a depth texture made above; the depth
        // properties then keep their earlier values.
        RenderTexture* depthSource = output.depthTextureMade ? output.depthTexture : cameraTarget;
        if (depthTextures && depthSource != nullptr)
        {
            SetTexturePropertyWithDefaultScaleOffset(globals, FastPropertyName("_CameraDepthTexture"),
                                                     depthSource);
            SetTexturePropertyWithDefaultScaleOffset(globals, FastPropertyName("_LastCameraDepthTexture"),
                                                     depthSource);
        }
        SetTexturePropertyWithDefaultScaleOffset(globals, FastPropertyName("_CameraNormalsTexture"),
                                                 normalsSpec);
        SetTexturePropertyWithDefaultScaleOffset(globals, FastPropertyName("_LastCameraNormalsTexture"),
                                                 normalsSpec);

        // Lives on the stack and is passed on by pointer, so it has to outlast
        // RenderDeferredLights.
        DeferredLightShadows shadows(context, lights, surfaces.receiverBounds);
        DeferredLightSettings lighting;
        lighting.shadows = &shadows;
        lighting.material = material;
        // Pass 1 adds light for HDR and pass 0 multiplies it otherwise, matching the value the
        // buffer is cleared to.
        lighting.pass = hdr ? 1 : 0;
        lighting.setBlendFactors = false;
        lighting.hdr = hdr;
        lighting.lightmapFade = fade;
        lighting.bindTarget = [&]()
        {
            if (lightBuffer != nullptr)
            {
                Bind(lightBuffer, cameraDepth, 0);
                return true;
            }
            lightBuffer = TakeTarget(viewport.width, viewport.height, 0,
                                     hdr ? kRTFormatDefaultHDR : kRTFormatARGB32, "Light Buffer");
            if (lightBuffer == nullptr)
                return false;
            context.SetSlotTexture(kLightBufferSlot, lightBuffer);
            if (!lightBuffer->Create())
            {
                // Given back now: the stand-in below takes its slot.
                context.SetSlotTexture(kLightBufferSlot, nullptr);
                GetTemporaryRenderTexturePool()->ReleaseTempBuffer(lightBuffer);
                lightBuffer = nullptr;
                return false;
            }
            Bind(lightBuffer, cameraDepth, 4);
            ClearToNoLight(hdr);
            return true;
        };
        RenderDeferredLights(context, lights, layers, lighting, passContext);
        if (context.IsCameraGone())
            return;
        SetLightmapFade(Vector4f(fade.x, fade.y, 1.0f, 1.0f));
        if (lightBuffer == nullptr)
        {
            lightBuffer = TakeTarget(kFakeLightBufferSize, kFakeLightBufferSize, 0, kRTFormatARGB32,
                                     "Fake Light Buffer");
            if (lightBuffer != nullptr)
            {
                context.SetSlotTexture(kLightBufferSlot, lightBuffer);
                if (lightBuffer->Create())
                {
                    RenderTexture::SetActive(lightBuffer, 0, -1, 0);
                    ClearToNoLight(hdr);
                }
                else
                {
                    // The slot still holds the texture; only its use as a light source ends here.
                    lightBuffer = nullptr;
                }
            }
        }
    }

    // Final pass.
    device.SetUserBackfaceMode(false);
    // The target's depth surface was bound during the first pass and already holds the surfaces'
    // depth. Clearing depth here would lose it.
    RenderTexture::SetActive(cameraTarget, 0, -1, 0);
    camera.ClearColor();
    // Black with HDR and white without, the same "no light" values as ClearToNoLight. Used when
    // there was no material or neither light buffer could be created.
    const Texture* neutral =
        hdr ? static_cast<const Texture*>(GetBuiltinBlackTexture()) : GetBuiltinWhiteTexture();
    SetTexturePropertyWithDefaultScaleOffset(globals, FastPropertyName("_LightBuffer"),
                                             lightBuffer != nullptr ? lightBuffer : neutral);
    camera.ExecuteCommandBuffers(kLoopEventBeforeFinalPass, passContext);
    if (context.IsCameraGone())
        return;
    DeferredSurfacePassSettings final;
    final.renderPath = kPrePassPath;
    final.lightMode = kPrePassFinalMode;
    final.redraw = true;
    dynamic_array<RenderObjectData> none(kMemRenderer);
    DeferredSurfacePassResult unused;
    RenderDeferredSurfaces(context, opaque, order, layers, final, none, unused, passContext);
    camera.ExecuteCommandBuffers(kLoopEventAfterFinalPass, passContext);
    if (context.IsCameraGone())
        return;
    if (lightBuffer != nullptr)
    {
        // The light buffer's contents are not needed past the final pass.
        device.SetSurfaceFlags(lightBuffer->GetColorSurface(), 0, static_cast<uint32_t>(-4));
        device.SetSurfaceFlags(lightBuffer->GetDepthSurface(), 0, static_cast<uint32_t>(-4));
    }
    // Bit 1 asks for combined depth and normals: a mode of 3 passes both this test and the bit 0
    // test above, a mode of 1 only the earlier one. The camera's target is made active again
    // afterwards, so the function ends with it bound.
    if ((camera.GetDepthTextureMode() & 2) != 0)
    {
        output.depthNormalsTexture = CombineDepthNormals(context, passContext);
        RenderTexture::SetActive(cameraTarget, 0, -1, 0);
    }
    device.SetViewMatrix(context.GetWorldToCamera().GetPtr());
    device.SetUserBackfaceMode(false);
    SetMirroredWinding(device, false);
}
