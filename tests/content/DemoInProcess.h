#pragma once
// The demo scene in this process on the OpenGL ES device (DemoPlayer.h),
// shared by every test of the suite: the engine starts once per process (a
// second device in the same process finds Mesa's llvmpipe culling against
// the winding its state reports), so every in-process test of the demo
// belongs to this one suite.

#include "tests/content/DemoProbes.h"
#include "tests/content/DemoScene.h"
#include "tests/support/ContentBundle.h"
#include "tests/support/DemoPlayer.h"
#include "tests/support/LogCapture.h"

#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Textures/ImageReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class DemoInProcess : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        s_Shared->failure = BuildDemoBundle(s_Shared->bundle / "Data");
        if (!s_Shared->failure.empty())
            return;
        LogCapture log;
        s_Shared->player = std::make_unique<DemoPlayer>(s_Shared->bundle / "Data");
        // One update before any test, so every test meets the scene as after
        // its first frame whatever ran before it: the overlay's widgets make
        // their draw call at their first update, which a test that ticks the
        // behaviours would otherwise add for the tests after it alone.
        GetBehaviourManager().Tick();
        s_Shared->startConsole = log.TakeConsoleText();
        s_Shared->startMessages = log.TakeMessages();
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    void SetUp() override
    {
        ASSERT_EQ(s_Shared->failure, "");
        ASSERT_EQ(Player().LoadedScene(), "Assets/Scenes/Main.orvex") << s_Shared->startConsole;
    }

    static DemoPlayer& Player() { return *s_Shared->player; }

    static DemoScene ReadScene()
    {
        DemoScene scene;
        std::string error;
        EXPECT_TRUE(ReadDemoScene(scene, error)) << error;
        return scene;
    }

    // The off-screen target's pixels, rows top first as a viewer shows them.
    static Picture ReadTarget()
    {
        Picture picture;
        picture.width = DemoPlayer::kFrameWidth;
        picture.height = DemoPlayer::kFrameHeight;
        std::vector<uint8_t> rows(static_cast<size_t>(picture.width) * picture.height * 4);
        RenderTexture::SetActive(&Player().Target(), 0, 0, 0);
        ImageReference image(picture.width, picture.height, picture.width * 4, kTexFormatRGBA32, rows.data());
        if (!Player().Device().ReadbackImage(image, 0, 0, picture.width, picture.height, 0, 0))
            return {};
        picture.rgba.resize(rows.size());
        const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
        for (int y = 0; y < picture.height; ++y)
            std::memcpy(&picture.rgba[y * rowBytes], &rows[(picture.height - 1 - y) * rowBytes], rowBytes);
        return picture;
    }

    struct Shared
    {
        TemporaryFolder bundle;
        std::string failure;
        std::string startConsole;
        std::vector<std::string> startMessages;
        std::unique_ptr<DemoPlayer> player;
    };
    static inline std::unique_ptr<Shared> s_Shared;
};
