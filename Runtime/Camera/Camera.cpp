#include "Runtime/Camera/Camera.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Camera/DisplayQueries.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Serialize/FieldRenameTable.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// std::clamp lets NaN through (a script may set any rect); a NaN edge or
// size becomes 0 so that no NaN reaches the viewport.
float ClampEdge(float value, float low, float high)
{
    return std::isnan(value) ? 0.0f : std::clamp(value, low, high);
}
} // namespace

Rectf ComputeCameraPixelRect(const Rectf& normalized, float targetWidth, float targetHeight)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const float left = ClampEdge(normalized.x * targetWidth, 0.0f, kInfinity);
    const float bottom = ClampEdge(normalized.y * targetHeight, 0.0f, kInfinity);
    const float right = ClampEdge((normalized.x + normalized.width) * targetWidth, -kInfinity, targetWidth);
    const float top = ClampEdge((normalized.y + normalized.height) * targetHeight, -kInfinity, targetHeight);
    return Rectf{left, bottom, ClampEdge(right - left, 0.0f, kInfinity), ClampEdge(top - bottom, 0.0f, kInfinity)};
}

Camera::Camera(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

void Camera::InitializeClass()
{
    RegisterFieldRenameConversion("Camera", "is ortho graphic", "orthographic");
    RegisterMessageHandler(ClassID::Camera, kOnTransformChanged,
                           &ForwardMessage<Camera, &Camera::OnTransformChanged>, kMessageDataInt);
}

uint32_t Camera::GetSupportedMessages()
{
    return Transform::kSupportsTransformChanged;
}

void Camera::Reset()
{
    Super::Reset();
    m_ClearFlags = kClearSkybox;
    m_BackGroundColor = ColorRGBAf(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f);
    m_NormalizedViewPortRect = Rectf{0.0f, 0.0f, 1.0f, 1.0f};
    m_NearClip = 0.3f;
    m_FarClip = 1000.0f;
    m_FieldOfView = 60.0f;
    m_Orthographic = false;
    m_OrthographicSize = 5.0f;
    m_Depth = 0.0f;
    m_RenderingPath = kRenderingPathUsePlayerSettings;
    m_TargetTexture = RenderTextureReference{};
    m_TargetDisplay = 0;
    m_TargetEye = 3;
    m_HDR = false;
    m_Aspect = 1.0f;
    m_Flags |= kWorldToCameraDirty | kProjectionDirty | kWorldToClipDirty;
}

void Camera::CheckConsistency()
{
    Super::CheckConsistency();
    m_RenderingPath = std::clamp(m_RenderingPath, static_cast<int32_t>(kRenderingPathUsePlayerSettings),
                                 static_cast<int32_t>(kRenderingPathDeferredShading));
    if (!m_Orthographic && m_NearClip < 0.01f)
        m_NearClip = 0.01f;
    if (m_FarClip < m_NearClip + 0.01f)
        m_FarClip = m_NearClip + 0.01f;
}

void Camera::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if ((mode & 1) == 0)
        ReRegister();
    m_Flags |= kWorldToCameraDirty | kProjectionDirty | kWorldToClipDirty;
    ResetAspectIfImplicit();
}

void Camera::Cleanup()
{
    // Given back before the buffers go: one another owner keeps would not.
    ReleaseTemporaries(nullptr);
    // The destructor may run later on the batch-delete worker while the main
    // thread renders: the passes and filter stage in progress, the render
    // loop and the pooled textures are the main thread's, so they go here.
    GiveUpRendering();
    m_CommandBuffers.RemoveAll();
    ReleaseTargetTexture();
    if (LODGroupManager* lod = GetLODGroupManagerPtr())
        lod->RemoveCamera(GetInstanceID());
    Super::Cleanup();
}

void Camera::ReRegister()
{
    // A changed depth or target moves the camera to its new place.
    if (!IsAddedToManager() || GetRenderManagerPtr() == nullptr)
        return;
    GetRenderManager().RemoveCamera(*this);
    GetRenderManager().AddCamera(*this);
}

void Camera::AddToManager()
{
    if (GetRenderManagerPtr() != nullptr)
        GetRenderManager().AddCamera(*this);
    ResetAspectIfImplicit();
    ResetVelocity();
    // A camera meant for a display that is not connected turns itself off.
    if (m_TargetDisplay >= GetConnectedDisplayCount())
        SetEnabled(false);
}

