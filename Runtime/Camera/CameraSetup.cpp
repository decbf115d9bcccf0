/*
 * Prepares the device for a camera: picks the target to draw into, sets viewport and matrices, and
 * fills the shader constants; it also clears the target and draws the sky. SetupRender comes
 * first, because it leaves its choice in m_CurrentTargetTexture, which GetRenderTargetViewport and
 * through it Clear read afterwards. Matrices derived from the view and the projection are kept per
 * thread and computed again when their source changes. The matrices come in as an argument, so a
 * caller can render with others than the camera's own, while the clip planes and the orthographic
 * size are still read from the camera.
 */
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/BillboardParameters.h"
#include "Runtime/Camera/Blit.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingHooks.h"
#include "Runtime/Camera/GraphicsHelper.h"
#include "Runtime/Camera/PassKeywords.h"
#include "Runtime/Camera/RenderQuality.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"
#include "Runtime/Shaders/ShaderTimeParameters.h"
#include "Runtime/Textures/RenderTexture.h"

#include <algorithm>
#include <cstring>

namespace
{
// A camera's projection is the same frame after frame, and a general
// inverse is dear: the last one is kept with the matrix it came from (per
// thread, so cameras set up on two threads never share it).
const Matrix4x4f& InverseOfProjection(const Matrix4x4f& projection)
{
    thread_local bool kept = false;
    thread_local Matrix4x4f keptProjection;
    thread_local Matrix4x4f keptInverse;
    // Compares bits, not values: 0 against -0 merely costs another inverse. The flag covers the
    // first call on a thread, when nothing is stored yet. The reference returned shows another
    // matrix once this thread asks for a different projection.
    if (!kept || std::memcmp(keptProjection.GetPtr(), projection.GetPtr(), sizeof(float) * 16) != 0)
    {
        InvertMatrix4x4General(projection, keptInverse);
        keptProjection = projection;
        kept = true;
    }
    return keptInverse;
}

// The shader's view matrices follow from the camera's world-to-camera
// matrix alone, which also stays the same while the camera stands still:
// kept per thread with the matrix they came from, like the inverse above.
struct ShaderViewMatrices
{
    Matrix4x4f worldToCamera; // looking down +Z
    Matrix4x4f cameraToWorld;
    // The view mirrored upside down, for planar reflections.
    Matrix4x4f reflection;
};

const ShaderViewMatrices& ShaderViewMatricesOf(const Matrix4x4f& worldToCamera)
{
    thread_local bool kept = false;
    thread_local Matrix4x4f keptSource;
    thread_local ShaderViewMatrices keptMatrices;
    if (!kept || std::memcmp(keptSource.GetPtr(), worldToCamera.GetPtr(), sizeof(float) * 16) != 0)
    {
        Matrix4x4f flipZ;
        // Camera space looks down -z, the shader's view down +Z: a point 5 units ahead has z = -5
        // before the flip and 5 after it.
        flipZ.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
        keptMatrices.worldToCamera = flipZ * worldToCamera;
        // Inverts the flipped matrix, not the camera's, so that the pair handed to shaders undo
        // each other.
        InvertMatrix4x4Affine(keptMatrices.worldToCamera, keptMatrices.cameraToWorld);
        Matrix4x4f flipY;
        flipY.SetScale(Vector3f(1.0f, -1.0f, 1.0f));
        // The flip stands on the right and so acts on the world position first: the point (1, 2,
        // 3) is seen where (1, -2, 3) would be.
        keptMatrices.reflection = keptMatrices.worldToCamera * flipY;
        keptSource = worldToCamera;
        kept = true;
    }
    return keptMatrices;
}

void SetVector(BuiltinShaderParams& params, int index, float x, float y, float z, float w)
{
    float* v = params.vectors[index];
    v[0] = x;
    v[1] = y;
    v[2] = z;
    v[3] = w;
}

void SetMatrix(BuiltinShaderParams& params, int index, const Matrix4x4f& matrix)
{
    std::copy_n(matrix.GetPtr(), 16, params.matrices[index]);
}

void ToDeviceRect(const RectInt& rect, int out[4])
{
    out[0] = rect.x;
    out[1] = rect.y;
    out[2] = rect.width;
    out[3] = rect.height;
}
} // namespace

