// bilm renders the demo bundle headless and writes every presented frame as a
// PNG. The third frame is checked at probe pixels placed from the scene
// description (tests/content/DemoProbes.h): the background shows the camera's
// clear colour, the quad its texture's texels, and each visible cube face the
// colour the lit shader computes from the sun and the ambient light. No golden
// images: move a cube in content/ and the probes follow it.
#include "tests/content/BilmRun.h"
#include "tests/content/DemoProbes.h"
#include "tests/content/DemoScene.h"
#include "tests/support/ContentBundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

namespace
{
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

class DemoSceneLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(ReadDemoScene(scene, error)) << error;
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

// The bar sits in the lower left, clear of the cubes, the quad and the
// background probes; its second segment stands up from the first.
TEST_F(DemoSceneLayout, TheSkinnedBarBendsUpInTheLowerLeftClearOfTheOtherObjects)
{
    const double w = kFrameWidth, h = kFrameHeight;
    ASSERT_EQ(scene.skinnedBars.size(), 1u);
    std::vector<FrameBox> others = {Bounds(Corners(scene, scene.quads.at(0).placement, true, kFrameWidth, kFrameHeight))};
    for (const DemoScene::Box& box : scene.boxes)
        others.push_back(Bounds(Corners(scene, box.placement, false, kFrameWidth, kFrameHeight)));
    std::vector<FramePoint> barCorners;
    for (const DemoScene::Box& segment : scene.skinnedBars[0].segments)
    {
        const std::vector<FramePoint> corners = Corners(scene, segment.placement, false, kFrameWidth, kFrameHeight);
        barCorners.insert(barCorners.end(), corners.begin(), corners.end());
        const FrameBox bounds = Bounds(corners);
        for (const FrameBox& other : others)
            EXPECT_TRUE(bounds.right < other.left || bounds.left > other.right || bounds.bottom < other.top ||
                        bounds.top > other.bottom)
                << segment.name;
        for (const FramePoint& point : BackgroundPoints(kFrameWidth, kFrameHeight))
            EXPECT_FALSE(bounds.Contains(point));
    }
    const auto& segments = scene.skinnedBars[0].segments;
    EXPECT_GT(segments[1].placement.rotation.Rotate({1, 0, 0}).y, 0.99) << "the second bone turns up";
    const FrameBox whole = Bounds(barCorners);
    EXPECT_NEAR((whole.left + whole.right) / 2, 0.2 * w, 0.06 * w);
    EXPECT_NEAR((whole.top + whole.bottom) / 2, 0.7 * h, 0.06 * h);
}

// The line runs below the bar, about four fifths down, clear of the
// background probes.
TEST_F(DemoSceneLayout, TheLineRunsBelowTheBarAboutFourFifthsDown)
{
    const double h = kFrameHeight;
    ASSERT_EQ(scene.lines.size(), 1u);
    ASSERT_EQ(scene.skinnedBars.size(), 1u);
    std::vector<FramePoint> points;
    for (const Vec3& point : scene.lines[0].points)
        points.push_back(ProjectToFrame(scene.camera, point, kFrameWidth, kFrameHeight));
    const FrameBox line = Bounds(points);
    EXPECT_NEAR((line.top + line.bottom) / 2, 0.82 * h, 0.05 * h);
    std::vector<FramePoint> barCorners;
    for (const DemoScene::Box& segment : scene.skinnedBars[0].segments)
    {
        const std::vector<FramePoint> corners = Corners(scene, segment.placement, false, kFrameWidth, kFrameHeight);
        barCorners.insert(barCorners.end(), corners.begin(), corners.end());
    }
    EXPECT_GT(line.top, Bounds(barCorners).bottom) << "below the bar";
    for (const FramePoint& point : BackgroundPoints(kFrameWidth, kFrameHeight))
        EXPECT_FALSE(line.Contains(point));
}

// The quad a script builds sits in the upper left, about a fifth across and
// a fifth down, clear of the other objects and the background probes.
TEST_F(DemoSceneLayout, TheScriptBuiltQuadSitsInTheUpperLeftClearOfTheRest)
{
    const double w = kFrameWidth, h = kFrameHeight;
    ASSERT_EQ(scene.tintedQuads.size(), 1u);
    const DemoScene::TintedQuad& tinted = scene.tintedQuads[0];
    EXPECT_GE(tinted.tints.size(), 3u);
    const FrameBox bounds = Bounds(Corners(scene, tinted.placement, true, kFrameWidth, kFrameHeight));
    const FramePoint centre = ProjectToFrame(scene.camera, tinted.placement.position, kFrameWidth, kFrameHeight);
    EXPECT_NEAR(centre.x / w, 0.2, 0.05);
    EXPECT_NEAR(centre.y / h, 0.2, 0.05);
    for (const FramePoint& point : BackgroundPoints(kFrameWidth, kFrameHeight))
        EXPECT_FALSE(bounds.Contains(point));
    std::vector<Placement> others;
    for (const DemoScene::Quad& quad : scene.quads)
        others.push_back(quad.placement);
    for (const DemoScene::Box& box : scene.boxes)
        others.push_back(box.placement);
    for (const Placement& other : others)
    {
        const FrameBox box = Bounds(Corners(scene, other, false, kFrameWidth, kFrameHeight));
        EXPECT_TRUE(bounds.right < box.left || bounds.left > box.right || bounds.bottom < box.top ||
                    bounds.top > box.bottom);
    }
}

// The spark emitter under the tinted quad: about a fifth across and a third
// down, and no probe of another object within the farthest its sparks get.
TEST_F(DemoSceneLayout, TheEmitterSitsUnderTheTintedQuadClearOfEveryProbe)
{
    const double w = kFrameWidth, h = kFrameHeight;
    ASSERT_EQ(scene.emitters.size(), 1u);
    const DemoScene::Emitter& emitter = scene.emitters[0];
    const FramePoint centre = ProjectToFrame(scene.camera, emitter.placement.position, kFrameWidth, kFrameHeight);
    ASSERT_TRUE(centre.inFront);
    EXPECT_NEAR(centre.x / w, 0.2, 0.05);
    EXPECT_NEAR(centre.y / h, 0.35, 0.05);
    ASSERT_EQ(scene.tintedQuads.size(), 1u);
    const FrameBox quad = Bounds(Corners(scene, scene.tintedQuads[0].placement, true, kFrameWidth, kFrameHeight));
    const Vec3 edge = emitter.placement.position + Vec3{emitter.reach, 0, 0};
    const double reach = ProjectToFrame(scene.camera, edge, kFrameWidth, kFrameHeight).x - centre.x;
    EXPECT_GT(centre.y - reach, quad.bottom);
    for (const Probe& probe : ProbesOf(scene, kFrameWidth, kFrameHeight))
        EXPECT_GT(std::hypot(probe.at.x - centre.x, probe.at.y - centre.y), reach) << probe.what;
}

// The quad of the asset bundle's material sits in the lower right, about 80 %
// across and 82 % down, below the spinning cube: clear of every other object
// (a turning cube by the sphere it turns in) and every probe not its own.
TEST_F(DemoSceneLayout, TheBundleQuadSitsInTheLowerRightBelowTheSpinningCubeClearOfTheRest)
{
    const double w = kFrameWidth, h = kFrameHeight;
    ASSERT_EQ(scene.bundleQuads.size(), 1u);
    const DemoScene::Quad& quad = scene.bundleQuads[0];
    EXPECT_EQ(quad.texture.width, 2);
    EXPECT_EQ(quad.texture.height, 2);
    const FramePoint centre = ProjectToFrame(scene.camera, quad.placement.position, kFrameWidth, kFrameHeight);
    EXPECT_NEAR(centre.x / w, 0.8, 0.03);
    EXPECT_NEAR(centre.y / h, 0.82, 0.03);
    const FrameBox bounds = Bounds(Corners(scene, quad.placement, true, kFrameWidth, kFrameHeight));
    std::vector<std::pair<std::string, FrameBox>> others;
    for (const DemoScene::Quad& other : scene.quads)
        others.push_back({other.name, Bounds(Corners(scene, other.placement, true, kFrameWidth, kFrameHeight))});
    for (const DemoScene::TintedQuad& other : scene.tintedQuads)
        others.push_back({other.name, Bounds(Corners(scene, other.placement, true, kFrameWidth, kFrameHeight))});
    for (const DemoScene::Box& box : scene.boxes)
        others.push_back({box.name, Bounds(Corners(scene, box.placement, false, kFrameWidth, kFrameHeight))});
    for (const DemoScene::FallingBox& falling : scene.fallingBoxes)
        others.push_back(
            {falling.rest.name, Bounds(Corners(scene, falling.rest.placement, false, kFrameWidth, kFrameHeight))});
    for (const DemoScene::SkinnedBar& bar : scene.skinnedBars)
        for (const DemoScene::Box& segment : bar.segments)
            others.push_back(
                {segment.name, Bounds(Corners(scene, segment.placement, false, kFrameWidth, kFrameHeight))});
    ASSERT_FALSE(scene.spinningBoxes.empty());
    for (const DemoScene::SpinningBox& spinning : scene.spinningBoxes)
    {
        Placement sphere = spinning.box.placement;
        sphere.rotation = {};
        sphere.scale = sphere.scale * std::sqrt(3.0);
        const FrameBox turning = Bounds(Corners(scene, sphere, false, kFrameWidth, kFrameHeight));
        others.push_back({spinning.box.name, turning});
        EXPECT_GT(bounds.top, turning.bottom) << "below " << spinning.box.name;
    }
    for (const auto& [name, box] : others)
        EXPECT_TRUE(bounds.right < box.left || bounds.left > box.right || bounds.bottom < box.top ||
                    bounds.top > box.bottom)
            << name;
    for (const Probe& probe : ProbesOf(scene, kFrameWidth, kFrameHeight))
    {
        if (probe.what.rfind(quad.name + " ", 0) != 0)
        {
            EXPECT_FALSE(bounds.Contains(probe.at)) << probe.what;
        }
    }
}

// The procedural quad sits in the lower left, about 20 % across and 90 %
// down, below the line: clear of every other object and of every probe not
// its own, and large enough that each of its texels covers two pixels both
// ways, so a probe at a texel's centre reads that texel and no neighbour.
TEST_F(DemoSceneLayout, TheProceduralQuadSitsInTheLowerLeftBelowTheLineWithTexelsOfTwoPixels)
{
    const double w = kFrameWidth, h = kFrameHeight;
    ASSERT_EQ(scene.proceduralQuads.size(), 1u);
    const DemoScene::Quad& quad = scene.proceduralQuads[0];
    ASSERT_GT(quad.texture.width, 0);
    const FramePoint centre = ProjectToFrame(scene.camera, quad.placement.position, kFrameWidth, kFrameHeight);
    EXPECT_NEAR(centre.x / w, 0.2, 0.03);
    EXPECT_NEAR(centre.y / h, 0.9, 0.03);
    const FrameBox bounds = Bounds(Corners(scene, quad.placement, true, kFrameWidth, kFrameHeight));
    EXPECT_GE((bounds.right - bounds.left) / quad.texture.width, 2.0);
    EXPECT_GE((bounds.bottom - bounds.top) / quad.texture.height, 2.0);
    ASSERT_EQ(scene.lines.size(), 1u);
    std::vector<FramePoint> linePoints;
    for (const Vec3& point : scene.lines[0].points)
        linePoints.push_back(ProjectToFrame(scene.camera, point, kFrameWidth, kFrameHeight));
    // The line is drawn 0.3 wide about its points.
    const double halfWidth = ProjectToFrame(scene.camera, scene.lines[0].points[0] + Vec3{0, 0.15, 0}, kFrameWidth,
                                            kFrameHeight).y - linePoints[0].y;
    EXPECT_GT(bounds.top, Bounds(linePoints).bottom + std::abs(halfWidth)) << "below the line";
    std::vector<std::pair<std::string, FrameBox>> others;
    for (const DemoScene::Quad& other : scene.quads)
        others.push_back({other.name, Bounds(Corners(scene, other.placement, true, kFrameWidth, kFrameHeight))});
    for (const DemoScene::Quad& other : scene.bundleQuads)
        others.push_back({other.name, Bounds(Corners(scene, other.placement, true, kFrameWidth, kFrameHeight))});
    for (const DemoScene::Box& box : scene.boxes)
        others.push_back({box.name, Bounds(Corners(scene, box.placement, false, kFrameWidth, kFrameHeight))});
    for (const DemoScene::SkinnedBar& bar : scene.skinnedBars)
        for (const DemoScene::Box& segment : bar.segments)
            others.push_back(
                {segment.name, Bounds(Corners(scene, segment.placement, false, kFrameWidth, kFrameHeight))});
    for (const auto& [name, box] : others)
        EXPECT_TRUE(bounds.right < box.left || bounds.left > box.right || bounds.bottom < box.top ||
                    bounds.top > box.bottom)
            << name;
    for (const Probe& probe : ProbesOf(scene, kFrameWidth, kFrameHeight))
    {
        if (probe.what.rfind(quad.name + " ", 0) != 0)
        {
            EXPECT_FALSE(bounds.Contains(probe.at)) << probe.what;
        }
    }
}

// Ninety frames show the quad in three colours: three tints that differ,
// thirty frames each.
TEST_F(DemoSceneLayout, TheScriptBuiltQuadTakesThreeDifferentTintsThirtyFramesEach)
{
    ASSERT_EQ(scene.tintedQuads.size(), 1u);
    const DemoScene::TintedQuad& tinted = scene.tintedQuads[0];
    EXPECT_EQ(tinted.framesPerTint, 30);
    ASSERT_EQ(tinted.tints.size(), 3u);
    EXPECT_NE(tinted.tints[0], tinted.tints[1]);
    EXPECT_NE(tinted.tints[1], tinted.tints[2]);
    EXPECT_NE(tinted.tints[0], tinted.tints[2]);
}

// The bundle built once, and bilm's frames from it with the machine's
// processors and on a device of one processor (no job workers).
class DemoFrame : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        s_Shared->failure = BuildDemoBundle(s_Shared->bundle / "Data");
        if (!s_Shared->failure.empty())
            return;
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
        ASSERT_EQ(s_Shared->failure, "");
        std::string error;
        ASSERT_TRUE(ReadDemoScene(scene, error)) << error;
        ASSERT_EQ(Frame().width, kFrameWidth);
        ASSERT_EQ(Frame().height, kFrameHeight);
    }

    static const Picture& Frame() { return s_Shared->withWorkers; }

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
    ExpectProbes(scene, Frame(), "background", 2);
}

