/*
 * Checks that a supersampled screenshot is assembled from factor times factor drawings, each with
 * the camera's projection shifted by a fraction of a pixel, and that the state changed for it is
 * put back. Player loop hooks log every drawing into a shared list, while a recording device
 * returns pixels that encode their own coordinates. The tests then compare the order and shifts of
 * the drawings, the place of each pixel in the enlarged image, and the camera, texture and device
 * settings afterwards.
 */
#include "Runtime/Player/SupersampledScreenshot.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureClasses.h"
#include "Runtime/Transform/Transform.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// What each drawing saw: the hooks in order and the camera's perspective offset.
std::vector<std::string> g_Draws;
// The hook lambdas capture nothing, so they reach the fixture's camera through this pointer, set
// anew in SetUp.
Camera* g_Camera = nullptr;

void Note(const char* what)
{
    g_Draws.push_back(what);
}

class SupersampledScreenshot : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override
    {
        RegisterCameraClasses();
        RegisterTextureClasses();
    }
    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        RunClassInitCallbacks();
        // The device comes first and the managers and camera build on it; TearDown goes the other
        // way and removes the device after both managers.
        SetGfxDevice(&device);
        CreateScreenManager();
        // The same 4 by 3 size that the tests pass to the capture.
        GetScreenManagerIPhone()->NotifySurfaceSizeChanged(4, 3, kLandscapeLeft);
        CreateRenderManager();
        camera = Make<Camera>();
        Transform* transform = Make<Transform>();
        GameObject* gameObject = Make<GameObject>();
        gameObject->Reset();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        camera->Reset();
        gameObject->AddComponentInternal(camera);
        gameObject->Activate();
        g_Camera = camera;
        g_Draws.clear();
        PlayerLoopHookTable& hooks = GetPlayerLoopHookTable();
        // A drawing logs five entries: these four fixed notes, then the one from DisplayRendered.
        // Within the first drawing, index 2 is therefore AfterMainThreadJob and index 4 the
        // projection shift.
        hooks.AfterLateUpdateCalls = [] { Note("15"); };
        hooks.AfterLateUpdateCallsLast = [] { Note("16"); };
        hooks.AfterMainThreadJob = [] { Note("12"); };
        hooks.DisplayGUI = [](int) { Note("42"); };
        hooks.DisplayRendered = [](int)
        {
            // Read while the drawing is in progress, because the camera has its own projection
            // back once the capture returns. Elements 8 and 9 are the horizontal and vertical
            // offsets.
            const Matrix4x4f& projection = g_Camera->GetProjectionMatrix();
            g_Draws.push_back("13 " + std::to_string(projection.m_Data[8]) + " " +
                              std::to_string(projection.m_Data[9]));
        };
        device.captureSucceeds = true;
    }
    void TearDown() override
    {
        // A fresh table drops the hooks, which would otherwise go on using g_Camera in later
        // tests.
        GetPlayerLoopHookTable() = PlayerLoopHookTable();
        // Takes the camera out of use while the render manager still exists.
        camera->GetGameObject().Deactivate(kNormalDeactivate);
        DestroyRenderManager();
        ReleaseScreenManager();
        SetGfxDevice(nullptr);
        ObjectTablesFixture::TearDown();
    }

    RecordingGfxDevice device;
    Camera* camera = nullptr;
};

TEST_F(SupersampledScreenshot, EachShiftedDrawingLandsOnItsOwnPixelOfEveryBlock)
{
    constexpr int kSuper = 2, kWidth = 4, kHeight = 3;
    // The fill value 0xEE is 238, far above any coordinate in this small image, so a pixel that
    // was never written fails the comparison.
    std::vector<uint8_t> rgba(kWidth * kSuper * kHeight * kSuper * 4, 0xEE);
    device.SetSRGBWrite(true);
    ASSERT_TRUE(CaptureSupersampledScreenshot(kSuper, kWidth, kHeight, rgba.data()));

    // Rows of shifts, then columns: a quarter pixel left or none, a third of a pixel down or none.
    const std::vector<std::string> drawing = {"15", "16", "12", "42"};
    std::vector<std::string> expected;
    // Clip space is 2 units across, so a pixel is 2/4 = 0.5 wide and 2/3 high. With a factor of 2
    // the shifts are half of that, 0.25 and 0.333333. The horizontal shift changes fastest.
    for (const char* shift :
         {"13 -0.250000 -0.333333", "13 0.000000 -0.333333", "13 -0.250000 0.000000", "13 0.000000 0.000000"})
    {
        expected.insert(expected.end(), drawing.begin(), drawing.end());
        expected.push_back(shift);
    }
    EXPECT_EQ(g_Draws, expected);
    // The recording device reads back pixel (x, y) as (x, y, x ^ y, 255).
    for (int y = 0; y < kHeight * kSuper; ++y)
        for (int x = 0; x < kWidth * kSuper; ++x)
        {
            // Each block of 2 by 2 pixels holds the same screen pixel from four read-backs. Pixel
            // (5, 3), for instance, lies in block (2, 1) and must read 2, 1 and 2 ^ 1 = 3.
            const uint8_t* pixel = &rgba[(static_cast<size_t>(y) * kWidth * kSuper + x) * 4];
            ASSERT_EQ(pixel[0], x / kSuper) << x << "," << y;
            ASSERT_EQ(pixel[1], y / kSuper) << x << "," << y;
            ASSERT_EQ(pixel[2], (x / kSuper) ^ (y / kSuper));
        }
    EXPECT_TRUE(camera->IsProjectionMatrixImplicit()) << "the camera gets its own projection back";
    EXPECT_EQ(camera->GetProjectionMatrix().m_Data[8], 0.0f);
    EXPECT_TRUE(device.GetSRGBWrite());
}