CameraMatrices Camera::GetCameraMatrices()
{
    CameraMatrices matrices;
    matrices.worldToCamera = GetWorldToCameraMatrix();
    matrices.projection = GetProjectionMatrix();
    // Taken from the matrix rather than the transform, so the position agrees with the view in
    // use.
    matrices.position = GetCameraToWorldMatrix().GetPosition();
    return matrices;
}

Shader* Camera::GetReplacementShader() const
{
    return m_ReplacementShader != 0 ? PPtr<Shader>(m_ReplacementShader).Dereference() : nullptr;
}

void Camera::SetReplacementShader(Shader* shader, const std::string& tag)
{
    // The id is stored instead of a pointer and looked up again on each use; 0 stands for no
    // replacement.
    m_ReplacementShader = shader != nullptr ? shader->GetInstanceID() : 0;
    m_ReplacementTag = tag;
}

// The pixel rectangle applies to the back buffer and to the camera's own target. An intermediate
// texture is filled from its corner: a camera with the rectangle (100, 50, 400, 300) drawing into
// a 400 by 300 texture gets (0, 0, 400, 300).
Rectf Camera::GetRenderTargetViewport() const
{
    const int32_t target = GetTargetTexture();
    if (m_CurrentTargetTexture == nullptr ||
        (target != 0 && m_CurrentTargetTexture->GetInstanceID() == target))
        return GetPixelRect();
    return Rectf{0.0f, 0.0f, static_cast<float>(m_CurrentTargetTexture->GetDataWidth()),
                 static_cast<float>(m_CurrentTargetTexture->GetDataHeight())};
}

