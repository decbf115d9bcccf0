/*
 * Renders the scene around a camera into the chosen faces of a cube, by turning the camera to one
 * face after another and drawing each into the same flat temporary. DescribeCubeTarget checks the
 * texture and settles size, format and sampling. RenderToCubemap then borrows the camera's own
 * target, projection and view fields, so they are saved before the first face and put back after
 * the last. A finished face is blitted into a cube render texture, or read back into a cubemap
 * that is uploaded once at the end.
 */
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Blit.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/SavedRenderState.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Transform/Transform.h"

namespace
{
constexpr int kCubeDimension = 4;
constexpr int kTextureFormatRGB24 = 3;
constexpr int kTextureFormatARGB32 = 5;
constexpr int kDepthFormat24 = 2;

void LogCameraError(const char* message, int32_t instanceID)
{
    ReportLogMessage(message, 0, "", __LINE__, kLogModeError, instanceID);
}

// The view of each face: rows right, up and forward, the forward row being the
// camera's z axis (it looks down -z).
Matrix4x4f FaceRotation(int face)
{
    static const Vector3f kRows[6][3] = {
        {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},   {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
    };
    Matrix4x4f rotation;
    rotation.SetBasisTransposed(kRows[face][0], kRows[face][1], kRows[face][2]);
    return rotation;
}

// What the cube faces need of the texture they render into.
struct CubeTarget
{
    // After DescribeCubeTarget succeeds exactly one of these two pointers is set, and it selects
    // blit or readback for each face.
    RenderTexture* renderTexture = nullptr;
    Cubemap* cubemap = nullptr;
    int size = 0;
    int colorFormat = 0;
    int antiAliasing = 1;
};

// A null texture fails both type tests and ends at the last error.
bool DescribeCubeTarget(Texture* texture, int32_t cameraID, CubeTarget& target)
{
    if (texture != nullptr && texture->IsDerivedFrom(ClassID::RenderTexture))
    {
        RenderTexture* renderTexture = static_cast<RenderTexture*>(texture);
        if (renderTexture->GetDimension() != kCubeDimension)
        {
            LogCameraError("Render texture must be a cubemap", cameraID);
            return false;
        }
        target.renderTexture = renderTexture;
        target.size = renderTexture->GetDataWidth();
        target.colorFormat = renderTexture->GetColorFormat();
        target.antiAliasing = renderTexture->GetAntiAliasing();
        return true;
    }
    if (texture != nullptr && texture->IsDerivedFrom(ClassID::Cubemap))
    {
        Cubemap* cubemap = static_cast<Cubemap*>(texture);
        if (!cubemap->IsReadable())
        {
            LogCameraError("Unable to render to cubemap, make sure it's marked as'Readable'", 0);
            return false;
        }
        const int32_t format = cubemap->GetTextureFormat();
        if (format != kTextureFormatRGB24 && format != kTextureFormatARGB32)
        {
            LogCameraError("Unsupported cubemap format - needs to be ARGB32 or RGB24", cameraID);
            return false;
        }
        target.cubemap = cubemap;
        target.size = cubemap->GetDataWidth();
        // The faces are drawn in the device's default format, not the cubemap's, and antiAliasing
        // stays 1.
        target.colorFormat = GetGfxDevice().GetDefaultRTFormat();
        return true;
    }
    LogCameraError("A valid Cubemap texture or render texture must be provided", cameraID);
    return false;
}
} // namespace

bool Camera::RenderToCubemap(Texture* texture, uint32_t faceMask)
{
    CubeTarget target;
    if (!DescribeCubeTarget(texture, GetInstanceID(), target))
        return false;
    const GraphicsCaps& caps = GetGraphicsCaps();
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (!caps.hasRenderTextures || !caps.hasRenderToCubemap || !IsGfxDevice() || pool == nullptr)
        return false;
    GfxDevice& device = GetGfxDevice();
    // Only a call that opened the frame closes it, so a call made inside a running frame leaves
    // that frame open. Each return below has to run endFrame first.
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame)
        device.BeginFrame();
    const auto endFrame = [&]
    {
        if (beganFrame)
            device.EndFrame();
    };
    if (!device.IsValidState())
    {
        endFrame();
        return false;
    }

