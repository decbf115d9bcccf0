/*
 * Renders a camera's depth and depth-normals textures and publishes them to shaders under global
 * names. RequestDepthTextures decides which are needed from the camera's mode, the rendering path
 * and screen-space shadows, then calls one render method for each. Both methods follow the same
 * steps: return the old temporary to the pool, take and clear a new one, run the before buffers,
 * draw through a hook, bind the global names, run the after buffers. The textures stay in
 * m_DepthTexture and m_DepthNormalsTexture until the next render replaces them or
 * ReleaseDepthTextures gives them back. The command buffers may destroy the camera, so members are
 * touched again only after a check.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraPassMark.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/CullingHooks.h"
#include "Runtime/Camera/DepthPassHooks.h"
#include "Runtime/Camera/PassKeywords.h"
#include "Runtime/Camera/RenderQuality.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderTextureFormat.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/SavedProperties.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Textures/RenderTexture.h"

namespace
{
constexpr int kDepthBuffer16 = 1;
constexpr int kDepthBuffer24 = 2;
constexpr int kFilterPoint = 0;

bool IsDeferred(int32_t path)
{
    return path == kRenderingPathDeferredLighting || path == kRenderingPathDeferredShading;
}

// Renderers of the OpenGL family lose the bound target while a depth texture
// renders.
bool ReactivatesTargetAfterDepthTextures(int32_t renderer)
{
    return renderer == 8 || renderer == 11 || renderer == 17;
}

// A camera-size temporary ready to render into, or null.
RenderTexture* TakeDepthTarget(const char* name, int depthFormat, int colorFormat, const float clearColor[4])
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    // A missing pool is handled like a failed allocation: the caller gets null and skips its pass.
    RenderTexture* texture =
        pool != nullptr ? pool->GetTempBuffer(-1, -1, depthFormat, colorFormat, 0, kTempReadWriteLinear, 1)
                        : nullptr;
    if (texture == nullptr)
        return nullptr;
    texture->SetName(name);
    texture->SetFilterMode(kFilterPoint);
    // The clear acts on the active target, so the texture has to be bound first. It stays bound on
    // return, and the caller draws into it without binding it again.
    RenderTexture::SetActive(texture, 0, -1, 0);
    GetGfxDevice().Clear(7, clearColor, 1.0f, 0);
    return texture;
}

void SetGlobalTexture(GlobalShaderState& passContext, const char* name, const RenderTexture& texture)
{
    // Without a property sheet there is nowhere to bind to, and the call does nothing.
    if (passContext.properties == nullptr)
        return;
    const TexturePropertySource source = MakeTexturePropertySource(texture);
    passContext.properties->SetTexture(FastPropertyName(name), &source);
}

// Screen-space shadows are gathered from the camera's depth: they need it
// when a shadowed directional light is in view and whatever draws can draw
// depth (a replacement shader needs a shadow-caster pass of its own).
bool NeedsDepthForScreenSpaceShadows(const CullResults& results, const Matrix4x4f& projection,
                                     const RenderQuality& quality)
{
    if (!quality.useScreenSpaceShadows)
        return false;
    // Only a replacement shader is tested for a shadow-caster pass; with none set, this condition
    // is passed over. The pass number written by the call is not used, only whether a pass was
    // found.
    if (const Shader* replacement = results.replacementShader)
    {
        int pass = 0;
        if (replacement->GetShadowCasterPass(replacement->GetActiveSubShaderIndex(), pass) == nullptr)
            return false;
    }
    const CullingHooks& hooks = GetCullingHooks();
    // Either term being nonzero counts as an oblique projection, which rules screen-space shadows
    // out as a reason for depth. The camera's own mode can still ask for the texture.
    const bool oblique = projection.m_Data[2] != 0.0f || projection.m_Data[6] != 0.0f;
    // The order of the tests matters: lighting and the hook are checked for null before the hook
    // is called with the dereferenced lighting.
    return !oblique && results.lighting != nullptr && hooks.hasShadowedDirectionalLight != nullptr &&
           hooks.hasShadowedDirectionalLight(*results.lighting);
}
} // namespace

// Gives both temporaries back and forgets them. The pointers are cleared even when the pool is
// gone, so later code never sees a texture this camera no longer holds.
void Camera::ReleaseDepthTextures()
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (pool != nullptr)
    {
        pool->ReleaseTempBuffer(m_DepthTexture);
        pool->ReleaseTempBuffer(m_DepthNormalsTexture);
    }
    m_DepthTexture = nullptr;
    m_DepthNormalsTexture = nullptr;
}

// Works on a local copy of the mode, so what the path or shadows add applies to this render only
// and the camera's setting is unchanged.
void Camera::RequestDepthTextures(const CullResults& results, GlobalShaderState& passContext)
{
    // Set by every camera every frame: looked up by name once per keyword table.
    static const ShaderKeywords::CachedIndex kSoftParticlesKeyword("SOFTPARTICLES_ON");
    // Switched off before any decision, so that each early return below leaves a defined state and
    // not the one a previous camera set.
    SetPassKeyword(passContext, kSoftParticlesKeyword, false);
    const RenderQuality quality = GetRenderQuality();
    // Soft particles are for perspective cameras only; an orthographic one never turns the keyword
    // on.
    const bool softParticles = !m_Orthographic && quality.softParticles;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const int32_t path = results.renderingPath;
    uint32_t mode = m_DepthTextureMode;
    if (IsDeferred(path))
    {
        // The deferred loops read depth; their G-buffer carries the normals.
        SetPassKeyword(passContext, kSoftParticlesKeyword, softParticles);
        // Depth is added even if the camera did not ask for it, and a request for depth-normals is
        // dropped. A deferred camera asking only for depth-normals therefore renders the depth
        // texture alone.
        mode |= kDepthTextureDepth;
        mode &= ~kDepthTextureDepthNormals;
    }
    else if (NeedsDepthForScreenSpaceShadows(results, GetProjectionMatrix(), quality))
    {
        mode |= kDepthTextureDepth;
    }
    // With nothing requested, or without the needed device support, the method ends before any
    // texture is taken or target changed.
    if (mode == 0 || !caps.supportsRenderTextureFormat[kRTFormatDepth] || !IsValidToRender() ||
        !caps.hasRenderTextures)
        return;
    // The depth textures' command buffers may destroy the camera.
    CameraPassMark watch(nullptr, m_InnermostPass);
    if ((mode & kDepthTextureDepth) != 0)
    {
        // Outside the deferred paths the keyword is turned on only here, when a depth texture has
        // been requested, because the particles need that depth to fade against.
        if (softParticles)
            SetPassKeyword(passContext, kSoftParticlesKeyword, true);
        RenderDepthTexture(results, passContext);
        // RenderDepthTexture returns nothing, so destruction inside it shows only through the
        // mark. Going on would call a method on a camera that is gone.
        if (watch.CameraDestroyed())
            return;
    }
    if ((mode & kDepthTextureDepthNormals) != 0)
    {
        RenderDepthNormalsTexture(results, passContext);
        if (watch.CameraDestroyed())
            return;
    }
    // Both passes bound their own textures as the target, so on these renderers the camera's
    // targets are bound again before normal drawing goes on.
    if (ReactivatesTargetAfterDepthTextures(GetGfxDevice().GetRenderer()))
        SetActiveTargets();
}

void Camera::RenderDepthTexture(const CullResults& results, GlobalShaderState& passContext)
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    // The previous texture goes back before a new one is requested, so the pool has it available
    // for that request.
    if (pool != nullptr)
        pool->ReleaseTempBuffer(m_DepthTexture);
    static constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    m_DepthTexture = TakeDepthTarget("Camera DepthTexture", kDepthBuffer24, kRTFormatDepth, kWhite);
    // On failure the member is already null and the global names keep whatever was bound before.
    if (m_DepthTexture == nullptr)
        return;
    SetupRender(passContext, GetCameraMatrices(), 0);
    // A false result ends the pass before any member is read again, which matters because the
    // buffers may have destroyed the camera.
    if (!RunCommandBuffers(kCameraEventBeforeDepthTexture, passContext))
        return;
    const DepthPassHooks& hooks = GetDepthPassHooks();
    // The hook is optional. Without it nothing is drawn, and the cleared texture is still
    // published below.
    if (hooks.renderDepthPass != nullptr)
        hooks.renderDepthPass(results.visibleNodes, results.replacementShader, results.replacementTag, false,
                              passContext);
    GetGfxDevice().SetUserBackfaceMode(false);
    // Bound before the after-event buffers run, so those buffers can already sample this camera's
    // depth.
    SetGlobalTexture(passContext, "_CameraDepthTexture", *m_DepthTexture);
    SetGlobalTexture(passContext, "_LastCameraDepthTexture", *m_DepthTexture);
    // The result can be ignored because nothing follows; RequestDepthTextures checks its own mark
    // on return.
    RunCommandBuffers(kCameraEventAfterDepthTexture, passContext);
}

void Camera::RenderDepthNormalsTexture(const CullResults& results, GlobalShaderState& passContext)
{
    const ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/Camera-DepthNormalTexture") : nullptr;
    // Checked before the old texture is released, so without a usable shader the method changes
    // nothing.
    if (shader == nullptr || !shader->IsSupported())
        return;
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (pool != nullptr)
        pool->ReleaseTempBuffer(m_DepthNormalsTexture);
    // The colour left in every texel that no renderer covers.
    static constexpr float kFacingCamera[4] = {0.5f, 0.5f, 1.0f, 1.0f};
    m_DepthNormalsTexture =
        TakeDepthTarget("Camera DepthNormalsTexture", kDepthBuffer16, kRTFormatARGB32, kFacingCamera);
    if (m_DepthNormalsTexture == nullptr)
        return;
    SetupRender(passContext, GetCameraMatrices(), 0);
    if (!RunCommandBuffers(kCameraEventBeforeDepthNormalsTexture, passContext))
        return;
    const DepthPassHooks& hooks = GetDepthPassHooks();
    // Unlike the depth pass, this one draws with its own shader and ignores the replacement shader
    // in the cull results; "RenderType" is the tag passed for choosing what to draw with.
    if (hooks.renderReplacementPass != nullptr)
        hooks.renderReplacementPass(results.visibleNodes, shader, "RenderType", passContext);
    GetGfxDevice().SetUserBackfaceMode(false);
    SetGlobalTexture(passContext, "_CameraDepthNormalsTexture", *m_DepthNormalsTexture);
    SetGlobalTexture(passContext, "_LastCameraDepthNormalsTexture", *m_DepthNormalsTexture);
    RunCommandBuffers(kCameraEventAfterDepthNormalsTexture, passContext);
}
