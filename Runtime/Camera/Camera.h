#pragma once

#include "Runtime/BaseClasses/RememberedObject.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/Camera/RenderingCommandBufferEvents.h"
#include "Runtime/Camera/RenderingMath.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Math/ColorRGBAf.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rectf.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/BitField.h"
#include "Runtime/Serialize/SerializeTraits.h"

#include <algorithm>
#include <cstdint>
#include <string>

class CameraPassMark;
class RenderLoop;
class RenderTexture;
class ShadowMapCache;
class Texture;
class Shader;
struct CameraCullingParameters;
struct RenderSurfaceBase;
struct CullResults;
struct GlobalShaderState;

// What render set-up takes from a camera: its view and projection and where
// it stands.
struct CameraMatrices
{
    Matrix4x4f worldToCamera;
    Matrix4x4f projection;
    Vector3f position;
};

// Cull flags of Camera::CustomCull.
enum CameraCullFlags : uint32_t
{
    kCullEvenWhenDisabled = 1,
    kCullUseOcclusion = 2,
    kCullLights = 4,
};

// Render flags of Camera::Render.
enum CameraRenderFlags : uint32_t
{
    kRenderEvenWhenDisabled = 1,
    kRenderSetTargetAndViewport = 2,
    kRenderPrepareImageFilters = 4,
    kRenderStandalone = 8, // the device state is not saved and restored
    kRenderUseSecondImageFilterTarget = 16,
    kRenderNoCallbacks = 32, // no "OnPreRender", "OnPostRender" or GUI layer
    kRenderKeepIntermediateRenderers = 64,
    kRenderNoTargetCopy = 128,
};

// Depth-texture mode bits.
enum DepthTextureMode : uint32_t
{
    kDepthTextureDepth = 1,
    kDepthTextureDepthNormals = 2,
};

// The target texture of a camera: a render texture's instance id, stored as
// "PPtr<RenderTexture>".
struct RenderTextureReference
{
    int32_t instanceID = 0;
};

template <>
struct SerializeTraits<RenderTextureReference>
{
    static const char* GetTypeString() { return "PPtr<RenderTexture>"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = true;
    template <class TransferFunction>
    static void Transfer(RenderTextureReference& data, TransferFunction& transfer)
    {
        transfer.TransferPPtr(data.instanceID);
    }
};

enum CameraClearFlags : uint32_t
{
    kClearSkybox = 1,
    kClearSolidColor = 2,
    kClearDepthOnly = 3,
    kClearNothing = 4,
};

enum RenderingPath : int32_t
{
    kRenderingPathUsePlayerSettings = -1,
    kRenderingPathVertexLit = 0,
    kRenderingPathForward = 1,
    kRenderingPathDeferredLighting = 2,
    kRenderingPathDeferredShading = 3,
};

// The normalized rectangle scaled to a target of the size, clipped to it.
Rectf ComputeCameraPixelRect(const Rectf& normalized, float targetWidth, float targetHeight);

// A view of the scene: where from (its transform), how it projects, which
// part of which target it covers, what it clears to and which layers it sees.
// Registered with the render manager while enabled and active.
class Camera : public Behaviour
{
    ORVEX_DECLARE_CLASS(Camera, Behaviour, ClassID::Camera, false)
    ORVEX_DECLARE_SERIALIZE(Camera)
public:
    Camera(MemLabelId label, ObjectCreationMode mode);
    ~Camera() override;

    static void InitializeClass();
    void Reset() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Gives back what the last render still holds (the command buffers'
    // temporaries included), drops the buffers and the camera's LOD data.
    void Cleanup() override;
    void AddToManager() override;
    void RemoveFromManager() override;
    uint32_t GetSupportedMessages() override;

    float GetDepth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }
    int32_t GetTargetDisplay() const { return m_TargetDisplay; }
    void SetTargetDisplay(int32_t display) { m_TargetDisplay = display; }

