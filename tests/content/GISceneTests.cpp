// bilm renders the realtime-GI scene (tests/fixtures/gi) headless, its GI
// data written into the content folder here by the chunk writer and taken
// into the data folder by the bundle builder as they are. A probe on the
// floor by the wall shows the floor's realtime GI there, set against the same
// frame with realtime lightmaps off and with a black wall; a second camera
// shows the whole atlas texel for texel in the frame's bottom left, which is
// read back and set against the kit solving the same data with the scene's
// inputs.
#include "tests/content/BilmRun.h"
#include "tests/content/DemoScene.h"
#include "tests/platform/gikit/KitFixture.h"
#include "tests/support/ContentBundle.h"
#include "tests/support/GIChunkWriter.h"

#include "Runtime/GI/Enlighten/GIFiles.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Textures/LightAttenuation.h"
#include "platform/gikit/KitLights.h"
#include "platform/gikit/KitSolve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using namespace gitest;

constexpr int kFrameSize = 160;
constexpr int kSystemSize = 4;
constexpr int kAtlasSize = 8;
const Id kFloor = MakeId(0x3f, 1);
const Id kWall = MakeId(0x3f, 2);
// Where each system's 4 x 4 texels lie in the atlas.
constexpr int kFloorOffsetX = 0;
constexpr int kWallOffsetX = 4;

// The scene's numbers (tests/fixtures/gi/level0.objects).
constexpr float kAmbient = 0.5f;
constexpr float kLightPosition[3] = {0, 1.2f, 1.4f};
constexpr float kLightRange = 3;
// The probe lies over the floor's texel (2, 3), the row by the wall.
const Vec3 kProbe{0.5, 0, 1.5};

Hash128 HashOf(const Id& id)
{
    Hash128 hash;
    std::memcpy(&hash, id.data(), sizeof(hash));
    return hash;
}

// One cluster per texel of a unit square each, texel (x, y) its cluster
// y * 4 + x, placed by `place`.
template <class Place>
SystemDescription GridSystem(const Id& id, const Id& instance, const float normal[3], Place place)
{
    SystemDescription system;
    system.id = id;
    system.width = kSystemSize;
    system.height = kSystemSize;
    for (int y = 0; y < kSystemSize; ++y)
        for (int x = 0; x < kSystemSize; ++x)
        {
            ClusterDescription cluster;
            place(x, y, cluster.position);
            std::copy(normal, normal + 3, cluster.normal);
            cluster.instance = instance;
            system.clusters.push_back(cluster);
            system.texelClusters.push_back(uint32_t(y * kSystemSize + x));
        }
    return system;
}

// The floor's texels run along +x and then +z; the wall's along +x and up.
SystemDescription FloorSystem()
{
    const float up[3] = {0, 1, 0};
    return GridSystem(kFloor, MakeId(0xB1), up,
                      [](int x, int y, float* p)
                      {
                          p[0] = -1.5f + x;
                          p[1] = 0;
                          p[2] = -1.5f + y;
                      });
}
SystemDescription WallSystem()
{
    const float towardsCamera[3] = {0, 0, -1};
    return GridSystem(kWall, MakeId(0xB2), towardsCamera,
                      [](int x, int y, float* p)
                      {
                          p[0] = -1.5f + x;
                          p[1] = 0.5f + y;
                          p[2] = 2;
                      });
}

// Every data file of a system, named as the player looks for it.
void PutSystem(const std::filesystem::path& directory, const SystemDescription& system)
{
    const auto put = [&](const std::string& extension, const Bytes& bytes)
    {
        const std::filesystem::path path = directory / GetGIFileName(HashOf(system.id), extension);
        std::filesystem::create_directories(path.parent_path());
        WriteFile(path.string(), bytes);
    };
    const size_t texels = size_t(system.width) * system.height;
    put("iws.neo", InputWorkspaceChunk(system).Write());
    put("vis", VisibilityFile(Bytes(20, 0x5A)));
    put("rsc.neo", SystemCoreChunk(system).Write());
    put("caw", MaterialDataChunk(system).Write());
    put("rgb", DirectionalityFile(system.width, system.height, std::vector<uint32_t>(texels, 0x80808080u)));
    put("ecm", FloatGridFile(system.width, system.height, std::vector<float>(texels, 1.0f)));
}

