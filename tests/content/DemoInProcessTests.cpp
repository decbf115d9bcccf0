// The demo scene rendered in this process with the OpenGL ES device on Mesa
// into the player's off-screen target (tests/support/DemoPlayer.h): the
// device's counters of a camera pass, and the pass's picture read back and
// checked at the probes bilm's screenshots are checked at (DemoProbes.h),
// without the display path. One player for the whole program, so every test
// belongs to this one suite: the engine starts once per process (a second
// device in the same process finds Mesa's llvmpipe culling against the
// winding its state reports).
#include "tests/content/DemoProbes.h"
#include "tests/content/DemoScene.h"
#include "tests/support/ContentBundle.h"
#include "tests/support/DemoPlayer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TracingGL.h"

#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Textures/ImageReference.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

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

    static DemoScene ReadScene()
    {
        DemoScene scene;
        std::string error;
        EXPECT_TRUE(ReadDemoScene(ORVEX_CONTENT_DIR, scene, error)) << error;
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
// quad, the line and the skinned bar (48 vertices, whose nodes never batch),
// of other materials, draw alone.
TEST_F(DemoInProcess, TheTwoCubesDrawAsOneDynamicBatchOfFortyEightVerticesAndTheRestAlone)
{

    const GfxDeviceStats::Counters counters = Player().RenderCameras();
    EXPECT_EQ(counters.dynamicBatches, 1);
    EXPECT_EQ(counters.dynamicBatchedDraws, 2);
    EXPECT_EQ(counters.dynamicBatchedVertices, 2 * 24);
    // The batch, the quad's own draw (4 vertices), the bar's and the line's strip
    // (2 per point).
    EXPECT_EQ(counters.drawCalls, 4);
    EXPECT_EQ(counters.vertices, 2 * 24 + 4 + 48 + 4);
}

// The batch's geometry goes into the dynamic buffers of the frame, which a
// later frame writes again once the GPU is done with them, whole: after the
// first frames, finished frames neither make buffers nor copy between them.
TEST_F(DemoInProcess, LaterFramesWriteTheirBatchIntoTheBuffersOfEarlierFrames)
{
    GLFunctions& gl = Player().Device().GetApi().gl;
    for (int frame = 0; frame < 3; ++frame)
    {
        Player().RenderCameras();
        gl.Finish();
    }
    const TracingGL calls(Player().Device().GetApi());
    for (int frame = 0; frame < 10; ++frame)
    {
        EXPECT_EQ(Player().RenderCameras().dynamicBatches, 1);
        gl.Finish();
    }
    EXPECT_EQ(calls.Count("glGenBuffers"), 0);
    EXPECT_EQ(calls.Count("glCopyBufferSubData"), 0);
    EXPECT_EQ(calls.Count("glDrawElements"), 30); // batch, quad and bar
}

// The camera pass read back: what the target shows at each probe.
TEST_F(DemoInProcess, TheBackgroundShowsTheClearColourAndEachVisibleCubeFaceTheSunAndTheAmbient)
{
    const DemoScene scene = ReadScene();
    Player().RenderCameras();
    const Picture frame = ReadTarget();
    ASSERT_EQ(frame.width, DemoPlayer::kFrameWidth);
    ExpectProbes(scene, frame, "background", 2);
    for (const DemoScene::Box& box : scene.boxes)
        ExpectProbes(scene, frame, box.name + " face", 2);
    for (const DemoScene::SkinnedBar& bar : scene.skinnedBars)
        for (const DemoScene::Box& segment : bar.segments)
            ExpectProbes(scene, frame, segment.name + " face", 1);
}

TEST_F(DemoInProcess, TheQuadShowsItsTexelsUprightAndUnfiltered)
{
    const DemoScene scene = ReadScene();
    Player().RenderCameras();
    const Picture frame = ReadTarget();
    ASSERT_EQ(frame.width, DemoPlayer::kFrameWidth);
    ExpectProbes(scene, frame, scene.quads.at(0).name + " texel", 4);
}
} // namespace
