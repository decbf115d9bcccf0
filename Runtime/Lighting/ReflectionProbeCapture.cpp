/*
 * Renders reflection probes into their capture textures and convolves or blends the resulting
 * cubemaps. CaptureProbe chooses a cube or planar path by probe type, and both paths share one
 * camera, so each sets the pose, projection and culling it relies on. ConvolveProbeCapture reads
 * the slot's capture texture and therefore belongs after the capture. A depth counter, raised only
 * around cube renders, lets callers detect one in progress.
 */
#include "Runtime/Lighting/ReflectionProbeCapture.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Lighting/CubemapBlend.h"
#include "Runtime/Lighting/CubemapConvolution.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/Lighting/ShadowQuality.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t kRenderFlagsOnDemand = 2;
constexpr float kMinimumPlanarExtent = 0.01f;

// A count instead of a flag, so when a nested cube capture takes it 1, 2, 1 the outer one still
// reads as active.
int g_CaptureDepth = 0;

// Counted for the whole cube render, exceptions included.
class CaptureDepthScope
{
public:
    CaptureDepthScope() { ++g_CaptureDepth; }
    ~CaptureDepthScope() { --g_CaptureDepth; }
    CaptureDepthScope(const CaptureDepthScope&) = delete;
    CaptureDepthScope& operator=(const CaptureDepthScope&) = delete;
};

// The background as an 8-bit colour, opaque: what the cube stores anyway.
ColorRGBAf OpaqueByteColor(const ColorRGBAf& color)
{
    // Clamps, then snaps to the nearest of 256 levels: 0.5 gives 127.5, rounds to 128 and returns
    // about 0.502.
    const auto channel = [](float value)
    { return std::round(std::clamp(value, 0.0f, 1.0f) * 255.0f) / 255.0f; };
    return ColorRGBAf(channel(color.r), channel(color.g), channel(color.b), 1.0f);
}

void ApplyProbeView(Camera& camera, const ReflectionProbe& probe)
{
    camera.SetNear(probe.nearClip);
    camera.SetFar(probe.farClip);
    camera.SetClearFlags(probe.clearFlags);
    camera.SetBackgroundColor(OpaqueByteColor(probe.backgroundColor));
    camera.SetCullingMask(probe.cullingMask);
}

Vector3f ProbePosition(const ReflectionProbe& probe)
{
    const Transform* transform = probe.transform.Dereference();
    return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
}

void CaptureCube(ReflectionProbe* probe, RenderTexture* target, uint32_t faceMask)
{
    Camera* probeCamera = GetReflectionProbesCamera();
    if (probeCamera == nullptr)
        return;
    // The second argument is true only if all faces are about to be redrawn; with a partial mask,
    // faces from other calls must survive.
    if (target != nullptr)
        RenderTexture::DiscardContents(target, faceMask == kAllCubeFaces, true);
    Camera& camera = *probeCamera;
    Transform& transform = camera.GetGameObject().GetTransform();
    // Cube faces line up with the world axes, so the probe's own rotation plays no part.
    transform.SetRotation(Quaternionf::identity);
    camera.SetOrthographic(false);
    CaptureDepthScope depth;
    if (probe != nullptr)
    {
        transform.SetPosition(ProbePosition(*probe));
        // Must live until RenderToCubemap has returned, as the override lasts only for this scope.
        ScopedShadowDistance shadowDistance(probe->shadowDistance);
        ApplyProbeView(camera, *probe);
        camera.SetAspect(1.0f);
        camera.RenderToCubemap(target, faceMask);
        return;
    }
    // The default reflection: the sky alone, seen from the origin.
    transform.SetPosition(Vector3f(0, 0, 0));
    camera.SetClearFlags(1);
    camera.SetAspect(1.0f);
    camera.SetCullingMask(0);
    camera.RenderToCubemap(target, faceMask);
}

void CapturePlanar(ReflectionProbe& probe, RenderTexture* target)
{
    Camera* probeCamera = GetReflectionProbesCamera();
    if (probeCamera == nullptr)
        return;
    Camera& camera = *probeCamera;
    const Transform* probeTransform = probe.transform.Dereference();
    const Matrix4x4f local =
        probeTransform != nullptr ? probeTransform->GetLocalToWorldMatrixNoScale() : Matrix4x4f();
    const Vector3f scale = probeTransform != nullptr ? probeTransform->GetLossyScale() : Vector3f(1, 1, 1);
    const Vector3f forward = local.GetAxisZ();
    const Vector3f up = local.GetAxisY();

    Transform& transform = camera.GetGameObject().GetTransform();
    Quaternionf rotation;
    if (!LookRotationToQuaternion(-forward, -up, rotation))
        rotation = Quaternionf::identity;
    // The camera stands nearClip ahead of the probe and looks back at it, which puts its near
    // plane exactly on the probe's position. With nearClip 0.3 it stands 0.3 units out.
    transform.SetPositionAndRotation(local.GetPosition() + forward * probe.nearClip, rotation);

    ScopedShadowDistance shadowDistance(probe.shadowDistance);
    ApplyProbeView(camera, probe);
    camera.SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 1.0f, 1.0f});
    camera.SetOrthographic(true);
    // The probe's scale sets the captured area: scale (4, 2) gives size 2 and aspect 2. The 0.01
    // floor keeps a flat or negative scale from reaching the division.
    const float size = std::max(scale.y, kMinimumPlanarExtent);
    camera.SetOrthographicSize(size);
    camera.SetAspect(std::max(scale.x, kMinimumPlanarExtent) / size);
    // Id 0 stands for having no target texture.
    camera.SetTargetTexture(target != nullptr ? target->GetInstanceID() : 0);
    camera.StandaloneRender(kRenderFlagsOnDemand, nullptr, std::string());
}
} // namespace

int GetProbeCaptureDepth()
{
    return g_CaptureDepth;
}

// The camera has no occlusion data to use here: the flag has nothing to switch.
void CaptureProbe(ReflectionProbe* probe, ProbeCaptureSlot& slot, uint32_t faceMask, bool)
{
    RenderTexture* target = slot.capture.Dereference();
    // A null probe means the default reflection and takes the cube path, so the null test has to
    // precede the read of type. Types other than cube and planar render nothing.
    if (probe == nullptr || probe->type == kReflectionProbeCube)
        CaptureCube(probe, target, faceMask);
    else if (probe->type == kReflectionProbePlanar)
        CapturePlanar(*probe, target);
}

void ConvolveProbeCapture(ReflectionProbe&, ProbeCaptureSlot& slot, int32_t firstMip, int32_t lastMip)
{
    RenderTexture* capture = slot.capture.Dereference();
    RenderTexture* convolution = slot.convolution.Dereference();
    // Does nothing unless both textures exist and the capture has mips.
    if (capture != nullptr && convolution != nullptr && capture->HasMipMap())
        ConvolveCubemap(*capture, *convolution, firstMip, lastMip);
}

void BlendProbeCubemaps(RenderTexture* source, RenderTexture* destination, float factor)
{
    CubemapBlend(source, source, factor, destination);
}