std::string FrameName(int frame)
{
    char name[32];
    std::snprintf(name, sizeof(name), "frame-%05d.png", frame);
    return name;
}

// A change to the scene's level: `from` replaced by `to`.
struct LevelEdit
{
    std::string from;
    std::string to;
};
const LevelEdit kRealtimeLightmapsOff{"m_EnableRealtimeLightmaps: true", "m_EnableRealtimeLightmaps: false"};
const LevelEdit kBlackWall{"{r: 0.9, g: 0.3, b: 0.2, a: 1}", "{r: 0, g: 0, b: 0, a: 1}"};

// The scene's last frame of four, its level edited.
Picture RenderScene(const std::vector<LevelEdit>& edits, std::string& output)
{
    const TestContent content(TestContent::Start::kGi);
    PutSystem(std::filesystem::path(content.Path()) / "Assets/Scenes/GI/Bounce", FloorSystem());
    PutSystem(std::filesystem::path(content.Path()) / "Assets/Scenes/GI/Bounce", WallSystem());
    if (!edits.empty())
    {
        std::ifstream in(std::filesystem::path(content.Path()) / "level0.objects");
        std::string level((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const LevelEdit& edit : edits)
        {
            const size_t at = level.find(edit.from);
            if (at == std::string::npos)
            {
                output = "the level holds no " + edit.from;
                return {};
            }
            level.replace(at, edit.from.size(), edit.to);
        }
        content.Write("level0.objects", level);
    }
    TemporaryFolder bundle;
    const ToolRun build = content.Build(bundle / "Data");
    if (build.status != 0)
    {
        output = build.errors;
        return {};
    }
    TemporaryFolder home;
    std::ofstream(home / "DeviceProfile.txt")
        << "screenWidth = " << kFrameSize << "\nscreenHeight = " << kFrameSize << "\nscreenScale = 1\n";
    TemporaryFolder shots;
    const ToolRun run =
        RunBilm(bundle.Path(), home.Path(), "--frames 4 --screenshots '" + shots.Path() + "'");
    output = run.output;
    if (run.status != 0)
        return {};
    int last = 0;
    while (std::filesystem::exists(shots / FrameName(last + 1)))
        ++last;
    return ReadPicture(shots / FrameName(last));
}

class GIScene : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_On = new Picture(RenderScene({}, s_OnOutput));
        s_Off = new Picture(RenderScene({kRealtimeLightmapsOff}, s_OffOutput));
        s_BlackWall = new Picture(RenderScene({kBlackWall}, s_BlackWallOutput));
    }
    static void TearDownTestSuite()
    {
        delete s_On;
        delete s_Off;
        delete s_BlackWall;
        s_On = s_Off = s_BlackWall = nullptr;
    }
    void SetUp() override
    {
        ASSERT_EQ(s_On->width, kFrameSize) << s_OnOutput;
        ASSERT_EQ(s_Off->width, kFrameSize) << s_OffOutput;
        ASSERT_EQ(s_BlackWall->width, kFrameSize) << s_BlackWallOutput;
    }

    static Picture* s_On;
    static Picture* s_Off;
    static Picture* s_BlackWall;
    static std::string s_OnOutput;
    static std::string s_OffOutput;
    static std::string s_BlackWallOutput;
};
Picture* GIScene::s_On = nullptr;
Picture* GIScene::s_Off = nullptr;
Picture* GIScene::s_BlackWall = nullptr;
std::string GIScene::s_OnOutput;
std::string GIScene::s_OffOutput;
std::string GIScene::s_BlackWallOutput;