void Camera::RemoveFromManager()
{
    if (GetRenderManagerPtr() != nullptr)
        GetRenderManager().RemoveCamera(*this);
}

void Camera::SetTargetTextureSize(int32_t width, int32_t height)
{
    m_TargetTextureWidth = width;
    m_TargetTextureHeight = height;
    ResetAspectIfImplicit();
}

int32_t Camera::GetRenderingPath() const
{
    int32_t path = m_RenderingPath;
    if (path == kRenderingPathUsePlayerSettings)
        path = GetRenderManagerPtr() != nullptr ? GetRenderManagerPtr()->GetPlayerRenderingPath()
                                                : static_cast<int32_t>(kRenderingPathForward);
    if (path != kRenderingPathDeferredLighting && path != kRenderingPathDeferredShading)
        return path;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool supported =
        path == kRenderingPathDeferredLighting ? caps.supportsDeferredLighting : caps.supportsDeferredShading;
    const Matrix4x4f& projection = const_cast<Camera*>(this)->GetProjectionMatrix();
    const bool oblique = projection.m_Data[2] != 0.0f || projection.m_Data[6] != 0.0f;
    if (!supported || m_Orthographic || !caps.hasRenderTextures || oblique)
        return kRenderingPathForward;
    return path;
}

uint32_t Camera::GetClearMask() const
{
    switch (m_ClearFlags)
    {
    case kClearSkybox:
    case kClearSolidColor:
        return 7;
    case kClearDepthOnly:
        return 6;
    case kClearNothing:
        return 0;
    default:
        return 7;
    }
}

void Camera::SetNear(float value)
{
    m_NearClip = value;
    SetProjectionDirty();
}

void Camera::SetFar(float value)
{
    m_FarClip = value;
    SetProjectionDirty();
}

void Camera::SetFieldOfView(float value)
{
    m_FieldOfView = value;
    SetProjectionDirty();
}

void Camera::SetOrthographicSize(float value)
{
    m_OrthographicSize = value;
    SetProjectionDirty();
}

void Camera::SetOrthographic(bool value)
{
    m_Orthographic = value;
    SetProjectionDirty();
}

void Camera::SetAspect(float aspect)
{
    m_Aspect = aspect;
    m_Flags &= ~kAspectImplicit;
    SetProjectionDirty();
}

void Camera::ResetAspect()
{
    const Rectf rect = GetPixelRect();
    m_Aspect = rect.height != 0.0f ? rect.width / rect.height : 1.0f;
    m_Flags |= kAspectImplicit;
    SetProjectionDirty();
}

void Camera::ResetAspectIfImplicit()
{
    if ((m_Flags & kAspectImplicit) != 0)
        ResetAspect();
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    ResetAspectIfImplicit();
}

bool Camera::IsValidToRender() const
{
    // Written as comparisons that NaN fails, so a rect with a NaN is refused.
    const Rectf& rect = m_NormalizedViewPortRect;
    if (!(rect.width > 1e-5f) || !(rect.height > 1e-5f))
        return false;
    if (!(rect.x < 1.0f) || !(rect.x + rect.width > 0.0f) || !(rect.y < 1.0f) || !(rect.y + rect.height > 0.0f))
        return false;
    if (!(m_NearClip < m_FarClip))
        return false;
    if (!m_Orthographic && m_NearClip <= 0.0f)
        return false;
    return m_Orthographic ? std::fabs(m_OrthographicSize) >= 1e-6f : std::fabs(m_FieldOfView) >= 1e-6f;
}

const Matrix4x4f& Camera::GetWorldToCameraMatrix()
{
    if ((m_Flags & kWorldToCameraDirty) != 0 && (m_Flags & kWorldToCameraImplicit) != 0)
    {
        Matrix4x4f flip;
        flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
        Matrix4x4f worldToLocal;
        worldToLocal.SetIdentity();
        if (GameObject* gameObject = GetGameObjectPtr())
            if (Transform* transform = gameObject->QueryComponent<Transform>())
                InvertMatrix4x4Affine(transform->GetLocalToWorldMatrixNoScale(), worldToLocal);
        m_WorldToCamera = flip * worldToLocal;
        m_Flags &= ~kWorldToCameraDirty;
    }
    return m_WorldToCamera;
}

