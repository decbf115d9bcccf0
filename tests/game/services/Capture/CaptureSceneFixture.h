#pragma once

// The demo bundle's first scene on the OpenGL ES device (Mesa, headless),
// one engine for the suite, and a camera of the test's own that clears to a
// colour of its choosing and draws nothing else, so a picture of it is known
// pixel for pixel. PNG files are decoded as a viewer reads them, top row
// first.

#include "Runtime/Camera/Camera.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "Runtime/Player/PlayerLoop.h"
#include "game/objects/ScreenshotCamera.h"
#include "platform/brisol/New.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/SearchPaths.h"
#include "scriptapi/Camera.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/RenderTexture.h"
#include "tests/support/ContentBundle.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OffscreenGameScene.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

struct DecodedPng
{
    int width = 0;
    int height = 0;
    std::vector<std::array<uint8_t, 4>> pixels;
    const std::array<uint8_t, 4>& At(int x, int y) const
    {
        return pixels[static_cast<size_t>(y) * width + x];
    }
};

// Empty when the file is missing or is no PNG.
inline DecodedPng DecodePngFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    DecodedPng decoded;
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return decoded;
    image.format = PNG_FORMAT_RGBA;
    decoded.pixels.resize(size_t{image.width} * image.height);
    if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr))
        return DecodedPng();
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    return decoded;
}

struct Rgb
{
    int r, g, b;
};

// The capture's target holds 5-6-5 bits a channel.
inline bool Near(const std::array<uint8_t, 4>& pixel, Rgb colour, int tolerance = 10)
{
    return std::abs(pixel[0] - colour.r) <= tolerance && std::abs(pixel[1] - colour.g) <= tolerance &&
           std::abs(pixel[2] - colour.b) <= tolerance;
}

class CaptureSceneTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Data = std::make_unique<TemporaryFolder>();
        const TestContent content(TestContent::Start::kDemo);
        const ToolRun build = content.Build(s_Data->Path() + "/Data");
        ASSERT_EQ(build.status, 0) << build.errors;
        s_Scene = std::make_unique<OffscreenGameScene>(s_Data->Path() + "/Data");
        // The shell's surface: the phone's screen in pixels.
        if (s_Scene->Ready())
            GetScreenManagerIPhone()->NotifySurfaceSizeChanged(OffscreenGameScene::kFrameWidth,
                                                               OffscreenGameScene::kFrameHeight, 1);
    }
    static void TearDownTestSuite()
    {
        s_Scene.reset();
        s_Data.reset();
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_Scene && s_Scene->Ready()) << (s_Scene ? s_Scene->Failure() : std::string("no scene"));
        std::filesystem::remove_all(ShotPath());
        m_Log.Take();
    }
    void TearDown() override
    {
        if (OrvexEngine::Object::op_Implicit(m_Holder))
            OrvexEngine::Object::DestroyImmediate(m_Holder);
        OrvexEngine::RenderTexture::set_active(nullptr);
        std::filesystem::remove_all(ShotPath());
        Step(1);
    }

    // A camera of its own that only clears, with the screenshot component
    // started on it.
    brisol::Ref<Game::ScreenshotCamera> MakeShotCamera(OrvexEngine::Color background)
    {
        m_Holder = brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("ShotCamera"));
        m_Camera = m_Holder->AddComponent<OrvexEngine::Camera>();
        m_Camera->set_clearFlags(OrvexEngine::CameraClearFlags::SolidColor);
        m_Camera->set_backgroundColor(background);
        static_cast<::Camera*>(ScriptingObjectGetNativePtr(m_Camera.Get()))->SetCullingMask(0);
        const brisol::Ref<Game::ScreenshotCamera> shot = m_Holder->AddComponent<Game::ScreenshotCamera>();
        Step(1);
        return shot;
    }

    // Whole frames as the player draws them, rendering and the end of the
    // frame included, which the capture waits for.
    static void Step(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            foundation::AdvanceVirtualClock(1.0 / 60.0);
            PlayerLoop(false, true);
        }
    }

    static std::string PersistentFolder()
    {
        return foundation::SearchPathForDirectory(foundation::SearchPathDirectory::Documents);
    }
    static std::string ShotPath()
    {
        return PersistentFolder() + "/" + Game::ScreenshotCamera::kDefaultFileName;
    }

    // Every render texture there is, scene or asset.
    static size_t RenderTextureCount()
    {
        return OrvexEngine::Object::FindObjectsOfTypeIncludingAssets(
                   brisol::TypeOf<OrvexEngine::RenderTexture>())
            ->GetLength();
    }

    std::vector<std::string> Warnings()
    {
        std::vector<std::string> warnings;
        for (const LogCapture::Entry& entry : m_Log.Take())
            if (entry.type == kLogTypeWarning)
                warnings.push_back(entry.message);
        return warnings;
    }

    static inline std::unique_ptr<TemporaryFolder> s_Data;
    static inline std::unique_ptr<OffscreenGameScene> s_Scene;
    brisol::Ref<OrvexEngine::GameObject> m_Holder;
    brisol::Ref<OrvexEngine::Camera> m_Camera;
    LogCapture m_Log;
};
