// The demo scene rendered in this process with the OpenGL ES device on Mesa
// into the player's off-screen target (tests/support/DemoPlayer.h): the
// device's counters of a camera pass, and the pass's picture read back and
// checked at the probes bilm's screenshots are checked at (DemoProbes.h),
// without the display path. One player for the suite: the engine starts once
// per process.
#include "tests/content/DemoProbes.h"
#include "tests/content/DemoScene.h"
#include "tests/support/ContentBundle.h"
#include "tests/support/DemoPlayer.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kPassPending =
    "pending: the forward loop and the batcher are not on main yet, a camera pass draws nothing";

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
        s_Shared->startConsole = log.TakeConsoleText();
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    void SetUp() override
    {
        ASSERT_EQ(s_Shared->failure, "");
        ASSERT_EQ(Player().LoadedScene(), "Assets/Scenes/Main.orvex") << s_Shared->startConsole;
    }

    static DemoPlayer& Player() { return *s_Shared->player; }

    // The off-screen target's pixels, rows top first as a viewer shows them.
    static Picture ReadTarget()
    {
        Picture picture;
        picture.width = DemoPlayer::kFrameWidth;
        picture.height = DemoPlayer::kFrameHeight;
        std::vector<uint8_t> rows(static_cast<size_t>(picture.width) * picture.height * 4);
        RenderTexture::SetActive(&Player().Target(), 0, 0, 0);
        if (!Player().Device().CaptureScreenshot(0, 0, picture.width, picture.height, rows.data()))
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
        std::unique_ptr<DemoPlayer> player;
    };
    static inline std::unique_ptr<Shared> s_Shared;
};

TEST_F(DemoInProcess, EveryShaderOfTheContentCompilesAndLinksOnTheDevice)
{
    EXPECT_THAT(s_Shared->startConsole, Not(HasSubstr("WARNING: Shader")));
}

// level0's two cubes share one material and one lit pass, so the forward loop
// hands them to the batcher together and they draw as one dynamic batch; the
// quad, of another material, draws alone.
TEST_F(DemoInProcess, TheTwoCubesDrawAsOneDynamicBatchOfFortyEightVerticesAndTheQuadAlone)
{
    GTEST_SKIP() << kPassPending;
    const GfxDeviceStats::Counters counters = Player().RenderCameras();
    EXPECT_EQ(counters.dynamicBatches, 1);
    EXPECT_EQ(counters.dynamicBatchedDraws, 2);
    EXPECT_EQ(counters.dynamicBatchedVertices, 2 * 24);
    // The batch and the quad's own draw (4 vertices).
    EXPECT_EQ(counters.drawCalls, 2);
    EXPECT_EQ(counters.vertices, 2 * 24 + 4);
}

TEST_F(DemoInProcess, ThePassShowsTheClearColourTheTexelsAndTheLitFacesAtTheProbes)
{
    GTEST_SKIP() << kPassPending;
    DemoScene scene;
    std::string error;
    ASSERT_TRUE(ReadDemoScene(ORVEX_CONTENT_DIR, scene, error)) << error;
    Player().RenderCameras();
    const Picture frame = ReadTarget();
    ASSERT_EQ(frame.width, DemoPlayer::kFrameWidth);
    ExpectProbes(scene, frame, "background", 2);
    ExpectProbes(scene, frame, scene.quads.at(0).name + " texel", 4);
    for (const DemoScene::Box& box : scene.boxes)
        ExpectProbes(scene, frame, box.name + " face", 2);
}
} // namespace