TEST_F(DemoFrame, TheQuadShowsItsTexelsUprightAndUnfiltered)
{
    ExpectProbes(scene, Frame(), scene.quads.at(0).name + " texel", 4);
}

// Its material and picture come from Data/Raw/demo.bundle.
TEST_F(DemoFrame, TheBundleQuadShowsTheAssetBundlesPictureTexelForTexel)
{
    ASSERT_EQ(scene.bundleQuads.size(), 1u);
    ExpectProbes(scene, Frame(), scene.bundleQuads[0].name + " texel", 4);
}

// Its texture's pixels were baked by the build; the player runs no kit.
TEST_F(DemoFrame, TheProceduralQuadShowsTheTexelsTheKitRendersOfItsGraph)
{
    ASSERT_EQ(scene.proceduralQuads.size(), 1u);
    const Picture& texture = scene.proceduralQuads[0].texture;
    ExpectProbes(scene, Frame(), scene.proceduralQuads[0].name + " texel",
                 static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height));
}

TEST_F(DemoFrame, TheGUITextureShowsItsTexelsOverTheSceneWhereItsInsetPutsIt)
{
    ASSERT_EQ(scene.guiTextures.size(), 1u);
    ExpectProbes(scene, Frame(), scene.guiTextures[0].name + " texel", 4);
}

