// The demo's spinning cube: an Animation turns it about y with a looping
// clip whose event at the start of every turn its logging script reports.
#include "tests/content/BilmRun.h"
#include "tests/content/DemoProbes.h"
#include "tests/content/DemoScene.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int kFrames = 120;

TEST(DemoSpinnerLayout, TheSpinnerTurnsInTheLowerRightClearOfTheOtherBoxes)
{
    DemoScene scene;
    std::string error;
    ASSERT_TRUE(ReadDemoScene(ORVEX_CONTENT_DIR, scene, error)) << error;
    ASSERT_EQ(scene.spinningBoxes.size(), 1u);
    const DemoScene::SpinningBox& spinner = scene.spinningBoxes[0];
    EXPECT_EQ(spinner.clip, "animations/spin.clip");
    const FramePoint centre =
        ProjectToFrame(scene.camera, spinner.box.placement.position, kFrameWidth, kFrameHeight);
    EXPECT_NEAR(centre.x / kFrameWidth, 0.8, 0.03);
    EXPECT_NEAR(centre.y / kFrameHeight, 0.7, 0.03);
    for (const DemoScene::Box& box : scene.boxes)
    {
        const Vec3 apart = box.placement.position - spinner.box.placement.position;
        EXPECT_GT(std::sqrt(Dot(apart, apart)), 1.0) << box.name;
    }
}

class DemoSpinnerRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        s_Shared->failure = BuildDemoBundle(s_Shared->bundle / "Data");
        if (!s_Shared->failure.empty())
            return;
        TemporaryFolder home;
        const ToolRun run =
            RunBilm(s_Shared->bundle.Path(), home.Path(), "--frames " + std::to_string(kFrames));
        if (run.status != 0)
            s_Shared->failure = "bilm failed: " + run.output;
        s_Shared->output = run.output;
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    void SetUp() override
    {
        ASSERT_EQ(s_Shared->failure, "");
        std::string error;
        ASSERT_TRUE(ReadDemoScene(ORVEX_CONTENT_DIR, scene, error)) << error;
        ASSERT_EQ(scene.spinningBoxes.size(), 1u);
    }

    struct Shared
    {
        TemporaryFolder bundle;
        std::string failure;
        std::string output;
    };
    static inline std::unique_ptr<Shared> s_Shared;
    DemoScene scene;
};

TEST_F(DemoSpinnerRun, TheTurnEventIsLoggedOncePerCycle)
{
    std::vector<std::string> turns;
    std::istringstream output(s_Shared->output);
    for (std::string line; std::getline(output, line);)
        if (line.rfind("OnSpinTurn", 0) == 0)
            turns.push_back(line);
    // The stepped run's frames are 1/30 s apart: 120 of them hold the turns
    // starting at 0, 2 and 4 s.
    EXPECT_EQ(turns, (std::vector<std::string>(3, "OnSpinTurn turn: Spinner")));
}

} // namespace
