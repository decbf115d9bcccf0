/*
 * Renders one camera from culled results, either inside the normal frame or on demand, where
 * StandaloneRender culls first and then calls Render. Scripts and hooks run at many points on the
 * way and may destroy the camera, so a CameraPassMark on the stack is asked after such calls and
 * the pass returns before it touches a member again. The render loop and the shadow map cache are
 * created on first use through hooks, kept on the camera and given back in GiveUpRendering.
 * Temporaries taken during a render are released at its end.
 */
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraPassMark.h"
#include "Runtime/Camera/CameraScriptCallbacks.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/CullingHooks.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Camera/GUILayerHooks.h"
#include "Runtime/Camera/RenderLoopHooks.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/Camera/SavedRenderState.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/Shaderform/GrabPass.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <optional>
#include <utility>

Camera::~Camera()
{
    // Nothing is left when the camera was cleaned up; one freed without its
    // clean-up still lets go here.
    GiveUpRendering();
}

// Can run twice, from the clean-up and again from the destructor: each pointer is swapped for null
// before its delete hook is called, so the second run finds nothing to free. The passes on the
// stack are told first.
void Camera::GiveUpRendering()
{
    CameraPassMark::TellCameraDestroyed(std::exchange(m_InnermostPass, nullptr));
    RenderLoop* loop = std::exchange(m_RenderLoop, nullptr);
    if (loop != nullptr && GetRenderLoopHooks().deleteRenderLoop != nullptr)
        GetRenderLoopHooks().deleteRenderLoop(loop);
    ShadowMapCache* shadowMaps = std::exchange(m_ShadowMapCache, nullptr);
    if (shadowMaps != nullptr && m_DestroyShadowMapCache != nullptr)
        m_DestroyShadowMapCache(shadowMaps);
    m_ImageFilters.GiveUp();
}

RenderLoop* Camera::GetRenderLoop()
{
    // Without a create hook this stays null, and the next call asks again; callers must cope with
    // null.
    if (m_RenderLoop == nullptr && GetRenderLoopHooks().createRenderLoop != nullptr)
        m_RenderLoop = GetRenderLoopHooks().createRenderLoop(*this);
    return m_RenderLoop;
}

ShadowMapCache* Camera::GetShadowMapCache()
{
    // The destroy hook of the creating module frees it, whatever is installed later.
    const CullingHooks& culling = GetCullingHooks();
    if (m_ShadowMapCache == nullptr && culling.createShadowMapCache != nullptr)
    {
        m_ShadowMapCache = culling.createShadowMapCache();
        // Stored together with the cache, since the hook table may hold another module's
        // functions, or none, by the time the cache is freed.
        m_DestroyShadowMapCache = culling.destroyShadowMapCache;
    }
    return m_ShadowMapCache;
}

namespace
{
Vector3f TransformPosition(const Camera& camera)
{
    const GameObject* gameObject = camera.GetGameObjectPtr();
    // A camera without a game object or transform counts as standing at the origin.
    const Transform* transform = gameObject != nullptr ? gameObject->QueryComponent<Transform>() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}
} // namespace

// Makes the current position the starting point, so that the next render does not take a jump made
// before this call for movement.
void Camera::ResetVelocity()
{
    m_LastPosition = TransformPosition(*this);
    m_Velocity = Vector3f(0.0f, 0.0f, 0.0f);
}

