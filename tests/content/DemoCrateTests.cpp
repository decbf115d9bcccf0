// The demo's crate: a rigid body that bilm drops through a trigger box onto an
// invisible ground. Its script component logs the physics messages it gets,
// and the last frame shows it resting where the scene description's boxes
// say it must.
#include "tests/content/BilmRun.h"
#include "tests/content/DemoProbes.h"
#include "tests/content/DemoScene.h"
#include "tests/support/ContentBundle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

namespace
{
constexpr int kFrames = 180;

struct FrameBounds
{
    double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    bool Contains(const FramePoint& p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    bool Overlaps(const FrameBounds& o) const
    {
        return !(right < o.left || left > o.right || bottom < o.top || top > o.bottom);
    }
};

// A box of the given world centre and size, or a placement's unit box, in
// the frame.
FrameBounds BoundsOf(const DemoScene& scene, const Placement& placement, bool flat)
{
    FrameBounds bounds;
    for (double x : {-0.5, 0.5})
        for (double y : {-0.5, 0.5})
            for (double z : {flat ? 0.0 : -0.5, flat ? 0.0 : 0.5})
            {
                const FramePoint p =
                    ProjectToFrame(scene.camera, placement.ToWorld({x, y, z}), kFrameWidth, kFrameHeight);
                bounds.left = std::min(bounds.left, p.x);
                bounds.right = std::max(bounds.right, p.x);
                bounds.top = std::min(bounds.top, p.y);
                bounds.bottom = std::max(bounds.bottom, p.y);
            }
    return bounds;
}

Placement PlacementOf(const DemoScene::ColliderBox& box)
{
    Placement placement;
    placement.position = box.centre;
    placement.scale = box.size;
    return placement;
}

class DemoCrateLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(ReadDemoScene(scene, error)) << error;
        ASSERT_EQ(scene.fallingBoxes.size(), 1u);
    }
    DemoScene scene;
};

// The crate falls in the upper right, about 80 % across, from a tenth to a
// third of the way down, through one trigger box, never over another object
// or a background probe.
TEST_F(DemoCrateLayout, TheCrateFallsThroughOneTriggerInTheUpperRightClearOfTheRest)
{
    const DemoScene::FallingBox& crate = scene.fallingBoxes[0];
    ASSERT_EQ(crate.passes.size(), 1u);
    FrameBounds fall = BoundsOf(scene, crate.start.placement, false);
    const FrameBounds rest = BoundsOf(scene, crate.rest.placement, false);
    fall.bottom = rest.bottom;
    const double w = kFrameWidth, h = kFrameHeight;
    EXPECT_NEAR((fall.left + fall.right) / 2 / w, 0.8, 0.05);
    EXPECT_NEAR(fall.top / h, 0.10, 0.03);
    EXPECT_NEAR(fall.bottom / h, 0.35, 0.03);
    EXPECT_LT(fall.right, w);

    std::vector<FrameBounds> others;
    for (const DemoScene::Box& box : scene.boxes)
        others.push_back(BoundsOf(scene, box.placement, false));
    for (const DemoScene::Quad& quad : scene.quads)
        others.push_back(BoundsOf(scene, quad.placement, true));
    for (const DemoScene::TintedQuad& quad : scene.tintedQuads)
        others.push_back(BoundsOf(scene, quad.placement, true));
    for (const DemoScene::SkinnedBar& bar : scene.skinnedBars)
        for (const DemoScene::Box& segment : bar.segments)
            others.push_back(BoundsOf(scene, segment.placement, false));
    for (const FrameBounds& other : others)
        EXPECT_FALSE(fall.Overlaps(other));
    for (const FramePoint& point : BackgroundPoints(kFrameWidth, kFrameHeight))
        EXPECT_FALSE(fall.Contains(point));
    // The trigger lies wholly between the start and the rest, so the crate
    // leaves it before it lands.
    const DemoScene::ColliderBox& trigger = crate.passes[0];
    const double half = crate.start.placement.scale.y / 2;
    EXPECT_LT(trigger.centre.y + trigger.size.y / 2, crate.start.placement.position.y - half);
    EXPECT_GT(trigger.centre.y - trigger.size.y / 2, crate.rest.placement.position.y + half);
    EXPECT_FALSE(BoundsOf(scene, PlacementOf(crate.ground), false).Overlaps(BoundsOf(scene, crate.start.placement, false)));
}

// bilm's 180 frames of the demo, run once.
class DemoCrateRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        s_Shared->failure = BuildDemoBundle(s_Shared->bundle / "Data");
        if (!s_Shared->failure.empty())
            return;
        TemporaryFolder home;
        const ToolRun run = RunBilm(s_Shared->bundle.Path(), home.Path(),
                                    "--frames " + std::to_string(kFrames) + " --screenshots '" +
                                        s_Shared->shots.Path() + "'");
        if (run.status != 0)
            s_Shared->failure = "bilm failed: " + run.output;
        s_Shared->output = run.output;
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    void SetUp() override
    {
        ASSERT_EQ(s_Shared->failure, "");
        std::string error;
        ASSERT_TRUE(ReadDemoScene(scene, error)) << error;
        ASSERT_EQ(scene.fallingBoxes.size(), 1u);
    }

    // The lines the logging script writes about triggers and collisions
    // ("<message>: <text>"), in order; the stack lines after them are left out.
    static std::vector<std::string> PhysicsLines()
    {
        std::vector<std::string> lines;
        std::istringstream output(s_Shared->output);
        for (std::string line; std::getline(output, line);)
            for (const char* message : {"OnTrigger", "OnCollision"})
                if (line.rfind(message, 0) == 0)
                    lines.push_back(line);
        return lines;
    }

    struct Shared
    {
        TemporaryFolder bundle;
        TemporaryFolder shots;
        std::string failure;
        std::string output;
    };
    static inline std::unique_ptr<Shared> s_Shared;
    DemoScene scene;
};

TEST_F(DemoCrateRun, TheCrateEntersAndLeavesTheTriggerThenLandsOnce)
{
    EXPECT_EQ(PhysicsLines(),
              (std::vector<std::string>{"OnTriggerEnter: Crate", "OnTriggerExit: Crate", "OnCollisionEnter: Crate"}));
}

TEST_F(DemoCrateRun, TheLastFrameShowsTheCrateRestingOnItsGround)
{
    char name[32];
    std::snprintf(name, sizeof(name), "frame-%05d.png", kFrames - 1);
    const Picture last = ReadPicture(s_Shared->shots / name);
    ASSERT_EQ(last.width, kFrameWidth);
    const DemoScene::FallingBox& crate = scene.fallingBoxes[0];
    ExpectProbes(scene, last, crate.rest.name + " face", 2);
    // Where it started is background again.
    const FramePoint start =
        ProjectToFrame(scene.camera, crate.start.placement.position, kFrameWidth, kFrameHeight);
    const Rgba8 seen = last.At(static_cast<int>(start.x), static_cast<int>(start.y));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(seen[c], std::lround(scene.camera.clearColor[c] * 255)) << "channel " << c;
}
} // namespace