TEST_F(DemoFrame, TheTitleTextLightsPixelsAroundItsSnappedPosition)
{
    ASSERT_EQ(scene.guiTexts.size(), 1u);
    const DemoScene::GUIText& title = scene.guiTexts[0];
    ASSERT_EQ(title.anchor, 4);
    ASSERT_TRUE(title.pixelCorrect);
    const int centreX = static_cast<int>(std::floor(title.placement.position.x * kFrameWidth + 0.5));
    const int centreY = kFrameHeight - static_cast<int>(std::floor(title.placement.position.y * kFrameHeight + 0.5));
    // The middle-centred text covers its centre's neighbourhood, not far
    // beyond: lit pixels within 40 pixels, none 60 to 80 pixels to the side.
    // The default font material draws white text: a lit pixel whose green
    // falls short of its red and blue (the error shader's magenta) is not text.
    const LitPixels lit = FindLitPixels(Frame(), centreX - 40, centreY - 20, centreX + 40, centreY + 20);
    EXPECT_GT(lit.count, 20) << title.name;
    EXPECT_EQ(lit.coloured, 0) << title.name << ": lit pixels not in the text colour";
    // Letters are strokes, not their cells: the background shows between
    // them. Glyph quads sampled as fully covered light most of their box.
    EXPECT_LT(lit.count * 10, lit.BoxArea() * 6)
        << title.name << ": " << lit.count << " of the " << lit.BoxArea() << " pixels around the text are lit";
    int beside = 0;
    for (int y = centreY - 10; y <= centreY + 10; ++y)
        for (int x : {centreX - 80, centreX - 60, centreX + 60, centreX + 80})
        {
            const Rgba8 pixel = Frame().At(x, y);
            beside += pixel[0] + pixel[1] + pixel[2] > 96 ? 1 : 0;
        }
    EXPECT_EQ(beside, 0) << title.name;
}