// Draws the results in a fixed order: pre-render callbacks, depth textures, setup, the render
// loop, post-render callbacks, render-object callbacks, flares, the final filters, the GUI layer
// and the last command buffers. `matrices` may be null, which means the camera's own. A frame
// begun here is left open for the caller to end.
void Camera::Render(CullResults& results, GlobalShaderState& passContext, const CameraMatrices* matrices,
                    uint32_t renderFlags)
{
    if (!IsValidToRender() || !results.isValid)
        return;
    // A callback of this very pass can ask for the camera again; the nested render would overwrite
    // the target and filter state in use, so it is refused with a warning.
    if (m_IsRendering)
    {
        ReportLogMessage(
            "Attempting to render from a camera that is currently rendering. Create a copy of the "
            "camera (Camera.CopyFrom) if you wish to do this.",
            0, "", 0, kLogModeWarning, GetInstanceID());
        return;
    }
    GfxDevice& device = GetGfxDevice();
    if (!device.IsInsideFrame())
        device.BeginFrame();
    // Asked when it matters: the camera's own callbacks may disable it.
    const auto enabled = [&] { return GetEnabled() || (renderFlags & kRenderEvenWhenDisabled) != 0; };
    const bool callbacks = (renderFlags & kRenderNoCallbacks) == 0;
    // Scripts called on the way may destroy the camera; the render then
    // stops at once and touches nothing of it.
    CameraPassMark rendering(&m_IsRendering, m_InnermostPass);
    const auto destroyed = [&] { return rendering.CameraDestroyed(); };
    {

        const Vector3f position = TransformPosition(*this);
        // Distance since the last render over the frame time: 0.5 units at an inverse delta of 60
        // gives 30 units per second.
        m_Velocity = (position - m_LastPosition) * GetRenderingTime().invDeltaTime;
        m_LastPosition = position;

        GetRenderManager().SetCurrentCamera(this);
        GetGlobalCallbacks().cameraRender.Invoke(this);
        if (destroyed())
            return;
        if (callbacks)
        {
            if (GameObject* gameObject = GetGameObjectPtr())
                gameObject->SendMessage(kOnPreRender);
            if (destroyed())
                return;
            InvokeCameraScriptCallback(kCameraPreRender, *this);
            if (destroyed())
                return;
        }
        // Read after the pre-render callbacks, so that what a script changes there still counts
        // for this render.
        const CameraMatrices ownMatrices = matrices != nullptr ? *matrices : GetCameraMatrices();
        RequestDepthTextures(results, passContext);
        if (destroyed())
            return;

        SetupRender(passContext, ownMatrices, renderFlags | kRenderPrepareImageFilters);

        const RenderLoopHooks& loops = GetRenderLoopHooks();
        RenderLoop* loop = GetRenderLoop();
        // Asked again, because the callbacks since the check on entry may have made the camera
        // unfit to render.
        if (IsValidToRender() && loop != nullptr && loops.render != nullptr)
            loops.render(*loop, results.renderingPath, results, GetShadowMapCache(), false);
        if (destroyed())
            return;
        if (callbacks)
        {
            if (GameObject* gameObject = GetGameObjectPtr())
                gameObject->SendMessage(kOnPostRender);
            if (destroyed())
                return;
            InvokeCameraScriptCallback(kCameraPostRender, *this);
            if (destroyed())
                return;
        }
        if (enabled() && GetCullingHooks().updateRealtimeGIForCamera != nullptr)
        {
            GetCullingHooks().updateRealtimeGIForCamera(*this);
            if (destroyed())
                return;
        }
        device.SetUserBackfaceMode(false);
        // The shader system's per-camera clean-up: grab passes of later
        // drawing (render-object callbacks, the final filters) grab anew.
        ReleaseGrabPassTextures();

        if (enabled() && results.replacementShader == nullptr && GetRenderManagerPtr() != nullptr)
            GetRenderManager().InvokeRenderObjectCallbacks();
        if (destroyed())
            return;
        // Lens flares lie over what the camera drew; a replacement render has none.
        if (enabled() && results.replacementShader == nullptr)
        {
            // Outside play mode a full second is passed as the time step instead of the frame's
            // delta.
            if (FlareManager* flares = GetFlareManagerPtr())
                flares->RenderFlares(IsWorldPlaying() ? GetRenderingTime().deltaTime : 1.0f);
        }
        // Looked up now: the callbacks may have destroyed or changed it.
        RenderTexture* target = FindTargetTexture();
        if (enabled() && loop != nullptr && loops.renderImageFilterStage != nullptr)
            loops.renderImageFilterStage(*loop, target, false);
        if (destroyed())
            return;
        // The intermediate target is done with; from here the viewport follows the camera's own
        // target again.
        m_CurrentTargetTexture = target;
    }
    // The GUI layer and the last command buffers run with the flag down, so a render of this
    // camera started from them is no longer refused. The watch for destruction goes on.
    rendering.ClearFlag();

    if (enabled())
    {
        if (callbacks)
            RenderGUILayer(*this);
        if (destroyed() || !RunCommandBuffers(kCameraEventAfterEverything, passContext))
            return;
    }
    results.ReleaseTemporaryArrays();
    // The flag lets the list survive for another render of the same camera.
    if ((renderFlags & kRenderKeepIntermediateRenderers) == 0)
        m_IntermediateRenderers.Truncate(0);
    ReleaseTemporaries(&results);
}