const Matrix4x4f& Camera::GetProjectionMatrix()
{
    if ((m_Flags & kProjectionDirty) != 0 && (m_Flags & kProjectionImplicit) != 0)
    {
        m_Projection = CalculateProjection(m_NearClip);
        m_Flags &= ~kProjectionDirty;
    }
    return m_Projection;
}

const Matrix4x4f& Camera::GetWorldToClipMatrix()
{
    if ((m_Flags & (kWorldToClipDirty | kWorldToCameraDirty | kProjectionDirty)) != 0)
    {
        m_WorldToClip = GetProjectionMatrix() * GetWorldToCameraMatrix();
        m_Flags &= ~kWorldToClipDirty;
        m_ClipToWorldKnown = false;
        m_WorldToClipPlanesKnown = false;
    }
    return m_WorldToClip;
}

const Matrix4x4f& Camera::GetClipToWorldMatrix()
{
    const Matrix4x4f& worldToClip = GetWorldToClipMatrix();
    if (!m_ClipToWorldKnown)
    {
        InvertMatrix4x4General(worldToClip, m_ClipToWorld);
        m_ClipToWorldKnown = true;
    }
    return m_ClipToWorld;
}

const Plane* Camera::GetWorldToClipPlanes()
{
    const Matrix4x4f& worldToClip = GetWorldToClipMatrix();
    if (!m_WorldToClipPlanesKnown)
    {
        ExtractProjectionPlanes(worldToClip, m_WorldToClipPlanes);
        m_WorldToClipPlanesKnown = true;
    }
    return m_WorldToClipPlanes;
}

Matrix4x4f Camera::GetCameraToWorldMatrix()
{
    // Asked several times a frame (culling, lights, shadows, shader values)
    // of a matrix that seldom changes: inverted again only when it did.
    const Matrix4x4f& worldToCamera = GetWorldToCameraMatrix();
    if (!m_CameraToWorldKnown ||
        std::memcmp(m_CameraToWorldSource.GetPtr(), worldToCamera.GetPtr(), sizeof(float) * 16) != 0)
    {
        InvertMatrix4x4General(worldToCamera, m_CameraToWorld);
        m_CameraToWorldSource = worldToCamera;
        m_CameraToWorldKnown = true;
    }
    return m_CameraToWorld;
}

void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix)
{
    m_WorldToCamera = matrix;
    m_Flags &= ~(kWorldToCameraImplicit | kWorldToCameraDirty);
    m_Flags |= kWorldToClipDirty;
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
    m_Flags &= ~(kProjectionImplicit | kProjectionDirty);
    m_Flags |= kWorldToClipDirty;
    if (matrix.m_Data[2] == 0.0f && matrix.m_Data[6] == 0.0f)
    {
        m_NonObliqueProjection = matrix;
        m_Flags &= ~kNonObliqueImplicit;
    }
}

void Camera::ResetWorldToCameraMatrix()
{
    m_Flags |= kWorldToCameraImplicit | kWorldToCameraDirty | kWorldToClipDirty;
}

void Camera::ResetProjectionMatrix()
{
    m_Flags |= kProjectionImplicit | kNonObliqueImplicit | kProjectionDirty | kWorldToClipDirty;
}

template <class TransferFunction>
void Camera::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_ClearFlags, "m_ClearFlags", kMetaSimpleEditor);
    transfer.Transfer(m_BackGroundColor, "m_BackGroundColor", kMetaSimpleEditor);
    transfer.Transfer(m_NormalizedViewPortRect, "m_NormalizedViewPortRect");
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view", kMetaSimpleEditor);
    transfer.Transfer(m_Orthographic, "orthographic");
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    transfer.Transfer(m_Depth, "m_Depth");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
    transfer.Transfer(m_TargetDisplay, "m_TargetDisplay");
    transfer.Transfer(m_TargetEye, "m_TargetEye");
    transfer.Transfer(m_HDR, "m_HDR");
    transfer.Transfer(m_OcclusionCulling, "m_OcclusionCulling");
    transfer.Align();
    transfer.Transfer(m_StereoConvergence, "m_StereoConvergence");
    transfer.Transfer(m_StereoSeparation, "m_StereoSeparation");
    transfer.Transfer(m_StereoMirrorMode, "m_StereoMirrorMode");
}

ORVEX_IMPLEMENT_SERIALIZE(Camera)