TEST_F(DemoFrame, EachVisibleCubeFaceShowsTheSunAndTheAmbientAsTheLitShaderAddsThem)
{
    for (const DemoScene::Box& box : scene.boxes)
        ExpectProbes(scene, Frame(), box.name + " face", 2);
}

TEST_F(DemoFrame, TheSkinnedBarShowsBothSegmentsWhereItsBentBonesPutThem)
{
    ASSERT_EQ(scene.skinnedBars.size(), 1u);
    for (const DemoScene::Box& segment : scene.skinnedBars[0].segments)
        ExpectProbes(scene, Frame(), segment.name + " face", 1);
}

TEST_F(DemoFrame, EachLineShowsItsVertexColour)
{
    for (const DemoScene::Line& line : scene.lines)
        ExpectProbes(scene, Frame(), line.name + " line", 1);
    EXPECT_FALSE(scene.lines.empty());
}

// bilm's frames over three tints' time: the middle frame of each tint's
// stretch shows that tint on the script-built quad while the cubes keep their
// shared material's colour.
class DemoTintFrames : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        std::string error;
        if (!ReadDemoScene(s_Shared->scene, error) || s_Shared->scene.tintedQuads.empty())
        {
            s_Shared->failure = "no tinted quad in the scene: " + error;
            return;
        }
        s_Shared->failure = BuildDemoBundle(s_Shared->bundle / "Data");
        if (!s_Shared->failure.empty())
            return;
        const DemoScene::TintedQuad& tinted = s_Shared->scene.tintedQuads[0];
        const int frames = tinted.framesPerTint * static_cast<int>(tinted.tints.size());
        TemporaryFolder home;
        const ToolRun run = RunBilm(s_Shared->bundle.Path(), home.Path(),
                                    "--frames " + std::to_string(frames) + " --screenshots '" +
                                        s_Shared->shots.Path() + "'");
        if (run.status != 0)
            s_Shared->failure = "bilm failed: " + run.output;
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    void SetUp() override { ASSERT_EQ(s_Shared->failure, ""); }

    // The screenshot in the middle of tint k's frames.
    static Picture MiddleOfTint(size_t tint)
    {
        const int per = s_Shared->scene.tintedQuads[0].framesPerTint;
        char name[32];
        std::snprintf(name, sizeof(name), "frame-%05d.png", static_cast<int>(tint) * per + per / 2);
        return ReadPicture(s_Shared->shots / name);
    }

    struct Shared
    {
        TemporaryFolder bundle;
        TemporaryFolder shots;
        std::string failure;
        DemoScene scene;
    };
    static inline std::unique_ptr<Shared> s_Shared;
};