DemoScene::Camera MainCamera()
{
    DemoScene::Camera camera;
    camera.placement.position = {0, 2.5, -3.5};
    camera.placement.rotation = {0.21643961, 0, 0, 0.976296};
    camera.verticalFieldOfView = 60;
    return camera;
}

int Brightness(const Rgba8& colour)
{
    return colour[0] + colour[1] + colour[2];
}

TEST_F(GIScene, TheProbeByTheWallIsLitByTheRealtimeGI)
{
    const FramePoint probe = ProjectToFrame(MainCamera(), kProbe, kFrameSize, kFrameSize);
    ASSERT_TRUE(probe.inFront);
    const Rgba8 on = s_On->At(int(probe.x), int(probe.y));
    const Rgba8 off = s_Off->At(int(probe.x), int(probe.y));
    EXPECT_GT(Brightness(on), Brightness(off) + 30)
        << "on " << int(on[0]) << "," << int(on[1]) << "," << int(on[2]) << "; off " << int(off[0]) << ","
        << int(off[1]) << "," << int(off[2]);
}
// The wall is a GI system apart from the floor's, so the light its albedo
// bounces onto the floor reaches the probe only across systems: a black wall
// sends none, the red wall mostly red.
TEST_F(GIScene, TheProbeByTheWallTakesTheLightTheWallBounces)
{
    const FramePoint probe = ProjectToFrame(MainCamera(), kProbe, kFrameSize, kFrameSize);
    ASSERT_TRUE(probe.inFront);
    const Rgba8 coloured = s_On->At(int(probe.x), int(probe.y));
    const Rgba8 black = s_BlackWall->At(int(probe.x), int(probe.y));
    EXPECT_GT(int(coloured[0]), int(black[0]) + 3)
        << "red wall " << int(coloured[0]) << "," << int(coloured[1]) << "," << int(coloured[2])
        << "; black wall " << int(black[0]) << "," << int(black[1]) << "," << int(black[2]);
    EXPECT_GT(int(coloured[0]) - int(black[0]), int(coloured[2]) - int(black[2]))
        << "the bounce takes the wall's red";
}

// The kit's pool threads announce themselves when they start: in the GI
// scene, and never in a scene without GI data.
TEST_F(GIScene, OnlyAScenesGIDataStartsTheKitsThreads)
{
    EXPECT_NE(s_OnOutput.find("worker threads for Enlighten."), std::string::npos);
    const TestContent demo(TestContent::Start::kDemo);
    TemporaryFolder bundle;
    const ToolRun build = demo.Build(bundle / "Data");
    ASSERT_EQ(build.status, 0) << build.errors;
    TemporaryFolder home;
    const ToolRun run = RunBilm(bundle.Path(), home.Path(), "--frames 2");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("worker threads for Enlighten."), std::string::npos) << run.output;
}