TEST_F(SupersampledScreenshot, TexturesAndAnisotropyAndAnExplicitProjectionAreRestored)
{
    Texture2D* mipmapped = Make<Texture2D>();
    ASSERT_TRUE(mipmapped->InitTexture(8, 8, kTexFormatRGBA32, kTextureCreateMipMaps));
    mipmapped->SetMipMapBias(0.5f);
    Texture2D* flat = Make<Texture2D>();
    ASSERT_TRUE(flat->InitTexture(8, 8, kTexFormatRGBA32, 0));
    Texture::SetAnisoLimits(2, 4);
    Matrix4x4f custom;
    custom.SetIdentity();
    custom.m_Data[8] = 0.125f;
    camera->SetProjectionMatrix(custom);

    // Static so that the captureless hook below can use them; they are assigned separately because
    // a static initializer would run just once.
    static Texture2D* s_Mipmapped = nullptr;
    static Texture2D* s_Flat = nullptr;
    s_Mipmapped = mipmapped;
    s_Flat = flat;
    // Replaces the fixture's "12" note, so the third entry of each drawing now shows the texture
    // state in force at that moment.
    GetPlayerLoopHookTable().AfterMainThreadJob = []
    {
        int minimum = 0, maximum = 0;
        Texture::GetAnisoLimits(minimum, maximum);
        g_Draws.push_back("bias " + std::to_string(s_Mipmapped->GetSettings().m_MipBias) + " " +
                          std::to_string(s_Flat->GetSettings().m_MipBias) + " aniso " +
                          std::to_string(minimum) + " " + std::to_string(maximum));
    };
    std::vector<uint8_t> rgba(4 * 4 * 3 * 4 * 4);
    ASSERT_TRUE(CaptureSupersampledScreenshot(4, 4, 3, rgba.data()));
    // A factor of 4 samples three mip levels finer: one for each doubling and one more.
    EXPECT_EQ(g_Draws[2], "bias -2.500000 0.000000 aniso 16 16");
    // A factor of 4 gives 4 * 4 = 16 drawings, and all of them must see the same bias: it is
    // applied once, not added again per drawing. The bias is 0.5 - 3 = -2.5, and the texture
    // without mip levels keeps 0.
    EXPECT_EQ(std::count(g_Draws.begin(), g_Draws.end(), g_Draws[2]), 16);
    // The first drawing has the largest negative shift, half a pixel: 0.25 across and 1/3 down.
    // Across, the camera's own 0.125 remains in the sum, giving -0.125.
    EXPECT_EQ(g_Draws[4], "13 " + std::to_string(0.125f - 0.25f) + " " + std::to_string(-0.5f / 1.5f))
        << "the shift is added to the camera's own projection";
    EXPECT_EQ(mipmapped->GetSettings().m_MipBias, 0.5f);
    int minimum = 0, maximum = 0;
    Texture::GetAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 2);
    EXPECT_EQ(maximum, 4);
    EXPECT_FALSE(camera->IsProjectionMatrixImplicit());
    EXPECT_EQ(camera->GetProjectionMatrix().m_Data[8], 0.125f);
}

TEST_F(SupersampledScreenshot, AFailedReadBackStopsAndStillRestoresTheCamera)
{
    device.captureSucceeds = false;
    std::vector<uint8_t> rgba(8 * 6 * 4);
    EXPECT_FALSE(CaptureSupersampledScreenshot(2, 4, 3, rgba.data()));
    // Entries starting with "13" mark completed drawings. The first read-back fails, so the other
    // three drawings of a factor of 2 must not happen.
    EXPECT_EQ(std::count_if(g_Draws.begin(), g_Draws.end(),
                            [](const std::string& s) { return s[0] == '1' && s[1] == '3'; }),
              1)
        << "no drawing after the failed read-back";
    EXPECT_TRUE(camera->IsProjectionMatrixImplicit());
}
} // namespace
