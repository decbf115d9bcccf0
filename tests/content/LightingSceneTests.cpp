// bilm renders the lighting scene (tests/fixtures/lighting) headless: three
// cameras at one place split the portrait frame into thirds, forward on top,
// then deferred shading, then light pre-pass. The last frame is read at probe
// pixels projected from the scene's own numbers: the ground in each cube's
// shadow against the ground just beside it, the ground's streamed picture,
// and the flare the forward camera alone draws. A second run, without
// screen-space collection, has the game's lit surface read the sun's map.
#include "tests/content/BilmRun.h"
#include "tests/content/DemoScene.h"
#include "tests/support/ContentBundle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{
// 150 x 300 points at scale 2: each third is 300 x 200 pixels.
constexpr int kWidth = 300;
constexpr int kThirdHeight = 200;
const char* const kThirdNames[] = {"forward", "deferred shading", "light pre-pass"};

// The cameras' placement in the fixture: (0, 6, -7), 40 degrees down, a
// 50-degree vertical field of view.
DemoScene::Camera SceneCamera()
{
    DemoScene::Camera camera;
    camera.placement.position = {0, 6, -7};
    camera.placement.rotation = {0.34202015, 0, 0, 0.9396926};
    camera.verticalFieldOfView = 50;
    return camera;
}

struct Pixel
{
    int x = 0, y = 0;
};
Pixel InThird(const FramePoint& point, int third)
{
    return {static_cast<int>(point.x), static_cast<int>(point.y) + third * kThirdHeight};
}
Pixel Project(const Vec3& world, int third)
{
    return InThird(ProjectToFrame(SceneCamera(), world, kWidth, kThirdHeight), third);
}

int Brightness(const Rgba8& colour)
{
    return colour[0] + colour[1] + colour[2];
}
std::string Describe(const Rgba8& colour)
{
    return std::to_string(colour[0]) + "," + std::to_string(colour[1]) + "," + std::to_string(colour[2]);
}

// The cubes stand at x = -2 and 2; the sun shines along (1, -1, 0), so each
// cube's shadow covers the ground from its +x face to a unit beyond, within
// the cube's depth. The probe beside it lies as far out, in front of it.
struct GroundProbes
{
    const char* cube;
    Vec3 inShadow;
    Vec3 beside;
};
const GroundProbes kGroundProbes[] = {
    {"left cube", {-1, 0, 0}, {-1, 0, -1.3}},
    {"right cube", {3, 0, 0}, {3, 0, -1.3}},
};

// The spot shines down from the right cube's +x side onto the ground past
// its -x face; the point light stands behind and left of the left cube, so
// its shadow falls in front of that cube. Each probe pair lies in the sun,
// one probe hidden from the local light by a cube, the other not.
struct LocalLightProbes
{
    const char* light;
    Vec3 inShadow;
    Vec3 beside;
};
const LocalLightProbes kSpotProbes{"spot", {1.1, 0, 0}, {1.1, 0, -1.2}};
const LocalLightProbes kPointProbes{"point", {-1.6, 0, -1.0}, {-2.9, 0, -1.0}};

// The flare light's place; its flare's images sit on the light's image, on
// the centre of the view and half as far again beyond it.
const Vec3 kFlareLight{3, 1.5, 9};
const double kFlareImagePlaces[] = {0, 1, 1.5};
Pixel FlareProbe(double along, int third)
{
    const FramePoint light = ProjectToFrame(SceneCamera(), kFlareLight, kWidth, kThirdHeight);
    const FramePoint centre{kWidth * 0.5, kThirdHeight * 0.5, true};
    return InThird({light.x + (centre.x - light.x) * along, light.y + (centre.y - light.y) * along, true}, third);
}

std::string FrameName(int frame)
{
    char name[32];
    std::snprintf(name, sizeof(name), "frame-%05d.png", frame);
    return name;
}