TEST_F(DemoTintFrames, TheScriptBuiltQuadShowsEachTintInTurnWhileTheCubesKeepTheirSharedMaterial)
{
    const DemoScene& scene = s_Shared->scene;
    const DemoScene::TintedQuad& tinted = scene.tintedQuads[0];
    for (size_t tint = 0; tint < tinted.tints.size(); ++tint)
    {
        SCOPED_TRACE("tint " + std::to_string(tint));
        const Picture frame = MiddleOfTint(tint);
        ASSERT_EQ(frame.width, kFrameWidth);
        ExpectProbes(scene, frame, tinted.name + " tint " + std::to_string(tint), 5);
        for (const DemoScene::Box& box : scene.boxes)
            ExpectProbes(scene, frame, box.name + " face", 2);
    }
}

TEST_F(DemoFrame, TheEmitterLightsItsSparksOverTheClearColour)
{
    ASSERT_EQ(scene.emitters.size(), 1u);
    const DemoScene::Emitter& emitter = scene.emitters[0];
    const FramePoint centre = ProjectToFrame(scene.camera, emitter.placement.position, kFrameWidth, kFrameHeight);
    const Vec3 edge = emitter.placement.position + Vec3{emitter.radius, 0, 0};
    const int spread = static_cast<int>(ProjectToFrame(scene.camera, edge, kFrameWidth, kFrameHeight).x - centre.x);
    const int clear = static_cast<int>(std::lround(255 * (scene.camera.clearColor[0] + scene.camera.clearColor[1] +
                                                            scene.camera.clearColor[2])));
    // A grid over the sphere the sparks start in: most of it glows.
    int brighter = 0, samples = 0;
    for (int dy = -spread; dy <= spread; dy += std::max(spread / 3, 1))
        for (int dx = -spread; dx <= spread; dx += std::max(spread / 3, 1))
        {
            const Rgba8 pixel = Frame().At(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy);
            brighter += pixel[0] + pixel[1] + pixel[2] > clear + 30 ? 1 : 0;
            ++samples;
        }
    EXPECT_GT(brighter, samples / 2) << brighter << " of " << samples;
}