// Answers false when a command buffer led to the camera's destruction; the caller must then return
// without touching a member. The watch passes no flag, so it nests inside a running render without
// ending its mark.
bool Camera::RunCommandBuffers(int event, GlobalShaderState& passContext)
{
    CameraPassMark watch(nullptr, m_InnermostPass);
    m_CommandBuffers.ExecuteEvent(event, passContext);
    return !watch.CameraDestroyed();
}

void Camera::ReleaseTemporaries(const CullResults* results)
{
    // What command buffers took while this camera rendered, the shadowed
    // lights' included, lives to the end of its render and no longer.
    const CullingHooks& culling = GetCullingHooks();
    // The results may be null, or carry no lighting; then the light buffers are skipped and the
    // camera's own temporaries are still released.
    if (results != nullptr && results->lighting != nullptr &&
        culling.releaseLightCommandBufferTemporaries != nullptr)
        culling.releaseLightCommandBufferTemporaries(*results->lighting);
    m_CommandBuffers.ReleaseAllTemporaries();
    if (m_RenderLoop != nullptr && GetRenderLoopHooks().releaseTemporaries != nullptr)
        GetRenderLoopHooks().releaseTemporaries(*m_RenderLoop);
    ReleaseDepthTextures();
    ReleaseGrabPassTextures();
    // A stereo camera keeps its maps for its other eye.
    if (m_ShadowMapCache != nullptr && culling.clearShadowMapCache != nullptr && !GetStereoEnabled())
        culling.clearShadowMapCache(*m_ShadowMapCache);
}

// Culls and renders at once, also for a disabled camera, and can be called in the middle of
// another camera's render: the render state is saved around it unless kRenderStandalone says there
// is nothing to keep.
void Camera::StandaloneRender(uint32_t renderFlags, Shader* replacementShader,
                              const std::string& replacementTag)
{
    FlushRenderingUpdates();
    // Only watches for destruction: setting the rendering flag here would make the Render call
    // below refuse itself.
    CameraPassMark standalone(nullptr, m_InnermostPass);
    GetGlobalCallbacks().cameraRenderOnDemand.Invoke(this);
    if (standalone.CameraDestroyed())
        return;
    std::optional<SavedRenderState> saved;
    if ((renderFlags & kRenderStandalone) == 0)
        saved.emplace();
    GetRenderManager().SetCurrentCamera(this);
    ResetAspectIfImplicit();

    CullResults results;
    StandaloneCull(replacementShader, replacementTag, results);
    GfxDevice& device = GetGfxDevice();
    // Remembered so that a frame already open, begun by an outer render, is not ended here.
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame)
        device.BeginFrame();
    // Culling can run scripts too, so the camera is checked once more before Render is called on
    // it.
    if (device.IsValidState() && !standalone.CameraDestroyed())
    {
        // A render with a replacement shader sends no pre-render or post-render callbacks and
        // draws no GUI layer.
        const uint32_t flags =
            renderFlags | kRenderEvenWhenDisabled | (replacementShader != nullptr ? kRenderNoCallbacks : 0u);
        Render(results, GetGlobalShaderState(), nullptr, flags);
    }
    // The saved state goes back while the frame is still open. Neither this nor EndFrame touches
    // the camera, which Render may have left destroyed.
    saved.reset();
    if (beganFrame)
        device.EndFrame();
}