// Works in an order that matters: HDR is settled before the filters are prepared, the filters
// before their targets are asked for, and the target before the viewport is computed from it.
void Camera::SetupRender(GlobalShaderState& passContext, const CameraMatrices& matrices, uint32_t renderFlags)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    GfxDevice& device = GetGfxDevice();
    const int32_t path = GetRenderingPath();
    const int hdrFormat = device.GetDefaultHDRRTFormat();
    // The range is tested first because the format is used as an index into the caps table.
    const bool hdrFormatSupported = hdrFormat >= 0 && hdrFormat < kRenderTextureFormatCount &&
                                    caps.supportsRenderTextureFormat[hdrFormat];
    // HDR needs the camera's setting, a supported format and, on the deferred shading path, a
    // device that can do that path.
    m_UsesHDR = m_HDR && hdrFormatSupported &&
                (path != kRenderingPathDeferredShading || caps.supportsDeferredShading);
    // Set by every camera every frame: looked up by name once per keyword table.
    static const ShaderKeywords::CachedIndex kHDRKeyword("ORVEX_HDR_ON");
    static const ShaderKeywords::CachedIndex kGammaKeyword("ORVEX_COLORSPACE_GAMMA");
    SetPassKeyword(passContext, kHDRKeyword, m_UsesHDR);
    SetPassKeyword(passContext, kGammaKeyword, GetActiveColorSpace() != kLinearColorSpace);
    SetShaderTimeParameters(-1.0);

    // The image-effect chain: deferred paths always render through it, the
    // others when the camera has filters, unless the device multisamples the
    // camera's target itself (the filters then grab the resolved image).
    const RenderQuality quality = GetRenderQuality();
    const bool multisampled =
        quality.antiAliasing >= 2 && caps.hasMultiSample && !caps.hasMultiSampleAutoResolve;
    const bool deferred = path == kRenderingPathDeferredLighting || path == kRenderingPathDeferredShading;
    const bool hasFilters =
        !m_ImageFilters.GetOpaqueFilters().empty() || !m_ImageFilters.GetFinalFilters().empty();
    // A forward camera with one filter uses the chain at anti-aliasing 0, but not at 4 on a device
    // that multisamples without auto resolve; a deferred camera uses it in both cases.
    const bool chainActive = deferred || (!multisampled && hasFilters);
    RenderTexture* target = FindTargetTexture();
    // The chain takes its sample count from the camera's target; deferred paths and the back
    // buffer get 1.
    const int antiAliasing =
        target != nullptr && caps.hasMultiSample && !deferred ? target->GetAntiAliasing() : 1;
    if ((renderFlags & kRenderPrepareImageFilters) != 0)
        m_ImageFilters.Prepare(chainActive, m_UsesHDR, antiAliasing);

    const bool clearsColor = m_ClearFlags == kClearSkybox || m_ClearFlags == kClearSolidColor;
    // Direct means straight to the back buffer. A depth-only camera without filters or target
    // qualifies; one that clears to a solid colour does so only when multisampled, and otherwise
    // asks for a chain target below.
    const bool direct = !chainActive && target == nullptr && (multisampled || !clearsColor);
    m_RendersIntoIntermediate = chainActive;
    m_RendersDirectly = direct;
    m_CurrentTargetTexture = target;
    if (!direct)
    {
        const bool second = (renderFlags & kRenderUseSecondImageFilterTarget) != 0;
        // The filters may still answer null here, in which case the camera's own target stays
        // current.
        RenderTexture* chainTarget =
            second ? m_ImageFilters.GetTargetTexture(chainActive, 1) : m_ImageFilters.GetFirstTarget();
        if (chainTarget != nullptr)
        {
            // A camera that keeps what its target holds sees it in the intermediate target too.
            const bool keepsContents = m_ClearFlags == kClearDepthOnly || m_ClearFlags == kClearNothing;
            // Left out for the second target and when the caller forbids it; a camera that clears
            // colour has no use for the old contents.
            if (target != nullptr && keepsContents &&
                (renderFlags & (kRenderNoTargetCopy | kRenderUseSecondImageFilterTarget)) == 0)
                BlitOrGrab(target, chainTarget);
            m_CurrentTargetTexture = chainTarget;
        }
    }

    if ((renderFlags & kRenderSetTargetAndViewport) != 0)
    {
        // The texture must exist on the device before SetActiveTargets binds it.
        if (m_CurrentTargetTexture != nullptr && caps.hasRenderTextures &&
            !m_CurrentTargetTexture->IsCreated())
            m_CurrentTargetTexture->Create();
        // The answer tells whether the back buffer was bound; then the camera's pixel rectangle is
        // the viewport even if a current target texture is set.
        const bool backBuffer = SetActiveTargets();
        int viewport[4];
        ToDeviceRect(RectfToRectInt(backBuffer ? GetPixelRect() : GetRenderTargetViewport()), viewport);
        device.SetViewport(viewport);
    }
    device.SetProjectionMatrix(matrices.projection.GetPtr());
    device.SetViewMatrix(matrices.worldToCamera.GetPtr());
    SetShaderConstants(passContext, matrices);
    SetBillboardParameters(passContext.keywords, device.GetBuiltinParamValues(),
                           quality.billboardsFaceCameraPosition, matrices.worldToCamera, matrices.position);
}

