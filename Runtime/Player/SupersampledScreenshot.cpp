/*
 * Builds an image superSize times larger in each direction by drawing the scene superSize squared
 * times, moving the projection by a fraction of a pixel each time and interleaving the captures.
 * Cameras, texture mip biases, anisotropy limits and the sRGB write state are remembered first,
 * changed for the drawings and put back afterwards, even when a capture fails. Cameras and
 * textures are remembered by instance ID and looked up again at each use, so one that disappears
 * between drawings is skipped.
 */
#include "Runtime/Player/SupersampledScreenshot.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Textures/Texture.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Full anisotropy while the scene is drawn at the larger size.
constexpr int kSupersampleAniso = 16;

// The implicit flag is kept beside the matrix so that a camera deriving its projection goes back
// to doing so instead of being left with a fixed matrix.
struct RememberedCamera
{
    int32_t instanceID;
    Rectf viewport;
    bool implicitProjection;
    Matrix4x4f projection;
};

struct RememberedTexture
{
    int32_t instanceID;
    float mipBias;
};

Camera* FindCamera(int32_t instanceID)
{
    return dynamic_cast<Camera*>(FindLiveObject(instanceID));
}

std::vector<RememberedCamera> RememberCameras()
{
    std::vector<RememberedCamera> cameras;
    RenderManager* manager = GetRenderManagerPtr();
    // Without a manager the list stays empty, and the later loops over cameras do nothing.
    if (manager == nullptr)
        return cameras;
    for (int32_t id : manager->GetOnscreenCameras())
    {
        if (Camera* camera = FindCamera(id))
            cameras.push_back({id, camera->GetNormalizedViewportRect(), camera->IsProjectionMatrixImplicit(),
                               camera->GetProjectionMatrix()});
    }
    return cameras;
}

// Finer mip levels where a texel now covers less than a pixel: the bias drops
// by one level for the factor's each doubling, and one more.
std::vector<RememberedTexture> SharpenTextures(int superSize)
{
    std::vector<RememberedTexture> textures;
    dynamic_array<Object*> objects(kMemTempAlloc);
    FindObjectsOfClassID(ClassID::Texture, objects, false);
    // A factor of 2 lowers the bias by 2, and a factor of 4 lowers it by 3.
    const float lowered = 1.0f + std::log2(static_cast<float>(superSize));
    for (Object* object : objects)
    {
        auto* texture = static_cast<Texture*>(object);
        // Recorded before the bias is lowered, and for the textures left unsharpened as well, so
        // RestoreTextures can treat all entries alike.
        textures.push_back({texture->GetInstanceID(), texture->GetSettings().m_MipBias});
        if (texture->HasMipMap() && texture->GetDimension() == 2)
            texture->GetSettingsNoApply().m_MipBias -= lowered;
        texture->ApplySettings();
    }
    return textures;
}

void RestoreTextures(const std::vector<RememberedTexture>& textures)
{
    for (const RememberedTexture& remembered : textures)
    {
        if (auto* texture = dynamic_cast<Texture*>(FindLiveObject(remembered.instanceID)))
        {
            texture->GetSettingsNoApply().m_MipBias = remembered.mipBias;
            texture->ApplySettings();
        }
    }
}

// The camera's own projection, moved by (column, row) of superSize x
// superSize steps within one pixel.
void ShiftProjection(Camera& camera, const RememberedCamera& remembered, int superSize, int row, int column)
{
    // Starts from the remembered state each time; shifting the matrix left by the previous drawing
    // would add the offsets up.
    camera.SetNormalizedViewportRect(remembered.viewport);
    if (remembered.implicitProjection)
        camera.ResetProjectionMatrix();
    else
        camera.SetProjectionMatrix(remembered.projection);
    const Rectf pixels = camera.GetPixelRect();
    Matrix4x4f projection = camera.GetProjectionMatrix();
    const float steps = static_cast<float>(superSize);
    // Clip space spans 2 units across the view, so one pixel is 2 / width. With superSize 2 and a
    // width of 100, column 0 moves by half a pixel, -0.5 / 50 = -0.01, and column 1 by 0.
    const float ox = (static_cast<float>(column) / steps - 0.5f) / (pixels.width / 2.0f);
    const float oy = (static_cast<float>(row) / steps - 0.5f) / (pixels.height / 2.0f);
    // Column-major: column 3 holds the translation, column 2 the perspective offset.
    if (camera.GetOrthographic())
    {
        projection.m_Data[12] -= ox;
        projection.m_Data[13] -= oy;
    }
    else
    {
        projection.m_Data[8] += ox;
        projection.m_Data[9] += oy;
    }
    camera.SetProjectionMatrix(projection);
}