    // Render targets (CameraTargets.cpp).
    int32_t GetTargetTexture() const { return m_TargetTexture.instanceID; }
    // The target texture itself (loaded when it is not live; null without
    // one or when it is gone). Renders ask for it many times: the last one
    // found is kept while no object left the object table.
    RenderTexture* FindTargetTexture() const;
    // The texture's surfaces, or the back buffer's without one; then
    // SetTargetBuffers. A target moves the camera off-screen.
    void SetTargetTexture(int32_t renderTextureInstanceID);
    static constexpr int kMaxTargetBuffers = 8;
    // Explicit surfaces: `count` colour surfaces (at most 8) with the render
    // texture of each (null: none), one depth surface. Re-registers the
    // camera and keeps it the current camera when it renders into a texture
    // before and after.
    void SetTargetBuffers(int32_t renderTextureInstanceID, int count, RenderSurfaceBase* const* colors,
                          RenderSurfaceBase* depth, RenderTexture* const* textures);
    int GetTargetColorBufferCount() const { return m_TargetColorBufferCount; }
    RenderSurfaceBase* GetTargetColorBuffer(int index) const { return m_TargetColorBuffers[index]; }
    RenderSurfaceBase* GetTargetDepthBuffer() const { return m_TargetDepthBuffer; }
    // A render texture's surface is being released. The camera's own target
    // loaded from a file keeps being its target (its surfaces come back when
    // it is made again); any other use of the texture or the surface is
    // dropped with an error.
    void OnRenderTextureReleased(RenderSurfaceBase* surface, RenderTexture& texture);
    // A camera going away frees its target texture's resources, unless
    // another camera still renders into it.
    void ReleaseTargetTexture();
    int32_t GetRenderingPathSetting() const { return m_RenderingPath; }
    void SetRenderingPathSetting(int32_t path) { m_RenderingPath = path; }
    // The path used: the player's for -1; deferred paths fall back to forward
    // where they cannot work.
    int32_t GetRenderingPath() const;
    uint32_t GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(uint32_t flags) { m_ClearFlags = flags; }
    // The device clear mask of the clear flags (colour 1, depth 2, stencil 4).
    uint32_t GetClearMask() const;
    const ColorRGBAf& GetBackgroundColor() const { return m_BackGroundColor; }
    void SetBackgroundColor(const ColorRGBAf& color) { m_BackGroundColor = color; }
    uint32_t GetEventMask() const { return m_EventMask; }
    uint32_t GetCullingMask() const { return m_CullingMask.m_Bits; }
    void SetCullingMask(uint32_t mask) { m_CullingMask.m_Bits = mask; }
    // Per layer, the distance beyond which its renderers are culled (0: the
    // far plane); measured along the view, or from the position when spherical.
    const float* GetLayerCullDistances() const { return m_LayerCullDistances; }
    void SetLayerCullDistances(const float distances[32])
    {
        std::copy(distances, distances + 32, m_LayerCullDistances);
    }
    bool GetLayerCullSpherical() const { return m_LayerCullSpherical; }
    void SetLayerCullSpherical(bool spherical) { m_LayerCullSpherical = spherical; }