void Camera::SetShaderConstants(GlobalShaderState& passContext, const CameraMatrices& matrices)
{
    GfxDevice& device = GetGfxDevice();
    BuiltinShaderParams& params = device.GetBuiltinParamValues();
    SetVector(params, kShaderVecWorldSpaceCameraPos, matrices.position.x, matrices.position.y,
              matrices.position.z, 0.0f);

    const ShaderViewMatrices& view = ShaderViewMatricesOf(matrices.worldToCamera);
    SetMatrix(params, kShaderMatWorldToCamera, view.worldToCamera);
    SetMatrix(params, kShaderMatCameraToWorld, view.cameraToWorld);
    // A pass context may come without a property sheet; the reflection matrix is then not set.
    if (passContext.properties != nullptr)
    {
        static const FastPropertyName kReflection("_Reflection");
        passContext.properties->SetMatrix(kReflection, view.reflection.GetPtr());
    }

    // The planes the projection encodes, which a script's matrix may move.
    const float nearPlane = GetProjectionNear();
    const float farPlane = GetProjectionFar();
    // A far plane of 0 yields 1, so that no infinity reaches the shaders.
    const float inverseFar = farPlane != 0.0f ? 1.0f / farPlane : 1.0f;
    SetVector(params, kShaderVecProjectionParams, device.GetInvertProjectionMatrix() ? -1.0f : 1.0f,
              nearPlane, farPlane, inverseFar);
    const Rectf pixels = GetPixelRect();
    const float width = pixels.width;
    const float height = pixels.height;
    // The last two hold one plus the size of a pixel: a width of 100 gives 1.01. An empty
    // rectangle gives 1.
    SetVector(params, kShaderVecScreenParams, width, height, 1.0f + (width != 0.0f ? 1.0f / width : 0.0f),
              1.0f + (height != 0.0f ? 1.0f / height : 0.0f));
    // Chosen so that 1 / (x * d + y) turns a depth d from 0 to 1 into a fraction of the far
    // distance. Planes 0.5 and 100 give x = -199 and y = 200: depth 0 becomes 0.005, which is near
    // over far, and depth 1 becomes 1. The other two components are the same divided by far, which
    // yields the distance itself.
    const float x = nearPlane != 0.0f ? 1.0f - farPlane / nearPlane : 0.0f;
    const float y = nearPlane != 0.0f ? farPlane / nearPlane : 0.0f;
    SetVector(params, kShaderVecZBufferParams, x, y, x * inverseFar, y * inverseFar);
    const float* p = matrices.projection.GetPtr();
    // These four are the bottom row of a matrix stored by columns. When it is (0, 0, 0, 1), w
    // stays 1 and nothing shrinks with distance. The test reads the matrix passed in, so it also
    // recognises one set by a script, whereas the extents beside it come from the camera's
    // settings.
    const bool orthographicProjection = p[3] == 0.0f && p[7] == 0.0f && p[11] == 0.0f && p[15] == 1.0f;
    SetVector(params, kShaderVecOrthoParams, m_OrthographicSize * m_Aspect, m_OrthographicSize, 0.0f,
              orthographicProjection ? 1.0f : 0.0f);
    SetMatrix(params, kShaderMatCameraProjection, matrices.projection);
    SetMatrix(params, kShaderMatCameraInvProjection, InverseOfProjection(matrices.projection));
}

// The command buffers before and after the sky run only when the camera clears to a skybox and a
// sky material is found; without a draw hook they still run.
void Camera::RenderSkybox()
{
    if (m_ClearFlags != kClearSkybox)
        return;
    const CullingHooks& hooks = GetCullingHooks();
    Material* skybox = hooks.findSkyboxMaterial != nullptr ? hooks.findSkyboxMaterial() : nullptr;
    if (skybox == nullptr)
        return;
    GlobalShaderState& passContext = GetGlobalShaderState();
    // A command buffer may destroy the camera: the sky is then not drawn for it.
    if (!RunCommandBuffers(kCameraEventBeforeSkybox, passContext))
        return;
    if (hooks.drawSkybox != nullptr)
        hooks.drawSkybox(*skybox, *this);
    // The answer is not needed, since nothing of the camera is touched afterwards.
    RunCommandBuffers(kCameraEventAfterSkybox, passContext);
}

void Camera::Clear(bool colorOnly)
{
    uint32_t mask = GetClearMask();
    // Bit 0 is colour: a mask of 7 becomes 1, while 6 becomes 0 and nothing is cleared.
    if (colorOnly)
        mask &= 1u;
    if (mask == 0)
        return;
    ColorRGBAf color = m_BackGroundColor;
    // The background colour is stored in gamma space, so a linear target needs it converted. Alpha
    // is no colour value and stays as it is.
    if (GetActiveColorSpace() == kLinearColorSpace)
    {
        color.r = GammaToLinearSpace(color.r);
        color.g = GammaToLinearSpace(color.g);
        color.b = GammaToLinearSpace(color.b);
    }
    GfxDevice& device = GetGfxDevice();
    int rect[4];
    ToDeviceRect(RectfToRectInt(GetRenderTargetViewport()), rect);
    // A clear is not bound by the viewport. Without the scissor a camera that covers half of its
    // target would wipe the other half too, so it is switched on for this one call and off again
    // after it.
    device.SetScissorRect(rect);
    GraphicsHelper::Clear(mask, color, 1.0f, 0, nullptr);
    device.DisableScissor();
}