// Builds the content into a bundle and has bilm render it: its last frame,
// null when the build or the run failed (reported).
std::unique_ptr<Picture> RenderScene(const TestContent& content)
{
    TemporaryFolder bundle;
    const ToolRun build = content.Build(bundle / "Data");
    EXPECT_EQ(build.status, 0) << build.errors;
    if (build.status != 0)
        return nullptr;
    TemporaryFolder home;
    std::ofstream(home / "DeviceProfile.txt") << "screenWidth = 150\nscreenHeight = 300\nscreenScale = 2\n";
    TemporaryFolder shots;
    const ToolRun run = RunBilm(bundle.Path(), home.Path(), "--frames 3 --screenshots '" + shots.Path() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    if (run.status != 0)
        return nullptr;
    int last = 0;
    while (std::filesystem::exists(shots / FrameName(last + 1)))
        ++last;
    auto frame = std::make_unique<Picture>(ReadPicture(shots / FrameName(last)));
    EXPECT_EQ(frame->width, kWidth);
    EXPECT_EQ(frame->height, 3 * kThirdHeight);
    return frame->width == kWidth && frame->height == 3 * kThirdHeight ? std::move(frame) : nullptr;
}

class LightingScene : public ::testing::Test
{
public:
    static const Picture& Frame() { return *s_Frame; }

protected:
    static void SetUpTestSuite() { s_Frame = RenderScene(TestContent(TestContent::Start::kLighting)); }
    static void TearDownTestSuite() { s_Frame.reset(); }
    void SetUp() override { ASSERT_NE(s_Frame, nullptr); }
    static std::unique_ptr<Picture> s_Frame;
};
std::unique_ptr<Picture> LightingScene::s_Frame;

Rgba8 At(const Picture& frame, const Pixel& pixel)
{
    return frame.At(pixel.x, pixel.y);
}
Rgba8 At(const Pixel& pixel)
{
    return At(LightingScene::Frame(), pixel);
}

// Within a few 8-bit steps in every channel.
bool Agree(const Rgba8& a, const Rgba8& b)
{
    for (int channel = 0; channel < 3; ++channel)
        if (std::abs(a[channel] - b[channel]) > 4)
            return false;
    return true;
}

// The collected shadow darkens the ground where the cube hides the sun: by a
// fifth of the lit value at least, the lit ground itself clearly lit.
void ExpectCubeShadows(const Picture& frame, int third)
{
    for (const GroundProbes& probes : kGroundProbes)
    {
        SCOPED_TRACE(std::string(kThirdNames[third]) + ", " + probes.cube);
        const Rgba8 shadowed = At(frame, Project(probes.inShadow, third));
        const Rgba8 lit = At(frame, Project(probes.beside, third));
        EXPECT_GE(Brightness(lit), 120) << Describe(lit);
        EXPECT_LE(Brightness(shadowed) * 5, Brightness(lit) * 4)
            << "in shadow " << Describe(shadowed) << ", beside it " << Describe(lit);
    }
}

// Where the sun reaches the ground it adds all of its light: the lit ground
// less the ground in a cube's shadow (the ambient alone) is the picture's
// blue field (64, 128, 224) under the sun's 0.8 at 45 degrees. A lit ground
// that shadows itself where the soft filter reads the map beside the pixel
// keeps back part of it.
void ExpectFullSunOnGround(int third)
{
    const double sun = 0.8 * std::sqrt(0.5);
    const int field[3] = {64, 128, 224};
    for (const GroundProbes& probes : kGroundProbes)
    {
        const Rgba8 shadowed = At(Project(probes.inShadow, third));
        const Rgba8 lit = At(Project(probes.beside, third));
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(lit[channel] - shadowed[channel], field[channel] * sun, 3.0)
                << kThirdNames[third] << ", " << probes.cube << ": lit " << Describe(lit) << ", in shadow "
                << Describe(shadowed);
    }
}

// The forward loop's additional-light pass darkens the ground where a cube
// hides the spot or the point light: by a fifth of the lit value at least.
void ExpectLocalLightShadow(const Picture& frame, const LocalLightProbes& probes, int third)
{
    SCOPED_TRACE(std::string(kThirdNames[third]) + ", " + probes.light);
    const Rgba8 shadowed = At(frame, Project(probes.inShadow, third));
    const Rgba8 lit = At(frame, Project(probes.beside, third));
    EXPECT_LE(Brightness(shadowed) * 5, Brightness(lit) * 4)
        << "in shadow " << Describe(shadowed) << ", beside it " << Describe(lit);
}

// The ground's picture is a blue field: white (nothing uploaded) would light
// grey, every channel alike.
void ExpectGroundPicture(int third)
{
    for (const GroundProbes& probes : kGroundProbes)
    {
        const Rgba8 ground = At(Project(probes.beside, third));
        EXPECT_GE(ground[2], ground[0] + 60) << kThirdNames[third] << ", " << probes.cube << ": " << Describe(ground);
    }
}

// The forward path lights the ground as this third does, in shadow and out.
void ExpectGroundAsForward(const Picture& frame, int third)
{
    for (const GroundProbes& probes : kGroundProbes)
        for (const Vec3& place : {probes.inShadow, probes.beside})
        {
            const Rgba8 forward = At(frame, Project(place, 0));
            const Rgba8 other = At(frame, Project(place, third));
            EXPECT_TRUE(Agree(forward, other))
                << probes.cube << ": forward " << Describe(forward) << ", " << kThirdNames[third] << " "
                << Describe(other);
        }
}

TEST_F(LightingScene, TheForwardThirdShowsTheShadowsAndTheStreamedPicture)
{
    ExpectCubeShadows(Frame(), 0);
    ExpectFullSunOnGround(0);
    ExpectLocalLightShadow(Frame(), kSpotProbes, 0);
    ExpectGroundPicture(0);
}

// The point light's shadow comes from its cube map, read with the
// direction from the light.
TEST_F(LightingScene, TheForwardThirdShowsThePointLightsShadow)
{
    ExpectLocalLightShadow(Frame(), kPointProbes, 0);
}

// The ground has no deferred pass either: drawn forward after the G-buffer
// loop, it takes the sun's shadow collected from the depth the loop left,
// and the local lights' from their own maps, as the forward third does.
TEST_F(LightingScene, TheDeferredShadingThirdShowsWhatTheForwardThirdShows)
{
    ExpectCubeShadows(Frame(), 1);
    ExpectFullSunOnGround(1);
    ExpectLocalLightShadow(Frame(), kSpotProbes, 1);
    ExpectLocalLightShadow(Frame(), kPointProbes, 1);
    ExpectGroundPicture(1);
    ExpectGroundAsForward(Frame(), 1);
}

// The ground has no pre-pass passes: it is drawn forward after the loop,
// and shows the cubes' shadows only from the depth the loop left for it.
TEST_F(LightingScene, TheLightPrePassThirdShowsTheShadowsAndTheStreamedPicture)
{
    ExpectCubeShadows(Frame(), 2);
    ExpectFullSunOnGround(2);
    ExpectLocalLightShadow(Frame(), kSpotProbes, 2);
    ExpectLocalLightShadow(Frame(), kPointProbes, 2);
    ExpectGroundPicture(2);
}

// Drawn forward after the pre-pass loop, the ground takes the spot and the
// point light besides the sun, as it does in the forward third.
TEST_F(LightingScene, TheLightPrePassThirdsGroundMatchesTheForwardThird)
{
    ExpectGroundAsForward(Frame(), 2);
}

// The forward camera's flare layer draws the light's flare over its third;
// the deferred cameras have none, and their thirds show the same there.
TEST_F(LightingScene, TheForwardThirdAloneShowsTheFlare)
{
    for (const double along : kFlareImagePlaces)
    {
        SCOPED_TRACE(along);
        const Rgba8 flared = At(FlareProbe(along, 0));
        const Rgba8 deferred = At(FlareProbe(along, 1));
        EXPECT_GE(Brightness(flared), Brightness(deferred) + 60)
            << "forward " << Describe(flared) << ", " << kThirdNames[1] << " " << Describe(deferred);
    }
}

TEST_F(LightingScene, TheLightPrePassThirdShowsNoFlare)
{
    for (const double along : kFlareImagePlaces)
    {
        const Rgba8 deferred = At(FlareProbe(along, 1));
        const Rgba8 prePass = At(FlareProbe(along, 2));
        EXPECT_TRUE(Agree(deferred, prePass))
            << along << ": " << kThirdNames[1] << " " << Describe(deferred) << ", " << kThirdNames[2] << " "
            << Describe(prePass);
    }
}
} // namespace

