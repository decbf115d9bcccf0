// bilm renders the demo bundle headless and writes every presented frame as a
// PNG. The third frame is checked at probe pixels placed from the scene
// description (tests/content/DemoScene.h): the background shows the camera's
// clear colour, the quad its texture's texels, and each visible cube face the
// colour the lit shader computes from the sun and the ambient light. No golden
// images: move a cube in content/ and the probes follow it.
#include "tests/content/BilmRun.h"
#include "tests/content/DemoScene.h"
#include "tests/support/ContentBundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>

namespace
{
// What the frame pieces still lack; the frame tests wait for them.
constexpr const char* kFramePending =
    "pending: cameras are not culled and rendered yet (camera cull/render, render loops, forward loop, "
    "batching and the device presenting into the display layer are landing separately)";

// Per 8-bit channel: rounding and the interpolated normal across a face.
constexpr int kLitTolerance = 3;

struct Probe
{
    std::string what;
    FramePoint at;
    Rgba8 expected;
    int tolerance;
};

uint8_t ToByte(double value)
{
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

// One face of a generated cube: its centre and outward normal in the world.
struct BoxFace
{
    Vec3 centre;
    Vec3 normal;
    Vec3 edges[2]; // half the face along its two in-plane axes
};

std::vector<BoxFace> FacesOf(const DemoScene::Box& box)
{
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::vector<BoxFace> faces;
    for (int axis = 0; axis < 3; ++axis)
        for (double sign : {1.0, -1.0})
        {
            const Vec3 local = axes[axis] * sign;
            BoxFace face;
            face.centre = box.placement.ToWorld(local * 0.5);
            face.normal = box.placement.rotation.Rotate(local);
            face.edges[0] = box.placement.ToWorld(local * 0.5 + axes[(axis + 1) % 3] * 0.5) - face.centre;
            face.edges[1] = box.placement.ToWorld(local * 0.5 + axes[(axis + 2) % 3] * 0.5) - face.centre;
            faces.push_back(face);
        }
    return faces;
}

bool FacesCamera(const DemoScene& scene, const BoxFace& face)
{
    return Dot(face.normal, scene.camera.placement.position - face.centre) > 0;
}

// Corners of an object's unit box (or flat quad) in the frame.
std::vector<FramePoint> Corners(const DemoScene& scene, const Placement& placement, bool flat, int width, int height)
{
    std::vector<FramePoint> corners;
    for (double x : {-0.5, 0.5})
        for (double y : {-0.5, 0.5})
            for (double z : flat ? std::vector<double>{0.0} : std::vector<double>{-0.5, 0.5})
                corners.push_back(ProjectToFrame(scene.camera, placement.ToWorld({x, y, z}), width, height));
    return corners;
}

struct FrameBox
{
    double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    bool Contains(const FramePoint& p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};
FrameBox Bounds(const std::vector<FramePoint>& points)
{
    FrameBox box;
    for (const FramePoint& p : points)
    {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

// The frame's size: the default device, a 375 x 667 point phone screen at
// scale 2, upright.
constexpr int kFrameWidth = 750;
constexpr int kFrameHeight = 1334;

// Two probes on the background, near the top and the bottom edge.
std::vector<FramePoint> BackgroundPoints(int width, int height)
{
    return {{width * 0.5, height * 0.05, true}, {width * 0.5, height * 0.95, true}};
}

std::vector<Probe> ProbesOf(const DemoScene& scene, int width, int height)
{
    std::vector<Probe> probes;
    const Rgba8 clear = {ToByte(scene.camera.clearColor[0]), ToByte(scene.camera.clearColor[1]),
                         ToByte(scene.camera.clearColor[2]), 255};
    for (const FramePoint& point : BackgroundPoints(width, height))
        probes.push_back({"background", point, clear, 0});
    for (const DemoScene::Quad& quad : scene.quads)
    {
        // Texel (i, j) of the picture (j counted from its top) sits at
        // texture coordinate ((i + 0.5) / w, 1 - (j + 0.5) / h), which the
        // quad's mesh puts at that point minus 0.5 in its own plane.
        const Picture& texture = quad.texture;
        for (int j = 0; j < texture.height; ++j)
            for (int i = 0; i < texture.width; ++i)
            {
                const Vec3 local{(i + 0.5) / texture.width - 0.5, 0.5 - (j + 0.5) / texture.height, 0};
                probes.push_back({quad.name + " texel " + std::to_string(i) + "," + std::to_string(j),
                                  ProjectToFrame(scene.camera, quad.placement.ToWorld(local), width, height),
                                  texture.At(i, j), 0});
            }
    }
    for (const DemoScene::Box& box : scene.boxes)
        for (const BoxFace& face : FacesOf(box))
        {
            if (!FacesCamera(scene, face))
                continue;
            // The base pass: albedo x (sun x max(0, n . l) + ambient).
            const double facing = std::max(0.0, Dot(face.normal, scene.towardsSun));
            Rgba8 expected{};
            for (int c = 0; c < 3; ++c)
                expected[c] = ToByte(box.albedo[c] * (scene.sunColor[c] * facing + scene.ambient[c]));
            expected[3] = 255;
            char what[96];
            std::snprintf(what, sizeof(what), "%s face (%.0f, %.0f, %.0f), n.l %.2f", box.name.c_str(), face.normal.x,
                          face.normal.y, face.normal.z, Dot(face.normal, scene.towardsSun));
            probes.push_back(
                {what, ProjectToFrame(scene.camera, face.centre, width, height), expected, kLitTolerance});
        }
    return probes;
}

std::string Describe(const Rgba8& c)
{
    return "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ", " +
           std::to_string(c[3]) + ")";
}

class DemoSceneLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(ReadDemoScene(ORVEX_CONTENT_DIR, scene, error)) << error;
    }
    DemoScene scene;
};

// The scene the probes rely on: the quad covers the middle fifth of the frame
// both ways, each cube lies left or right of the middle third and inside the
// frame, one visible face takes the sun head-on and another is turned away
// from it, and the background probes hit nothing.
TEST_F(DemoSceneLayout, TheQuadFillsTheMiddleTheCubesFlankItAndTheirFacesMeetTheSunBothWays)
{
    const double w = kFrameWidth, h = kFrameHeight;
    ASSERT_EQ(scene.quads.size(), 1u);
    ASSERT_EQ(scene.boxes.size(), 2u);
    const FrameBox quad = Bounds(Corners(scene, scene.quads[0].placement, true, kFrameWidth, kFrameHeight));
    EXPECT_LE(quad.left, 0.4 * w);
    EXPECT_GE(quad.right, 0.6 * w);
    EXPECT_LE(quad.top, 0.4 * h);
    EXPECT_GE(quad.bottom, 0.6 * h);
    EXPECT_EQ(scene.quads[0].texture.width, 2);
    EXPECT_EQ(scene.quads[0].texture.height, 2);

    bool headOn = false, turnedAway = false;
    std::vector<FrameBox> objects = {quad};
    for (const DemoScene::Box& box : scene.boxes)
    {
        SCOPED_TRACE(box.name);
        const FrameBox bounds = Bounds(Corners(scene, box.placement, false, kFrameWidth, kFrameHeight));
        objects.push_back(bounds);
        EXPECT_TRUE(bounds.right < w / 3 || bounds.left > 2 * w / 3);
        EXPECT_TRUE(bounds.left > 0 && bounds.right < w && bounds.top > 0 && bounds.bottom < h);
        for (const BoxFace& face : FacesOf(box))
        {
            if (!FacesCamera(scene, face))
                continue;
            const double facing = Dot(face.normal, scene.towardsSun);
            headOn = headOn || facing > 0.9999;
            turnedAway = turnedAway || facing < -0.5;
            // Room around the probe at the face's centre: at least 8 pixels
            // to every edge of the face.
            const FramePoint centre = ProjectToFrame(scene.camera, face.centre, kFrameWidth, kFrameHeight);
            for (const Vec3& edge : face.edges)
            {
                const FramePoint side = ProjectToFrame(scene.camera, face.centre + edge, kFrameWidth, kFrameHeight);
                EXPECT_GE(std::hypot(side.x - centre.x, side.y - centre.y), 8.0);
            }
        }
    }
    EXPECT_TRUE(headOn);
    EXPECT_TRUE(turnedAway);
    for (const FramePoint& point : BackgroundPoints(kFrameWidth, kFrameHeight))
        for (const FrameBox& object : objects)
            EXPECT_FALSE(object.Contains(point));
}

// The bundle built once, and bilm's frames from it with the machine's
// processors and on a device of one processor (no job workers).
class DemoFrame : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        const TestContent content(TestContent::Start::kDemo);
        const ToolRun build = content.Build(s_Shared->bundle / "Data");
        if (build.status != 0)
        {
            s_Shared->failure = "the demo bundle does not build: " + build.errors;
            return;
        }
        for (const int cpuCount : {0, 1})
        {
            TemporaryFolder home;
            TemporaryFolder shots;
            if (cpuCount > 0)
                std::ofstream(home / "DeviceProfile.txt") << "cpuCount = " << cpuCount << "\n";
            const ToolRun run =
                RunBilm(s_Shared->bundle.Path(), home.Path(), "--frames 3 --screenshots '" + shots.Path() + "'");
            if (run.status != 0)
            {
                s_Shared->failure = "bilm failed: " + run.output;
                return;
            }
            (cpuCount > 0 ? s_Shared->withoutWorkers : s_Shared->withWorkers) = ReadPicture(shots / "frame-00002.png");
        }
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    void SetUp() override
    {
        GTEST_SKIP() << kFramePending;
        ASSERT_EQ(s_Shared->failure, "");
        std::string error;
        ASSERT_TRUE(ReadDemoScene(ORVEX_CONTENT_DIR, scene, error)) << error;
        ASSERT_EQ(Frame().width, kFrameWidth);
        ASSERT_EQ(Frame().height, kFrameHeight);
    }

    static const Picture& Frame() { return s_Shared->withWorkers; }

    // Every probe whose description starts with `prefix` shows its colour.
    void ExpectProbes(const std::string& prefix, size_t atLeast)
    {
        size_t checked = 0;
        for (const Probe& probe : ProbesOf(scene, Frame().width, Frame().height))
        {
            if (probe.what.rfind(prefix, 0) != 0)
                continue;
            ++checked;
            const Rgba8 seen = Frame().At(static_cast<int>(probe.at.x), static_cast<int>(probe.at.y));
            bool close = true;
            for (int c = 0; c < 3; ++c)
                close = close && std::abs(int(seen[c]) - int(probe.expected[c])) <= probe.tolerance;
            EXPECT_TRUE(close) << probe.what << " at (" << int(probe.at.x) << ", " << int(probe.at.y) << "): saw "
                               << Describe(seen) << ", expected " << Describe(probe.expected);
        }
        EXPECT_GE(checked, atLeast) << prefix;
    }

    struct Shared
    {
        TemporaryFolder bundle;
        std::string failure;
        Picture withWorkers;
        Picture withoutWorkers;
    };
    static inline std::unique_ptr<Shared> s_Shared;
    DemoScene scene;
};

TEST_F(DemoFrame, TheBackgroundShowsTheClearColour)
{
    ExpectProbes("background", 2);
}

TEST_F(DemoFrame, TheQuadShowsItsTexelsUprightAndUnfiltered)
{
    ExpectProbes(scene.quads.at(0).name + " texel", 4);
}

TEST_F(DemoFrame, EachVisibleCubeFaceShowsTheSunAndTheAmbientAsTheLitShaderAddsThem)
{
    for (const DemoScene::Box& box : scene.boxes)
        ExpectProbes(box.name + " face", 2);
}

TEST_F(DemoFrame, TheFrameIsTheSameWithoutJobWorkersAndWithAll)
{
    const Picture& alone = s_Shared->withoutWorkers;
    ASSERT_EQ(alone.width, Frame().width);
    ASSERT_EQ(alone.height, Frame().height);
    EXPECT_TRUE(alone.rgba == Frame().rgba);
}
} // namespace