void RestoreCamera(Camera& camera, const RememberedCamera& remembered)
{
    camera.SetNormalizedViewportRect(remembered.viewport);
    if (remembered.implicitProjection)
        camera.ResetProjectionMatrix();
    else
        camera.SetProjectionMatrix(remembered.projection);
}

void Call(PlayerLoopHook hook)
{
    if (hook != nullptr)
        hook();
}

// One shifted drawing of display 0, as the loop draws it.
void DrawShifted(GfxDevice& device)
{
    // These hooks run before the cameras on every pass, so their work is repeated superSize
    // squared times for one screenshot.
    const PlayerLoopHookTable& hooks = GetPlayerLoopHookTable();
    Call(hooks.AfterLateUpdateCalls);
    Call(hooks.AfterLateUpdateCallsLast);
    Call(hooks.AfterMainThreadJob);
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->RenderCameras(0);
    const bool sRGBWrite = device.GetSRGBWrite();
    // The GUI is drawn with sRGB writing off; the previous state returns before the display hook
    // runs.
    device.SetSRGBWrite(false);
    if (hooks.DisplayGUI != nullptr)
        hooks.DisplayGUI(0);
    device.SetSRGBWrite(sRGBWrite);
    if (hooks.DisplayRendered != nullptr)
        hooks.DisplayRendered(0);
}
} // namespace

bool CaptureSupersampledScreenshot(int superSize, int width, int height, uint8_t* rgba)
{
    // Rejects bad input before any state has been changed, so this exit has nothing to restore.
    if (!IsGfxDevice() || superSize < 2 || width <= 0 || height <= 0)
        return false;
    GfxDevice& device = GetGfxDevice();
    const bool sRGBWrite = device.GetSRGBWrite();
    const std::vector<RememberedCamera> cameras = RememberCameras();
    const std::vector<RememberedTexture> textures = SharpenTextures(superSize);
    int anisoMinimum = 0, anisoMaximum = 0;
    Texture::GetAnisoLimits(anisoMinimum, anisoMaximum);
    Texture::SetAnisoLimits(kSupersampleAniso, kSupersampleAniso);

    const size_t rowPixels = static_cast<size_t>(width) * static_cast<size_t>(superSize);
    // Holds one capture at normal size and is reused. The caller's buffer must hold width *
    // superSize * height * superSize * 4 bytes.
    std::vector<uint8_t> shot(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    bool captured = true;
    for (int row = 0; row < superSize && captured; ++row)
    {
        for (int column = 0; column < superSize && captured; ++column)
        {
            for (const RememberedCamera& remembered : cameras)
            {
                if (Camera* camera = FindCamera(remembered.instanceID))
                    ShiftProjection(*camera, remembered, superSize, row, column);
            }
            DrawShifted(device);
            // A failed capture ends all the loops but still reaches the restoring code below; rgba
            // may then be partly filled.
            captured = device.CaptureScreenshot(0, 0, width, height, shot.data());
            for (int y = 0; y < height && captured; ++y)
            {
                for (int x = 0; x < width; ++x)
                {
                    const size_t from = (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
                    // Each captured pixel lands in its own superSize by superSize block. With
                    // width 100, superSize 2, x 3, y 1, row 1 and column 0, the target pixel is (1
                    // * 2 + 1) * 200 + 3 * 2 + 0 = 606, at byte 2424.
                    const size_t to = ((static_cast<size_t>(y) * superSize + row) * rowPixels +
                                       static_cast<size_t>(x) * superSize + column) *
                                      4;
                    std::memcpy(rgba + to, shot.data() + from, 4);
                }
            }
        }
    }

    Texture::SetAnisoLimits(anisoMinimum, anisoMaximum);
    RestoreTextures(textures);
    for (const RememberedCamera& remembered : cameras)
    {
        if (Camera* camera = FindCamera(remembered.instanceID))
            RestoreCamera(*camera, remembered);
    }
    device.SetSRGBWrite(sRGBWrite);
    return captured;
}