namespace
{
// Replaces every `from` in one description of the content folder.
void ReplaceInContent(const TestContent& content, const std::string& name, const std::string& from,
                      const std::string& to)
{
    std::ifstream in(content.Path() + "/" + name);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NE(text.find(from), std::string::npos) << name << " lacks " << from;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    content.Write(name, text);
}

// Without screen-space collection the forward loop's receivers read the
// sun's own map: the game's lit surface and the scene's textured one each
// sample it in their base pass, and each cube's shadow darkens the ground as
// before.
TEST(LightingSceneWithoutScreenSpaceShadows, EachLitSurfaceReadsTheSunsMap)
{
    const struct
    {
        const char* ground;
        const char* shader;
    } cases[] = {
        {"the game's lit surface", "&sharedassets0.assets:2"},
        {"the scene's textured surface", "&150"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.ground);
        const TestContent content(TestContent::Start::kLighting);
        ReplaceInContent(content, "globalgamemanagers.objects", "{useScreenSpaceShadows: true}",
                         "{useScreenSpaceShadows: false}");
        ReplaceInContent(content, "level0.objects", "m_Name: \"Ground\"\n  m_Shader: &150",
                         std::string("m_Name: \"Ground\"\n  m_Shader: ") + test.shader);
        const std::unique_ptr<Picture> frame = RenderScene(content);
        ASSERT_NE(frame, nullptr);
        ExpectCubeShadows(*frame, 0);
    }
}
} // namespace

