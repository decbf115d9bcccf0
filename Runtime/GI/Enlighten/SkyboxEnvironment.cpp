/*
 * Draws the sky six times into one temporary render target, once per cube face, and copies each
 * result to the caller's cube through a CPU image. CaptureSkyboxEnvironment checks the device,
 * opens a frame if none is open and obtains the target; DrawFaces then sets the camera and sun and
 * runs the draw, readback and copy for each face. Since the target and image are reused, a face
 * must be copied out before the next one is drawn. The early failures leave the cube untouched.
 */
#include "Runtime/GI/Enlighten/SkyboxEnvironment.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/GraphicsHelper.h"
#include "Runtime/Camera/SavedRenderState.h"
#include "Runtime/Camera/TemporaryRenderTexturePool.h"
#include "Runtime/GI/Enlighten/EnvironmentFaces.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderTextureFormat.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/Skybox.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/Image.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Transform/Transform.h"

namespace
{
constexpr int kDepthFormat = 1;
constexpr int kClearAll = 7;

// The camera frame of each cube face: right, up and back (the camera looks
// along -back), and the face of a six-pass skybox that lies there.
struct FaceFrame
{
    Vector3f right;
    Vector3f up;
    Vector3f back;
    int skyboxFace;
};
// In order the faces look along +X, -X, +Y, -Y, +Z and -Z. In each row right x up equals back: for
// the first, (0,0,-1) x (0,-1,0) = (-1,0,0), so the camera looks along +X. A changed row must keep
// this, or the face comes out mirrored.
const FaceFrame kFaceFrames[kEnvironmentFaceCount] = {
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}, 2}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}, 3},
    {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}, 4},   {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 5},
    {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}, 0},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, 1},
};

struct FaceTarget
{
    RenderTexture* texture = nullptr;
    // Pixel format of the CPU image that receives the readback. It is chosen together with the
    // texture so that the precision of a half-float target survives.
    int32_t imageFormat = kTexFormatARGB32;
};

// Falls back to 8 bits per channel when half-float is unsupported or the pool has no such buffer.
// A sky value of 4 at intensity 0.5 ends as 2 with half-float, but as 0.5 when it is first clipped
// to 1. The texture may still be null, which the caller checks.
FaceTarget GetFaceTarget(TemporaryRenderTexturePool& pool, int resolution)
{
    if (GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGBHalf])
    {
        if (RenderTexture* half =
                pool.GetTempBuffer(resolution, resolution, kDepthFormat, kRTFormatARGBHalf, 0, 0, 1))
            return {half, kTexFormatARGBFloat};
    }
    return {pool.GetTempBuffer(resolution, resolution, kDepthFormat, kRTFormatARGB32, 0, 0, 1),
            kTexFormatARGB32};
}

void SetBuiltinVector(GfxDevice& device, const char* name, const Vector3f& xyz, float w)
{
    // The name must be that of a built-in vector, because its index is used directly to address
    // the device's array.
    float* target = device.GetBuiltinParamValues().vectors[FastPropertyName(name).BuiltinIndex()];
    target[0] = xyz.x;
    target[1] = xyz.y;
    target[2] = xyz.z;
    target[3] = w;
}

// The sky shaders read the sun's direction; the capture wants the sky, not
// the sun's glow on it, so the light colour stays black.
void SetSunForSky(GfxDevice& device, const RenderSettings& settings)
{
    // Used when there is no sun, or the sun has no game object or transform. It equals what an
    // unrotated sun gives below.
    Vector3f direction(0, 0, -1);
    const Light* sun = settings.GetSun();
    const Transform* transform = sun != nullptr && sun->GetGameObjectPtr() != nullptr
                                     ? sun->GetGameObject().QueryComponent<Transform>()
                                     : nullptr;
    if (transform != nullptr)
        direction = transform->TransformDirection(Vector3f(0, 0, -1));
    SetBuiltinVector(device, "_WorldSpaceLightPos0", direction, 0.0f);
    SetBuiltinVector(device, "_LightColor0", Vector3f(0, 0, 0), 0.0f);
}

void DrawFaces(GfxDevice& device, const RenderSettings& settings, Material& skybox, Image& image,
               ColorRGBAf* cube)
{
    // The width serves for both dimensions, so the image must be square.
    const int resolution = image.GetWidth();
    Matrix4x4f projection;
    // A 90 degree view with aspect 1 covers exactly one cube face, so the six views meet without
    // gaps or overlap.
    projection.SetPerspective(90.0f, 1.0f, 0.1f, 10.0f);
    device.SetProjectionMatrix(projection.GetPtr());
    SetSunForSky(device, settings);
    // A material with six passes holds one side of the sky per pass, picked by skyboxFace. Any
    // other pass count is drawn as a whole sphere, of which the view shows one face.
    const bool drawsFaces = skybox.GetPassCount() == kEnvironmentFaceCount;
    const bool flip = !GetGraphicsCaps().usesOpenGLTextureCoords;
    const Matrix4x4f identity;
    for (int face = 0; face < kEnvironmentFaceCount; ++face)
    {
        const FaceFrame& frame = kFaceFrames[face];
        // World to camera: the frame's vectors are the rows. As columns the
        // faces whose frame is not symmetric (+Y and -Y) would look at each
        // other's sky.
        Matrix4x4f view;
        view.SetBasisTransposed(frame.right, frame.up, frame.back);
        device.SetViewMatrix(view.GetPtr());
        device.SetWorldMatrix(identity.GetPtr());
        GraphicsHelper::Clear(kClearAll, ColorRGBAf(0, 0, 0, 0), 1.0f, 0, nullptr);
        if (drawsFaces)
            DrawSkyboxFace(skybox, frame.skyboxFace);
        else
            DrawSkyboxSphere(skybox);
        device.ReadbackImage(image, 0, 0, resolution, resolution, 0, 0);
        // Brings the rows into the same order on devices with either texture convention, before
        // the copy reads them.
        if (flip)
            ImageReference::FlipImageY(image);
        CopyImageToEnvironmentFace(cube, settings.m_AmbientIntensity, image, face);
    }
}
} // namespace

bool CaptureSkyboxEnvironment(const RenderSettings& settings, Material& skybox, int resolution,
                              ColorRGBAf* cube)
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (!GetGraphicsCaps().hasRenderTextures || !IsGfxDevice() || pool == nullptr)
        return false;
    GfxDevice& device = GetGfxDevice();
    // Remembers who opened the frame: when the caller is already inside one, endFrame does nothing
    // and leaves it open.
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
    const FaceTarget target = GetFaceTarget(*pool, resolution);
    if (target.texture == nullptr)
    {
        endFrame();
        return false;
    }
    {
        // Lives in an inner block so that the saved state is restored before the target returns to
        // the pool; otherwise the released texture could still be the active one.
        SavedRenderState saved;
        Image image(resolution, resolution, target.imageFormat);
        RenderTexture::SetActive(target.texture, 0, -1, 0);
        device.SetUserBackfaceMode(true);
        DrawFaces(device, settings, skybox, image, cube);
        device.SetUserBackfaceMode(false);
    }
    pool->ReleaseTempBuffer(target.texture);
    endFrame();
    return true;
}