    FlushRenderingUpdates();
    RenderTexture* faceTarget =
        pool->GetTempBuffer(target.size, target.size, kDepthFormat24, target.colorFormat, 0,
                            kTempReadWriteDefault, target.antiAliasing);
    if (faceTarget == nullptr)
    {
        LogCameraError("Error while rendering to cubemap - failed to get temporary render texture",
                       GetInstanceID());
        endFrame();
        return false;
    }
    // The scripts a face runs may destroy the camera or the cube: both are
    // looked up again by id after each face.
    const PPtr<Camera> self(this);
    const PPtr<Texture> cube(texture);
    const PPtr<RenderTexture> temporary(faceTarget);
    bool cameraLives = true;
    {
        // Lives until the end of this block, so its destructor runs before the temporary goes back
        // to the pool and the frame ends.
        SavedRenderState savedDevice;
        GetRenderManager().SetCurrentCamera(this);
        const RenderTextureReference savedTarget = m_TargetTexture;
        const int32_t savedTargetWidth = m_TargetTextureWidth;
        const int32_t savedTargetHeight = m_TargetTextureHeight;
        const float savedFieldOfView = m_FieldOfView;
        const int32_t savedPath = m_RenderingPath;
        const float savedAspect = m_Aspect;
        const bool savedAspectImplicit = (m_Flags & kAspectImplicit) != 0;
        // A view or projection a script set stays theirs after the faces.
        const MatrixState savedMatrices = SaveMatrixState();
        const bool savedBackface = device.GetUserBackfaceMode();

        const Transform* transform =
            GetGameObjectPtr() != nullptr ? GetGameObject().QueryComponent<Transform>() : nullptr;
        // Read once, so all faces share one viewpoint even if a script moves the camera between
        // them.
        const Vector3f position =
            transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
        // Only the id and size are swapped; going through SetTargetTexture would replace the
        // stored surfaces and register the camera again.
        m_TargetTexture.instanceID = faceTarget->GetInstanceID();
        m_TargetTextureWidth = target.size;
        m_TargetTextureHeight = target.size;
        m_FieldOfView = 90.0f;
        m_Aspect = 1.0f;
        // With the bit clear the aspect counts as fixed, as after SetAspect.
        m_Flags &= ~kAspectImplicit;
        SetProjectionDirty();
        // Tests the resolved path, so a deferred path that comes from the player's settings (-1 in
        // the field) is replaced too; vertex lit and forward stay.
        if (GetRenderingPath() > kRenderingPathForward)
            m_RenderingPath = kRenderingPathForward;

        // The translation applies first, then the face's rotation. With the camera at (1, 2, 3),
        // the world point (1, 2, 8) moves to (0, 0, 5), and face 4 turns it into (0, 0, -5),
        // straight ahead of the camera.
        Matrix4x4f toOrigin;
        toOrigin.SetTranslate(-position);
        for (int face = 0; face < 6; ++face)
        {
            // A mask of 5 has bits 0 and 2 set and renders faces 0 and 2; bits above 5 are
            // ignored.
            if ((faceMask & (1u << face)) == 0)
                continue;
            RenderTexture::SetActive(faceTarget, 0, -1, 0);
            // The face views are mirrored; a render ends with the mode off.
            device.SetUserBackfaceMode(true);
            SetWorldToCameraMatrix(FaceRotation(face) * toOrigin);
            CullResults results;
            StandaloneCull(nullptr, std::string(), results);
            // Null matrices make the render use the camera's own, including the view set just
            // above. The flags let a disabled camera render and leave its callbacks on.
            Render(results, GetGlobalShaderState(), nullptr,
                   kRenderEvenWhenDisabled | kRenderSetTargetAndViewport);
            // Compares pointers without touching a member, since this may already be destroyed.
            cameraLives = self.Dereference() == this;
            if (!cameraLives || cube.Dereference() != texture || temporary.Dereference() != faceTarget)
                break;
            if (target.cubemap != nullptr)
            {
                // The render may have left another target active, and the readback takes its
                // pixels from the active one.
                RenderTexture::SetActive(faceTarget, 0, -1, 0);
                ImageReference image;
                if (target.cubemap->GetWritableImageReference(image, face, 0))
                    device.ReadbackImage(image, 0, 0, target.size, target.size, 0, 0);
            }
            else if (Material* copy = GetBlitCopyMaterial())
            {
                Blit(faceTarget, target.renderTexture, *copy, 0, true, face, Vector2f(1.0f, 1.0f),
                     Vector2f(0.0f, 0.0f));
            }
        }

        // Device state, not camera state, so it is put back even when the camera is gone.
        device.SetUserBackfaceMode(savedBackface);
        if (cameraLives)
        {
            // Members may be written only while the camera lives. This also runs after an early
            // break, so a lost cube does not leave the camera with the face settings.
            m_TargetTexture = savedTarget;
            m_TargetTextureWidth = savedTargetWidth;
            m_TargetTextureHeight = savedTargetHeight;
            m_FieldOfView = savedFieldOfView;
            m_RenderingPath = savedPath;
            m_Aspect = savedAspect;
            if (savedAspectImplicit)
                m_Flags |= kAspectImplicit;
            RestoreMatrixState(savedMatrices);
        }
    }
    if (temporary.Dereference() == faceTarget)
        pool->ReleaseTempBuffer(faceTarget);
    // One upload covers all faces read back, including those finished before an early break.
    if (target.cubemap != nullptr && cube.Dereference() == texture)
    {
        target.cubemap->SetStoredColorSpaceNoApply(1);
        target.cubemap->UploadTexture(true);
    }
    endFrame();
    return cameraLives;
}