namespace
{
// With the game's lit surface the ground has deferred passes: the deferred
// loops draw it themselves and light it only in their lights' passes, which
// must darken it where a cube hides each light, as the forward third does.
TEST(LightingSceneWithALitGround, TheDeferredLightPassesDrawEachLightsShadow)
{
    const TestContent content(TestContent::Start::kLighting);
    ReplaceInContent(content, "level0.objects", "m_Name: \"Ground\"\n  m_Shader: &150",
                     "m_Name: \"Ground\"\n  m_Shader: &sharedassets0.assets:2");
    const std::unique_ptr<Picture> frame = RenderScene(content);
    ASSERT_NE(frame, nullptr);
    for (const int third : {1, 2})
    {
        ExpectCubeShadows(*frame, third);
        ExpectLocalLightShadow(*frame, kSpotProbes, third);
        ExpectLocalLightShadow(*frame, kPointProbes, third);
        ExpectGroundAsForward(*frame, third);
    }
}
} // namespace

namespace
{
// The point light of the fixture, dimmed so that the ground stays below
// white where it shines straight down.
const Vec3 kPointLight{-3, 1.8, 0.8};
constexpr double kPointRange = 3.5;
constexpr double kPointIntensity = 4;
const double kPointColour[3] = {0.7, 0.8, 1.0};

// The light's falloff at the squared distance over the squared range: a
// steep fall, faded out linearly over the last stretch of the range.
double Falloff(double x)
{
    const double near = 1.0 / (1.0 + 25.0 * x);
    if (x < 0.64)
        return near;
    return x <= 1.0 ? near * (1.0 - (x - 0.64) / 0.36) : 0.0;
}

// A local light falls off over its range alike on every path: with the
// game's lit surface under the ground, the forward third lights it in the
// point light's additive pass, the deferred thirds in their light passes.
// With the sun out the ground less the ground beyond the light's reach (the
// ambient alone) is the light's share: its colour times the falloff and the
// facing. The probes lie ever farther from the light's foot, away from the
// cube, so nothing hides them from it; the last lies in the faded stretch.
TEST(LightingSceneWithALitGround, APointLightFallsOffAlikeOnEveryPath)
{
    const TestContent content(TestContent::Start::kLighting);
    ReplaceInContent(content, "level0.objects", "m_Name: \"Ground\"\n  m_Shader: &150",
                     "m_Name: \"Ground\"\n  m_Shader: &sharedassets0.assets:2");
    ReplaceInContent(content, "level0.objects", "m_Intensity: 0.8", "m_Intensity: 0");
    ReplaceInContent(content, "level0.objects", "m_Intensity: 8\n  m_Range: 3.5", "m_Intensity: 4\n  m_Range: 3.5");
    const std::unique_ptr<Picture> frame = RenderScene(content);
    ASSERT_NE(frame, nullptr);
    const Vec3 beyondReach{-4.5, 0, 4};
    const Vec3 places[] = {{-3, 0, 0.8}, {-4, 0, 0.8}, {-4.8, 0, 0.8}, {-5.3, 0, 0.8}};
    for (int third = 0; third < 3; ++third)
    {
        const Rgba8 ambient = At(*frame, Project(beyondReach, third));
        for (const Vec3& place : places)
        {
            const Vec3 toLight{kPointLight.x - place.x, kPointLight.y - place.y, kPointLight.z - place.z};
            const double squaredDistance = toLight.x * toLight.x + toLight.y * toLight.y + toLight.z * toLight.z;
            const double facing = toLight.y / std::sqrt(squaredDistance);
            const double share = kPointIntensity * Falloff(squaredDistance / (kPointRange * kPointRange)) * facing;
            const Rgba8 lit = At(*frame, Project(place, third));
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(lit[channel] - ambient[channel], 255.0 * kPointColour[channel] * share, 3.0)
                    << kThirdNames[third] << ", " << place.x << " along x: " << Describe(lit) << ", beyond reach "
                    << Describe(ambient);
        }
    }
}
} // namespace

