/*
 * Helpers that complete the depth and normals inputs around a deferred loop.
 * ForwardObjectsNeedDepth decides whether the leftover forward objects must be in the depth
 * buffer, and RenderForwardObjectsDepth then draws them into it. CopyDeferredDepth and
 * CombineDepthNormals each take a temporary texture the size of the loop's viewport and hand it to
 * a slot of the RenderLoop, so they do not release it themselves. The functions that draw leave
 * their own render target bound, so the caller has to bind what it needs next.
 */
#include "Runtime/Camera/RenderLoops/DeferredDepthTextures.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Blit.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/DepthPass.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/RenderTextureFormat.h"
#include "Runtime/Lighting/VisibleLights.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/RuntimeShader.h"
#include "Runtime/Shaders/Shaderform/SubShader.h"
#include "Runtime/Shaders/TextureWithDefaultScaleOffset.h"
#include "Runtime/Textures/RenderTexture.h"

namespace
{
constexpr int kDeferredDepthSlot = 5;
constexpr int kDepthNormalsSlot = 4;
// Hidden, never saved and never unloaded with the scene.
constexpr uint32_t kEngineHideFlags = 61;

// An object passes with three things: a renderer that receives shadows, a shader with a runtime
// form, and a shadow caster pass in the active subshader. The empty check on subShaders comes
// first because there has to be a subshader before the active one can be asked for its pass.
bool CastsIntoDepth(const RenderObjectData& object)
{
    if (!object.visibleNode->renderer->GetReceiveShadows() || object.shader == nullptr)
        return false;
    const Shaderform::RuntimeShader* runtime = object.shader->GetRuntimeShader();
    return runtime != nullptr && !runtime->subShaders.empty() &&
           runtime->GetActiveSubShader().FindShadowCasterPass() >= 0;
}
} // namespace

bool ForwardObjectsNeedDepth(uint32_t depthTextureMode, const VisibleLightList& lights)
{
    // Bit 0 of the mode is tested alone, so a mode of 2 does not count while 3 does. The main
    // light is the front of the list, which is why hasMainLight and a non-empty list are both
    // checked before front() is read.
    return (depthTextureMode & 1) != 0 ||
           (lights.hasMainLight && !lights.lights.empty() && LightCastsShadows(lights.lights.front()));
}

void RenderForwardObjectsDepth(const dynamic_array<RenderObjectData>& leftover, RenderTexture& target,
                               RenderSurfaceBase* depth, bool allObjects, GlobalShaderState& passContext)
{
    if (leftover.empty())
        return;
    dynamic_array<RenderObjectData> casters(kMemRenderer);
    const dynamic_array<RenderObjectData>* drawn = &leftover;
    if (!allObjects)
    {
        // A quarter is only a first guess at the capacity; push_back grows the array when more
        // objects qualify.
        casters.reserve(leftover.size() / 4);
        for (const RenderObjectData& object : leftover)
            if (CastsIntoDepth(object))
                casters.push_back(object);
        // Returning here, as for an empty leftover list, keeps the current render target bound.
        if (casters.empty())
            return;
        drawn = &casters;
    }
    RenderSurfaceBase* colors[1] = {target.GetColorSurface()};
    RenderTexture* textures[1] = {&target};
    RenderTexture::SetActiveMRT(1, colors, depth, textures, 0, -1, 0);
    RenderDepthPass(drawn->data(), drawn->size(), nullptr, -1, true, passContext);
}

bool CopyDeferredDepth(RenderLoop& context, int32_t depthFormat, RenderTexture*& depthTexture)
{
    GfxDevice& device = GetGfxDevice();
    const int32_t renderer = device.GetRenderer();
    // Desktop OpenGL core takes the copy path together with ES 3.x. On false, here or below,
    // depthTexture keeps the value the caller gave it.
    if (renderer != kGfxRendererOpenGLES3x && renderer != kGfxRendererOpenGLCore)
        return false;
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    const RectInt& viewport = context.GetViewport();
    RenderTexture* copy =
        pool != nullptr ? pool->GetTempBuffer(viewport.width, viewport.height, depthFormat, kRTFormatDepth,
                                              kTempBufferRandomWrite, kTempReadWriteLinear, 1)
                        : nullptr;
    if (copy == nullptr)
        return false;
    // Registered first: the slot gives it back whether or not it is made.
    context.SetSlotTexture(kDeferredDepthSlot, copy);
    copy->SetName("Deferred Depth");
    copy->SetFilterMode(0);
    if (!copy->Create())
        return false;
    device.ResolveDepthIntoTexture(copy->GetColorSurface(), copy->GetDepthSurface());
    depthTexture = copy;
    return true;
}

RenderTexture* CombineDepthNormals(RenderLoop& context, GlobalShaderState& passContext)
{
    static int32_t s_MaterialID = 0;
    // The material is held by instance ID, not by pointer: ID 0 on the first call, or the ID of a
    // material since destroyed, dereferences to null and a new one is made.
    Material* material = PPtr<Material>(s_MaterialID).Dereference();
    if (material == nullptr)
    {
        ScriptMapper* mapper = GetScriptMapper();
        Shader* shader =
            mapper != nullptr ? mapper->FindShader("Hidden/Internal-CombineDepthNormals") : nullptr;
        // s_MaterialID stays as it was, so the next call looks for the shader again.
        if (shader == nullptr)
            return nullptr;
        material = Material::CreateMaterial(shader, kEngineHideFlags);
        s_MaterialID = material->GetInstanceID();
    }
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    const RectInt& viewport = context.GetViewport();
    RenderTexture* texture = pool != nullptr
                                 ? pool->GetTempBuffer(viewport.width, viewport.height, 0, kRTFormatARGB32, 0,
                                                       kTempReadWriteLinear, 1)
                                 : nullptr;
    if (texture == nullptr)
        return nullptr;
    context.SetSlotTexture(kDepthNormalsSlot, texture);
    texture->SetFilterMode(0);
    texture->SetName("Camera DepthNormals");
    if (!texture->Create())
        return nullptr;
    RenderTexture::SetActive(texture, 0, -1, 0);
    // Facing the camera at the far plane: what pixels without geometry hold.
    const float farAndFacing[4] = {0.5f, 0.5f, 1.0f, 1.0f};
    GetGfxDevice().Clear(1, farAndFacing, 1.0f, 0);
    Blit(nullptr, texture, *material, 0, false, -1, Vector2f(1, 1), Vector2f(0, 0));
    // The globals are written only after the blit, so a call that returned null leaves them alone;
    // both names refer to the same texture.
    ShaderPropertySheet& globals = *passContext.properties;
    SetTexturePropertyWithDefaultScaleOffset(globals, FastPropertyName("_CameraDepthNormalsTexture"),
                                             texture);
    SetTexturePropertyWithDefaultScaleOffset(globals, FastPropertyName("_LastCameraDepthNormalsTexture"),
                                             texture);
    return texture;
}