// The kit solving the scene's data with the scene's inputs: the flat
// ambient as a uniform environment, the point light as the engine hands it
// over (white, intensity and bounce 1: colour 1), the solver at the scene's
// scales, each system's albedo its material's colour over the white texture
// as the meta pass renders it. Each system's clusters lie in one plane, so
// the light bounced is the other system's.
struct KitModel
{
    KitModel() : floorObjects(FloorSystem()), wallObjects(WallSystem())
    {
        manager = gikit::NewObject<PixelManager>("PixelManager", gikit::UpdateManagerProperties{}, threads);
        const gikit::GeoGuid environment = GuidOf(MakeId(0xE0));
        floor = Add(floorObjects, environment);
        wall = Add(wallObjects, environment);
        SetUniformAlbedo(*manager, floorObjects, 0.8f, 0.8f, 0.8f);
        SetUniformAlbedo(*manager, wallObjects, 0.9f, 0.3f, 0.2f);
        const float ambient = GammaToLinearSpace(kAmbient);
        const std::vector<float> cube = UniformCube(8, ambient, ambient, ambient);
        manager->SetEnvironment(environment, 8, cube.data());
        manager->CommitEnvironment();
        gikit::SolverSettings settings;
        settings.bounceScale = 1;
        settings.indirectOutputScale = 1;
        manager->SetSolverSettings(settings);
        for (int sample = 0; sample < gikit::kFalloffSampleCount; ++sample)
        {
            const float d = gikit::FalloffDistance(sample);
            falloff.values[gikit::kFalloffFirstEntry + sample] = LightAttenuationFalloff(d * d);
        }
        gikit::PointLight light;
        std::copy(kLightPosition, kLightPosition + 3, light.position);
        light.position[3] = 1;
        std::fill(light.colour, light.colour + 4, 1.0f);
        light.range = kLightRange;
        light.falloff = &falloff;
        gikit::LightIdentification id;
        id.guid = GuidOf(MakeId(0x11));
        manager->UpdateLight(id, light);
        manager->Update();
        manager->Flush();
    }
    ~KitModel() { manager->Release(); }
    PixelSystem* Add(const ReadSystem& objects, const gikit::GeoGuid& environment)
    {
        auto* system = static_cast<PixelSystem*>(manager->AllocateSystem(objects.Desc()));
        EXPECT_TRUE(manager->AddSystem(system));
        manager->SetSystemEnvironment(system->GetId(), environment);
        return system;
    }

    HostThreads threads;
    ReadSystem floorObjects, wallObjects;
    gikit::LightFalloffTable falloff;
    PixelManager* manager = nullptr;
    PixelSystem* floor = nullptr;
    PixelSystem* wall = nullptr;
};

// The atlas view fills the frame's bottom left 80 x 40 pixels: the colour
// bytes in its left half, the multiplier in its right, 5 x 5 pixels a texel,
// row 0 at the bottom.
uint32_t AtlasTexelInFrame(const Picture& frame, int x, int y)
{
    const int column = x * 5 + 2;
    const int row = kFrameSize - 1 - (y * 5 + 2);
    const Rgba8 colour = frame.At(column, row);
    const Rgba8 multiplier = frame.At(40 + column, row);
    return uint32_t(colour[0]) | uint32_t(colour[1]) << 8 | uint32_t(colour[2]) << 16 |
           uint32_t(multiplier[0]) << 24;
}

TEST_F(GIScene, TheAtlasHoldsTheKitsSolutionInEachSystemsRectangleAndNothingBeyond)
{
    const KitModel model;
    struct Rectangle
    {
        const char* system;
        const PixelSystem* solved;
        int offsetX;
    };
    const Rectangle rectangles[] = {{"floor", model.floor, kFloorOffsetX},
                                    {"wall", model.wall, kWallOffsetX}};
    for (const Rectangle& rectangle : rectangles)
        for (int y = 0; y < kSystemSize; ++y)
            for (int x = 0; x < kSystemSize; ++x)
            {
                SCOPED_TRACE(std::string(rectangle.system) + " texel " + std::to_string(x) + "," +
                             std::to_string(y));
                const gikit::Rgb expected = gikit::DecodeRgbm(rectangle.solved->Texel(x, y));
                const gikit::Rgb shown =
                    gikit::DecodeRgbm(AtlasTexelInFrame(*s_On, rectangle.offsetX + x, y));
                // One step of the larger multiplier's channels either way.
                const float step =
                    5.0f * std::max({expected.r, expected.g, expected.b, 0.05f}) / 255.0f * 1.5f;
                EXPECT_GT(expected.r, 0.1f) << "the kit's solution is lit";
                EXPECT_NEAR(shown.r, expected.r, step);
                EXPECT_NEAR(shown.g, expected.g, step);
                EXPECT_NEAR(shown.b, expected.b, step);
            }
    for (int y = kSystemSize; y < kAtlasSize; ++y)
        for (int x = 0; x < kAtlasSize; ++x)
            EXPECT_EQ(AtlasTexelInFrame(*s_On, x, y) & 0xFF000000u, 0u) << "texel " << x << "," << y;
}
} // namespace