TEST_F(DemoFrame, TheFrameIsTheSameWithoutJobWorkersAndWithAll)
{
    const Picture& alone = s_Shared->withoutWorkers;
    ASSERT_EQ(alone.width, Frame().width);
    ASSERT_EQ(alone.height, Frame().height);
    EXPECT_TRUE(alone.rgba == Frame().rgba);
}
} // namespace

namespace
{
// The marker's box in the frame at a placement, and the band its passes
// sweep: from its start to its target, widened by a fifth of the travel on
// each side for the back curve's overshoot.
FrameBox MarkerBox(const DemoScene& scene, const DemoScene::Marker& marker, const Vec3& at)
{
    Placement placement = marker.start;
    placement.position = at;
    return Bounds(Corners(scene, placement, true, kFrameWidth, kFrameHeight));
}

FrameBox MarkerSweep(const DemoScene& scene, const DemoScene::Marker& marker)
{
    const FrameBox start = MarkerBox(scene, marker, marker.start.position);
    const FrameBox end = MarkerBox(scene, marker, marker.target);
    const double reach = std::abs(end.left - start.left) / 5;
    FrameBox sweep;
    sweep.left = std::min(start.left, end.left) - reach;
    sweep.right = std::max(start.right, end.right) + reach;
    sweep.top = std::min(start.top, end.top);
    sweep.bottom = std::max(start.bottom, end.bottom);
    return sweep;
}

bool Apart(const FrameBox& a, const FrameBox& b)
{
    return a.right < b.left || a.left > b.right || a.bottom < b.top || a.top > b.bottom;
}

// The marker goes back and forth in the upper middle, about 22 % down, from
// 40 % to 60 % across, one second a pass, and nothing else and no still
// probe lies in the band its passes sweep.
TEST_F(DemoSceneLayout, TheMarkerPassesThroughTheUpperMiddleClearOfTheRestAndOfEveryStillProbe)
{
    const double w = kFrameWidth, h = kFrameHeight;
    ASSERT_EQ(scene.markers.size(), 1u);
    const DemoScene::Marker& marker = scene.markers[0];
    const FramePoint start = ProjectToFrame(scene.camera, marker.start.position, kFrameWidth, kFrameHeight);
    const FramePoint end = ProjectToFrame(scene.camera, marker.target, kFrameWidth, kFrameHeight);
    EXPECT_NEAR(start.x / w, 0.4, 0.01);
    EXPECT_NEAR(end.x / w, 0.6, 0.01);
    EXPECT_NEAR(start.y / h, 0.22, 0.01);
    EXPECT_EQ(marker.start.position.y, marker.target.y);
    EXPECT_EQ(marker.passTime, 1.0);
    const FrameBox sweep = MarkerSweep(scene, marker);
    std::vector<std::pair<std::string, FrameBox>> others;
    for (const DemoScene::Quad& quad : scene.quads)
        others.push_back(
            {quad.name, Bounds(Corners(scene, quad.placement, true, kFrameWidth, kFrameHeight))});
    for (const DemoScene::TintedQuad& quad : scene.tintedQuads)
        others.push_back(
            {quad.name, Bounds(Corners(scene, quad.placement, true, kFrameWidth, kFrameHeight))});
    for (const DemoScene::Box& box : scene.boxes)
        others.push_back({box.name, Bounds(Corners(scene, box.placement, false, kFrameWidth, kFrameHeight))});
    for (const DemoScene::FallingBox& falling : scene.fallingBoxes)
    {
        // Everything it passes through on its way down.
        FrameBox path = Bounds(Corners(scene, falling.start.placement, false, kFrameWidth, kFrameHeight));
        const FrameBox rest =
            Bounds(Corners(scene, falling.rest.placement, false, kFrameWidth, kFrameHeight));
        path.bottom = std::max(path.bottom, rest.bottom);
        others.push_back({falling.start.name, path});
    }
    for (const auto& [name, box] : others)
        EXPECT_TRUE(Apart(sweep, box)) << name;
    for (const Probe& probe : ProbesOf(scene, kFrameWidth, kFrameHeight))
        EXPECT_FALSE(sweep.Contains(probe.at)) << probe.what;
}

// bilm's first 150 frames: the marker shows in every one, runs beyond its
// target on the way there, and at a pass's end sits exactly on it.
class DemoMarkerFrames : public ::testing::Test
{
protected:
    static constexpr int kFrames = 150;