namespace
{
// A sun with a cookie lights every third through it; the forward third draws
// it, shadow and all, in the additive pass, as a cookied sun is never the
// main light. The cookie fades from opaque at its left edge to clear at its
// right, and it spans eight units of the light's plane, whose x axis runs
// along -z on the ground: the sun's share of the ground is 1/2 + z/8 of its
// full share. The ground less the ground in a cube's shadow (the ambient
// alone) is that share. The probes lie in the sun, out of the local lights'
// reach.
TEST(LightingSceneWithALitGround, ASunsCookieShadesEveryThird)
{
    const TestContent content(TestContent::Start::kLighting);
    ReplaceInContent(content, "level0.objects", "m_Name: \"Ground\"\n  m_Shader: &150",
                     "m_Name: \"Ground\"\n  m_Shader: &sharedassets0.assets:2");
    content.Write("textures/SunCookie.texture", "falloff 256\n");
    ReplaceInContent(content, "level0.objects", "object Shader 150 from",
                     "object Texture2D 190 from \"textures/SunCookie.texture\"\n  m_Name: \"Sun Cookie\"\n"
                     "  m_TextureSettings: {m_FilterMode: 1, m_WrapMode: 1}\n\nobject Shader 150 from");
    ReplaceInContent(content, "level0.objects", "m_Intensity: 0.8\n",
                     "m_Intensity: 0.8\n  m_CookieSize: 8\n  m_Cookie: &190\n");
    const std::unique_ptr<Picture> frame = RenderScene(content);
    ASSERT_NE(frame, nullptr);
    const double fullShare = 255.0 * 0.8 * std::sqrt(0.5);
    const Vec3 places[] = {{1, 0, 1.5}, {-1, 0, -1.3}, {3, 0, -1.3}, {1, 0, -3}};
    for (int third = 0; third < 3; ++third)
    {
        const Rgba8 ambient = At(*frame, Project(kGroundProbes[1].inShadow, third));
        for (const Vec3& place : places)
        {
            const Rgba8 lit = At(*frame, Project(place, third));
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(lit[channel] - ambient[channel], fullShare * (0.5 + place.z / 8.0), 3.0)
                    << kThirdNames[third] << ", at (" << place.x << ", " << place.z << "): " << Describe(lit)
                    << ", in shadow " << Describe(ambient);
        }
    }
}
} // namespace