    float GetNear() const { return m_NearClip; }
    float GetFar() const { return m_FarClip; }
    float GetFieldOfView() const { return m_FieldOfView; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    bool GetOrthographic() const { return m_Orthographic; }
    float GetAspect() const { return m_Aspect; }
    void SetNear(float value);
    void SetFar(float value);
    void SetFieldOfView(float value);
    void SetOrthographicSize(float value);
    void SetOrthographic(bool value);
    // Fixes the aspect until ResetAspect.
    void SetAspect(float aspect);
    void ResetAspect();
    void ResetAspectIfImplicit();

    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    void SetNormalizedViewportRect(const Rectf& rect);
    // The viewport in pixels of the target: the target texture's size (or
    // the one given below for a texture that is not loaded), the first
    // explicit colour surface's, the target display's surface, else the
    // screen's (CameraTargets.cpp).
    Rectf GetPixelRect() const;
    RectInt GetScreenViewportRect() const { return RectfToRectInt(GetPixelRect()); }
    // Render textures report their size here until they do it themselves.
    void SetTargetTextureSize(int32_t width, int32_t height);
    bool IsValidToRender() const;
    // The renderers of this frame that only this camera draws.
    IntermediateRenderers& GetIntermediateRenderers() { return m_IntermediateRenderers; }
    // The image filters of the scripts on the camera's game object.
    ImageFilters& GetImageFilters() { return m_ImageFilters; }
    // The command buffers the render loops run, one list per CameraCommandEvent.
    CommandBufferEventTable& GetCommandBuffers() { return m_CommandBuffers; }

    const Matrix4x4f& GetWorldToCameraMatrix();
    const Matrix4x4f& GetProjectionMatrix();
    const Matrix4x4f& GetWorldToClipMatrix();
    // The inverse of the world-to-clip matrix and the six planes extracted
    // from it (ExtractProjectionPlanes): every cull asks for them, so they
    // are derived again only once that matrix was recomputed.
    const Matrix4x4f& GetClipToWorldMatrix();
    const Plane* GetWorldToClipPlanes();
    Matrix4x4f GetCameraToWorldMatrix();
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void ResetWorldToCameraMatrix();
    void ResetProjectionMatrix();
    // False once a projection was set, until ResetProjectionMatrix.
    bool IsProjectionMatrixImplicit() const { return (m_Flags & kProjectionImplicit) != 0; }
    CameraMatrices GetCameraMatrices();

    // Projection queries and saved matrices (CameraProjection.cpp).
    // The near and far planes the projection encodes: the fields while it is
    // derived from them or skewed, else read from the matrix.
    float GetProjectionNear();
    float GetProjectionFar();
    // The projection with another near plane. An explicit projection is
    // rebuilt as an off-centre frustum from the last non-oblique one, out to
    // the far field.
    Matrix4x4f GetProjectionWithNear(float nearPlane);
    // The last projection without a clip-plane skew (elements 2 and 6 zero).
    Matrix4x4f GetNonObliqueProjectionMatrix();
    struct MatrixState
    {
        Matrix4x4f worldToCamera;
        Matrix4x4f projection;
        Matrix4x4f nonObliqueProjection;
        uint32_t implicitBits;
    };
    MatrixState SaveMatrixState() const;
    // Puts the matrices and whether each was derived back; all recomputed
    // lazily again.
    void RestoreMatrixState(const MatrixState& state);

    // Screen and viewport conversions (CameraScreenConversions.cpp), all in
    // the camera's pixel rectangle. A screen point's z is its distance along
    // the view; a viewport point's x and y run 0..1 over the rectangle.
    Vector3f WorldToScreenPoint(const Vector3f& world, bool* projected = nullptr);
    Vector3f WorldToViewportPoint(const Vector3f& world);
    Vector3f ScreenToWorldPoint(const Vector3f& screen);
    Vector3f ViewportToWorldPoint(const Vector3f& viewport);
    Vector3f ScreenToViewportPoint(const Vector3f& screen) const;
    Vector3f ViewportToCameraPoint(const Vector3f& viewport);
    // From the near plane under the screen point, along the view.
    Ray ScreenPointToRay(const Vector2f& screen);
    // The world distance across the far plane.
    float GetFrustumWidthAtFar();

    // Renders the scene around the camera's position into the faces of a
    // cube render texture or a readable RGB24/ARGB32 cubemap whose bits are
    // set in `faceMask` (CameraCubemap.cpp). False after logging why not.
    bool RenderToCubemap(Texture* texture, uint32_t faceMask);

    // Stereo state (CameraStereo.cpp). No source of stereo output exists in
    // this player, so cameras always render one view.
    bool GetStereoEnabled() const;
    int32_t GetTargetEye() const { return m_TargetEye; }
    float GetStereoConvergence() const { return m_StereoConvergence; }
    float GetStereoSeparation() const { return m_StereoSeparation; }
    bool GetStereoMirrorMode() const { return m_StereoMirrorMode; }
    // The per-eye matrices a stereo render would use (0 first eye, 1 second).
    const Matrix4x4f& GetStereoViewMatrix(int eye) const { return m_StereoView[eye & 1]; }
    const Matrix4x4f& GetStereoProjectionMatrix(int eye) const { return m_StereoProjection[eye & 1]; }

    // Culling (CameraCull.cpp). A camera that is culling refuses a second cull.
    void Cull(CullResults& results);
    void StandaloneCull(Shader* replacementShader, const std::string& replacementTag, CullResults& results);
    // With a replacement tag of -1 for none.
    void CustomCull(Shader* replacementShader, int32_t replacementTag, uint32_t cullFlags,
                    CullResults& results);
    void CalculateCullingParameters(CameraCullingParameters& parameters);
    bool IsCurrentlyCulling() const { return m_IsCulling; }

    // Rendering (CameraRender.cpp). A camera that is rendering refuses a
    // second render. Without matrices the camera's own are used.
    void Render(CullResults& results, GlobalShaderState& passContext, const CameraMatrices* matrices,
                uint32_t renderFlags);
    // Culls and renders the camera now, also while it is disabled.
    void StandaloneRender(uint32_t renderFlags, Shader* replacementShader, const std::string& replacementTag);
    // Gives back what one render took: the temporaries of the camera's
    // command buffers and of the results' shadowed lights', the loop's, the
    // depth textures. Null results at clean-up.
    void ReleaseTemporaries(const CullResults* results);
    bool IsCurrentlyRendering() const { return m_IsRendering; }
    // The transform's motion per second between the last two renders.
    const Vector3f& GetVelocity() const { return m_Velocity; }
    // The camera's render-loop context, made on first use.
    RenderLoop* GetRenderLoop();
    // The camera's shadow-map cache, made on first use when the shadow code
    // provides one (else null).
    ShadowMapCache* GetShadowMapCache();

    // Depth textures (CameraDepthTextures.cpp). The mode holds
    // kDepthTextureDepth and kDepthTextureDepthNormals bits.
    uint32_t GetDepthTextureMode() const { return m_DepthTextureMode; }
    void SetDepthTextureMode(uint32_t mode) { m_DepthTextureMode = mode; }
    // Renders the depth textures the camera needs before its main pass.
    void RequestDepthTextures(const CullResults& results, GlobalShaderState& passContext);
    void RenderDepthTexture(const CullResults& results, GlobalShaderState& passContext);
    void RenderDepthNormalsTexture(const CullResults& results, GlobalShaderState& passContext);
    RenderTexture* GetDepthTexture() const { return m_DepthTexture; }
    RenderTexture* GetDepthNormalsTexture() const { return m_DepthNormalsTexture; }

    // Render set-up (CameraSetup.cpp), also used by the render loops.
    void SetupRender(GlobalShaderState& passContext, const CameraMatrices& matrices, uint32_t renderFlags);
    void SetShaderConstants(GlobalShaderState& passContext, const CameraMatrices& matrices);
    // Whether the first active colour surface is the back buffer.
    bool SetActiveTargets();
    void Clear(bool colorOnly);
    // A camera clearing to the sky with a skybox material in the render
    // settings runs its skybox command buffers around the sky.
    void RenderSkybox();
    bool GetUsesHDR() const { return m_UsesHDR; }
    // The texture the camera renders into during this render (none: its own
    // target or the back buffer).
    RenderTexture* GetCurrentTargetTexture() const { return m_CurrentTargetTexture; }
    void SetCurrentTargetTexture(RenderTexture* texture) { m_CurrentTargetTexture = texture; }
    // Whether this render goes through the image-filter chain's
    // intermediate target, and whether the camera draws straight into its
    // own target (set by SetupRender).
    bool RendersIntoIntermediateTarget() const { return m_RendersIntoIntermediate; }
    bool RendersDirectly() const { return m_RendersDirectly; }
    // One stage of the image filters (CameraImageFilterStage.cpp), the
    // after-opaque one or the final one, whose image ends in `target` (null:
    // the back buffer).
    void RenderImageFilters(RenderTexture* target, bool opaqueStage);
    // Where the camera draws in the current target: its pixel rectangle, or
    // the whole target when it renders into an intermediate one.
    Rectf GetRenderTargetViewport() const;
    Shader* GetReplacementShader() const;
    const std::string& GetReplacementTag() const { return m_ReplacementTag; }
    void SetReplacementShader(Shader* shader, const std::string& tag);

private:
    enum DirtyBits : uint32_t
    {
        kWorldToCameraDirty = 1,
        kProjectionDirty = 2,
        kWorldToClipDirty = 4,
        kWorldToCameraImplicit = 8,
        kProjectionImplicit = 16,
        kAspectImplicit = 32,
        kNonObliqueImplicit = 64,
    };
    Matrix4x4f CalculateProjection(float nearPlane) const;
    void SetProjectionDirty() { m_Flags |= kProjectionDirty | kWorldToClipDirty; }
    void RecomputeImplicitAspect();
    void ReRegister();
    void OnTransformChanged(MessageData&) { m_Flags |= kWorldToCameraDirty | kWorldToClipDirty; }
    // The motion since the last render starts again from the current position.
    void ResetVelocity();
    // Gives the depth textures back to the pool.
    void ReleaseDepthTextures();
    // The stored target surfaces that may still be used: a surface taken
    // from a render texture only while that texture still has it (a camera
    // in no list hears of no release), others as given; and the textures.
    void GetLiveTargetBuffers(RenderSurfaceBase* colors[], RenderSurfaceBase*& depth,
                              RenderTexture* textures[]) const;
    // FindTargetTexture without loading.
    RenderTexture* FindLiveTargetTexture() const;
    // The first of them a pixel rectangle is measured by: none for a back buffer.
    const RenderSurfaceBase* FirstTargetColorBufferToMeasure() const;
    // Runs the event's command buffers; false when they destroyed the camera.
    bool RunCommandBuffers(int event, GlobalShaderState& passContext);
    // Tells the passes and the image-filter stage in progress that the
    // camera is gone, gives up its render loop, destroys its shadow-map cache
    // and gives the filters' targets back; once is enough.
    void GiveUpRendering();

    uint32_t m_ClearFlags = kClearSkybox;
    ColorRGBAf m_BackGroundColor = ColorRGBAf(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f);
    Rectf m_NormalizedViewPortRect{0.0f, 0.0f, 1.0f, 1.0f};
    float m_NearClip = 0.3f;
    float m_FarClip = 1000.0f;
    float m_FieldOfView = 60.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 5.0f;
    float m_Depth = 0.0f;
    BitField m_CullingMask{0xFFFFFFFFu};
    int32_t m_RenderingPath = kRenderingPathUsePlayerSettings;
    RenderTextureReference m_TargetTexture;
    mutable RememberedObject<RenderTexture> m_FoundTargetTexture;
    int32_t m_TargetDisplay = 0;
    int32_t m_TargetEye = 3;
    bool m_HDR = false;
    bool m_OcclusionCulling = true;
    float m_StereoConvergence = 10.0f;
    float m_StereoSeparation = 0.022f;
    bool m_StereoMirrorMode = false;

    bool m_IsCulling = false;
    bool m_IsRendering = false;
    // The innermost cull, render or command-buffer run in progress: told
    // when the camera is destroyed under it.
    CameraPassMark* m_InnermostPass = nullptr;
    bool m_UsesHDR = false;
    bool m_RendersIntoIntermediate = false;
    bool m_RendersDirectly = false;
    Vector3f m_Velocity = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_LastPosition = Vector3f(0.0f, 0.0f, 0.0f);
    uint32_t m_DepthTextureMode = 0;
    RenderTexture* m_DepthTexture = nullptr;
    RenderTexture* m_DepthNormalsTexture = nullptr;
    RenderTexture* m_CurrentTargetTexture = nullptr;
    int32_t m_ReplacementShader = 0; // instance id
    std::string m_ReplacementTag;
    RenderLoop* m_RenderLoop = nullptr;
    ShadowMapCache* m_ShadowMapCache = nullptr;
    void (*m_DestroyShadowMapCache)(ShadowMapCache*) = nullptr;

    float m_Aspect = 1.0f;
    float m_LayerCullDistances[32] = {};
    bool m_LayerCullSpherical = false;
    uint32_t m_Flags = kWorldToCameraDirty | kProjectionDirty | kWorldToClipDirty | kWorldToCameraImplicit |
                       kProjectionImplicit | kAspectImplicit | kNonObliqueImplicit;
    uint32_t m_EventMask = 0xFFFFFFFFu;
    int32_t m_TargetTextureWidth = 0;
    int32_t m_TargetTextureHeight = 0;
    Matrix4x4f m_WorldToCamera;
    // The last inverse handed out and the world-to-camera matrix it came from.
    Matrix4x4f m_CameraToWorld;
    Matrix4x4f m_CameraToWorldSource;
    bool m_CameraToWorldKnown = false;
    Matrix4x4f m_Projection;
    Matrix4x4f m_WorldToClip;
    Matrix4x4f m_ClipToWorld;
    bool m_ClipToWorldKnown = false;
    Plane m_WorldToClipPlanes[6];
    bool m_WorldToClipPlanesKnown = false;
    Matrix4x4f m_NonObliqueProjection;
    Matrix4x4f m_StereoView[2];
    Matrix4x4f m_StereoProjection[2];
    RenderSurfaceBase* m_TargetColorBuffers[kMaxTargetBuffers] = {};
    int32_t m_TargetBufferTextures[kMaxTargetBuffers] = {}; // render textures' instance ids
    int32_t m_TargetColorBufferCount = 1;
    RenderSurfaceBase* m_TargetDepthBuffer = nullptr;
    IntermediateRenderers m_IntermediateRenderers{kMemRenderer};
    ImageFilters m_ImageFilters;
    CommandBufferEventTable m_CommandBuffers{kCameraEventCount};
};