    static void SetUpTestSuite()
    {
        s_Shared = std::make_unique<Shared>();
        std::string error;
        if (!ReadDemoScene(s_Shared->scene, error) || s_Shared->scene.markers.empty())
        {
            s_Shared->failure = "no marker in the scene: " + error;
            return;
        }
        s_Shared->failure = BuildDemoBundle(s_Shared->bundle / "Data");
        if (!s_Shared->failure.empty())
            return;
        TemporaryFolder home;
        TemporaryFolder shots;
        const ToolRun run =
            RunBilm(s_Shared->bundle.Path(), home.Path(),
                    "--frames " + std::to_string(kFrames) + " --screenshots '" + shots.Path() + "'");
        if (run.status != 0)
        {
            s_Shared->failure = "bilm failed: " + run.output;
            return;
        }
        const FrameBox sweep = MarkerSweep(s_Shared->scene, s_Shared->scene.markers[0]);
        for (int frame = 0; frame < kFrames; ++frame)
        {
            char name[32];
            std::snprintf(name, sizeof(name), "frame-%05d.png", frame);
            const Picture picture = ReadPicture(shots / name);
            if (picture.width != kFrameWidth || picture.height != kFrameHeight)
            {
                s_Shared->failure = std::string("no frame ") + name;
                return;
            }
            Seen seen;
            seen.lit = FindLitPixels(picture, static_cast<int>(sweep.left), static_cast<int>(sweep.top) - 2,
                                     static_cast<int>(sweep.right), static_cast<int>(sweep.bottom) + 2);
            if (seen.lit.count > 0)
                seen.centre =
                    picture.At((seen.lit.left + seen.lit.right) / 2, (seen.lit.top + seen.lit.bottom) / 2);
            s_Shared->frames.push_back(seen);
        }
    }
    static void TearDownTestSuite() { s_Shared.reset(); }

