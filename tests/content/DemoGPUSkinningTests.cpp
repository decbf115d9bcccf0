// The demo bundle built once as the demo ships it and once with the player
// setting that lets skinned meshes skin on the device, each run by bilm for
// three frames: the bent bar, skinned by transform feedback in the second
// run, shows at its probe pixels what the CPU's skin shows.
#include "tests/content/BilmRun.h"
#include "tests/content/DemoProbes.h"
#include "tests/content/DemoScene.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class DemoGPUSkinning : public ::testing::Test
{
protected:
    struct Run
    {
        TemporaryFolder bundle;
        std::string output;
        Picture frame;
    };
    static std::string Play(Run& run, std::string (*build)(const std::string&))
    {
        const std::string failure = build(run.bundle / "Data");
        if (!failure.empty())
            return failure;
        TemporaryFolder home;
        TemporaryFolder shots;
        const ToolRun bilm =
            RunBilm(run.bundle.Path(), home.Path(), "--frames 3 --screenshots '" + shots.Path() + "'");
        if (bilm.status != 0)
            return "bilm failed: " + bilm.output;
        run.output = bilm.output;
        run.frame = ReadPicture(shots / "frame-00002.png");
        return run.frame.width == kFrameWidth && run.frame.height == kFrameHeight ? "" : "no third frame";
    }
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        std::string error;
        if (!ReadDemoScene(s_Shared->scene, error))
            s_Shared->failure = error;
        if (s_Shared->failure.empty())
            s_Shared->failure = Play(s_Shared->cpu, &BuildDemoBundle);
        if (s_Shared->failure.empty())
            s_Shared->failure = Play(s_Shared->gpu, &BuildDemoBundleSkinningOnTheDevice);
    }
    static void TearDownTestSuite() { s_Shared.reset(); }
    void SetUp() override { ASSERT_EQ(s_Shared->failure, ""); }

    struct Shared
    {
        DemoScene scene;
        Run cpu;
        Run gpu;
        std::string failure;
    };
    static inline std::unique_ptr<Shared> s_Shared;
};

TEST_F(DemoGPUSkinning, TheBentBarShowsAtItsProbesWhatTheCPUSkinShowsWithinOneStep)
{
    const DemoScene& scene = s_Shared->scene;
    ASSERT_EQ(scene.skinnedBars.size(), 1u);
    size_t compared = 0;
    for (const DemoScene::Box& segment : scene.skinnedBars[0].segments)
    {
        ExpectProbes(scene, s_Shared->gpu.frame, segment.name + " face", 1);
        for (const Probe& probe : ProbesOf(scene, kFrameWidth, kFrameHeight))
        {
            if (probe.what.rfind(segment.name + " face", 0) != 0)
                continue;
            const int x = static_cast<int>(probe.at.x), y = static_cast<int>(probe.at.y);
            const Rgba8 cpu = s_Shared->cpu.frame.At(x, y);
            const Rgba8 gpu = s_Shared->gpu.frame.At(x, y);
            for (int c = 0; c < 4; ++c)
                EXPECT_LE(std::abs(int(gpu[c]) - int(cpu[c])), 1) << probe.what << ", channel " << c;
            ++compared;
        }
    }
    EXPECT_GE(compared, 2u);
}

// The device's way is named once in the run, not every frame; the demo as it
// ships skins on the CPU.
TEST_F(DemoGPUSkinning, TheLogShowsTransformFeedbackChosenOnceAndOnlyWithTheSetting)
{
    const std::string line = "GPU skinning: transform feedback (";
    EXPECT_EQ(Occurrences(s_Shared->gpu.output, line), 1u) << s_Shared->gpu.output;
    EXPECT_EQ(Occurrences(s_Shared->cpu.output, line), 0u);
}
} // namespace