    void SetUp() override { ASSERT_EQ(s_Shared->failure, ""); }

    struct Seen
    {
        LitPixels lit;
        Rgba8 centre{};
    };
    struct Shared
    {
        TemporaryFolder bundle;
        std::string failure;
        DemoScene scene;
        std::vector<Seen> frames;
    };
    static inline std::unique_ptr<Shared> s_Shared;
};

TEST_F(DemoMarkerFrames, TheMarkerOvershootsItsTargetThenSitsExactlyOnItAtThePassEnd)
{
    const DemoScene& scene = s_Shared->scene;
    const DemoScene::Marker& marker = scene.markers[0];
    const FrameBox target = MarkerBox(scene, marker, marker.target);
    const Rgba8 colour = {static_cast<uint8_t>(std::lround(marker.color[0] * 255)),
                          static_cast<uint8_t>(std::lround(marker.color[1] * 255)),
                          static_cast<uint8_t>(std::lround(marker.color[2] * 255)), 255};
    int firstBeyond = -1;
    int onTargetAfter = -1;
    for (size_t frame = 0; frame < s_Shared->frames.size(); ++frame)
    {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const DemoMarkerFrames::Seen& seen = s_Shared->frames[frame];
        ASSERT_GT(seen.lit.count, 0);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(seen.centre[c], colour[c], 3);
        if (firstBeyond < 0 && seen.lit.right > target.right + 3)
            firstBeyond = static_cast<int>(frame);
        const bool onTarget =
            std::abs(seen.lit.left - target.left) <= 1.5 && std::abs(seen.lit.right - target.right) <= 1.5;
        if (firstBeyond >= 0 && onTargetAfter < 0 && onTarget)
            onTargetAfter = static_cast<int>(frame);
    }
    EXPECT_GE(firstBeyond, 0) << "the marker never ran beyond its target";
    EXPECT_GT(onTargetAfter, firstBeyond) << "the marker never settled on its target after overshooting";
}
} // namespace
