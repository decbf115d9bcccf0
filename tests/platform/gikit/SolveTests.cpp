/*
 * Checks the light the kit computes, from single formulas up to encoded output texels. SolveScene
 * puts a floor and a wall into one system and SeparateSystems puts the same two surfaces into two,
 * so bounces inside a system and between systems can be compared. A test changes the scene with
 * commands on the manager, calls Solve to update and flush, then reads texels on the same thread.
 * Expected values can be worked out by hand from environment, light and emission, while the wall's
 * bounce is checked as a gain over the environment.
 */
#include "KitFixture.h"

#include "platform/gikit/KitSolve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>

using namespace gitest;

namespace
{
const gikit::GeoGuid kEnvironment = GuidOf(MakeId(0, 8));
constexpr int kCubeResolution = 4;

// Within what RGBM of range 5 in eight bits can hold.
void ExpectDecodes(uint32_t texel, float r, float g, float b, const char* where)
{
    gikit::Rgb decoded = gikit::DecodeRgbm(texel);
    float tolerance = 5.0f / 255.0f;
    EXPECT_NEAR(decoded.r, r, tolerance) << where;
    EXPECT_NEAR(decoded.g, g, tolerance) << where;
    EXPECT_NEAR(decoded.b, b, tolerance) << where;
}

// A floor cluster facing up at the origin and a wall cluster facing it from
// one unit along +x; texel 2 shows no cluster.
SystemDescription FloorAndWall()
{
    SystemDescription system = RowSystem(MakeId(0x3f, 2), 2);
    system.clusters[1].position[0] = 1;
    // The wall is raised as well as moved. At height 0 the line from floor to wall would lie in
    // the floor's plane, at right angles to its upward normal, and nothing would bounce between
    // them. At (1, 1) the line meets both normals at 45 degrees, a cosine of about 0.71.
    system.clusters[1].position[1] = 1;
    system.clusters[1].normal[0] = -1;
    system.clusters[1].normal[1] = 0;
    system.width = 3;
    // Width and map grow together, because AllocateSystem refuses a map shorter than the output.
    system.texelClusters.push_back(kNoCluster);
    return system;
}

// One manager over the floor and wall, threaded over two pool threads unless
// stopped, with a uniform environment bound to the system.
struct SolveScene
{
    explicit SolveScene(float r = 0.2f, float g = 0.5f, float b = 1.2f) : objects(FloorAndWall())
    {
        gikit::UpdateManagerProperties properties;
        properties.threadGroup = group = new PoolThreadGroup(2);
        manager = gikit::NewObject<PixelManager>("PixelManager", properties, threads);
        system = static_cast<PixelSystem*>(manager->AllocateSystem(objects.Desc()));
        EXPECT_TRUE(manager->AddSystem(system));
        manager->SetSystemEnvironment(system->GetId(), kEnvironment);
        SetEnvironment(r, g, b);
    }
    // Runs before the members go, so objects and threads still exist while the manager shuts down.
    ~SolveScene() { manager->Release(); }

    void SetEnvironment(float r, float g, float b)
    {
        std::vector<float> cube = UniformCube(kCubeResolution, r, g, b);
        manager->SetEnvironment(kEnvironment, kCubeResolution, cube.data());
        manager->CommitEnvironment();
    }
    void Solve()
    {
        manager->Update();
        manager->Flush();
    }
    void SetAlbedo(float floor, float wall)
    {
        // Two clusters: one albedo texel each, emission texels black.
        uint8_t f = uint8_t(std::lround(floor * 255)), w = uint8_t(std::lround(wall * 255));
        std::vector<uint8_t> albedo = {f, f, f, 255, w, w, w, 255, 0, 0, 0, 0};
        std::vector<uint8_t> emission(12, 0);
        SetMaterialTextures(albedo, emission);
    }
    void SetMaterialTextures(const std::vector<uint8_t>& albedo, const std::vector<uint8_t>& emission)
    {
        auto* md = objects.materialData;
        // Refilling with zeros discards what the previous buffers held. The memory is kept in
        // members because the emission test goes on working with it after this call.
        workspaceMemory.assign(size_t(gikit::CalcDynamicMaterialWorkspaceSize(md)), 0);
        albedoMemory.assign(size_t(gikit::CalcAlbedoBufferSize(objects.workspace)), 0);
        emissiveMemory.assign(size_t(gikit::CalcEmissiveBufferSize(objects.workspace)), 0);
        auto* workspace = gikit::CreateDynamicMaterialWorkspace(md, workspaceMemory.data());
        auto* albedoBuffer = gikit::CreateAlbedoBuffer(objects.workspace, albedoMemory.data());
        auto* emissiveBuffer = gikit::CreateEmissiveBuffer(objects.workspace, emissiveMemory.data());
        // Three texels in one row of 12 bytes; a texture of another size than the system's would
        // give 0 instead of 1.
        ASSERT_EQ(gikit::InitialiseAlbedoBufferFromTexture(workspace, md, {albedo.data(), 3, 1, 12}, 1,
                                                           albedoBuffer),
                  1);
        ASSERT_EQ(gikit::InitialiseEmissiveBufferFromTexture(workspace, md, {emission.data(), 3, 1, 12},
                                                             97.0f, 1, emissiveBuffer),
                  1);
        gikit::SystemAlbedoData data;
        data.albedo = albedoBuffer;
        data.emissive = emissiveBuffer;
        manager->SetSystemAlbedo(system->GetId(), data);
    }

    ReadSystem objects;
    HostThreads threads;
    PoolThreadGroup* group;
    PixelManager* manager;
    PixelSystem* system;
    std::vector<uint8_t> workspaceMemory, albedoMemory, emissiveMemory;
};

// The floor and the wall of FloorAndWall, each a system of its own, threaded
// over two pool threads, both under the uniform environment.
struct SeparateSystems
{
    static SystemDescription Floor() { return RowSystem(MakeId(0x3f, 3), 1); }
    static SystemDescription Wall()
    {
        SystemDescription system = RowSystem(MakeId(0x3f, 4), 1);
        const SystemDescription whole = FloorAndWall();
        // Takes the geometry from FloorAndWall, so the two arrangements cannot drift apart and
        // their texels can be compared for equality.
        std::copy_n(whole.clusters[1].position, 3, system.clusters[0].position);
        std::copy_n(whole.clusters[1].normal, 3, system.clusters[0].normal);
        return system;
    }

    // The limiter is not owned and must outlive the scene, so declare it first; null sets no
    // limit.
    explicit SeparateSystems(int poolThreads = 2, gikit::IStopObject* limiter = nullptr)
        : floorObjects(Floor()), wallObjects(Wall())
    {
        gikit::UpdateManagerProperties properties;
        properties.threadGroup = new PoolThreadGroup(poolThreads);
        properties.limiter = limiter;
        manager = gikit::NewObject<PixelManager>("PixelManager", properties, threads);
        floor = Add(floorObjects);
        wall = Add(wallObjects);
        std::vector<float> cube = UniformCube(kCubeResolution, 0.2f, 0.5f, 1.2f);
        manager->SetEnvironment(kEnvironment, kCubeResolution, cube.data());
        manager->CommitEnvironment();
    }
    ~SeparateSystems() { manager->Release(); }

    PixelSystem* Add(const ReadSystem& objects)
    {
        auto* system = static_cast<PixelSystem*>(manager->AllocateSystem(objects.Desc()));
        EXPECT_TRUE(manager->AddSystem(system));
        manager->SetSystemEnvironment(system->GetId(), kEnvironment);
        return system;
    }
    void Solve()
    {
        manager->Update();
        manager->Flush();
    }

    ReadSystem floorObjects, wallObjects;
    HostThreads threads;
    PixelManager* manager;
    PixelSystem* floor;
    PixelSystem* wall;
};

gikit::LightFalloffTable LinearFalloff()
{
    // Stores 1 - d at each sample distance d, which makes expected values easy: a light at half
    // its range contributes half. Sample 0 is the far one, at 0.6814, so its entry holds 0.3186.
    gikit::LightFalloffTable table;
    for (int k = 0; k < gikit::kFalloffSampleCount; ++k)
        table.values[gikit::kFalloffFirstEntry + k] = 1.0f - gikit::FalloffDistance(k);
    return table;
}
} // namespace

TEST(KitSolve, AUniformEnvironmentWithoutAlbedoOrLightsGivesItsColourEverywhere)
{
    SolveScene scene;
    scene.Solve();
    ExpectDecodes(scene.system->Texel(0, 0), 0.2f, 0.5f, 1.2f, "floor");
    ExpectDecodes(scene.system->Texel(1, 0), 0.2f, 0.5f, 1.2f, "wall");
    EXPECT_EQ(scene.system->Texel(2, 0), 0u) << "a texel of no cluster";
    // The row pitch is the host's: the bytes past the row stay as they were.
    EXPECT_EQ(scene.system->Pixels()[12], 0xEE);

    // Probes see the same colour as a mean and no direction.
    ProbeSetDescription probes;
    probes.id = MakeId(0x51);
    probes.positions = {{0.5f, 0.5f, 0, 1}, {3, 3, 3, 1}};
    probes.systems = {FloorAndWall().id};
    probes.weights = {{0, 0, 1, 0.5f}};
    ByteStream stream(ProbeSetCoreChunk(probes).Write());
    gikit::RadProbeSetCore* core = gikit::ReadRadProbeSetCore(stream, 255);
    // Two probes of three channels with four coefficients make 24 floats. The start value of -1
    // fails the checks below wherever nothing was written.
    std::vector<float> output(24, -1.0f);
    gikit::ProbeSet* probeSet = gikit::ProbeSet::Create(core, &probes.positions[0][0], 2, 4, output.data());
    ASSERT_TRUE(scene.manager->AddProbeSet(probeSet));
    scene.manager->SetProbeSetEnvironment(probeSet->GetId(), kEnvironment);
    scene.Solve();
    const float expected[3] = {0.2f, 0.5f, 1.2f};
    for (int probe = 0; probe < 2; ++probe)
        for (int channel = 0; channel < 3; ++channel)
        {
            // Probe 1, channel 2 starts at 12 + 8 = 20. Coefficient 0 is the mean and 1 to 3 carry
            // the direction, which is zero under uniform light.
            const float* coefficients = &output[probe * 12 + channel * 4];
            EXPECT_NEAR(coefficients[0], expected[channel], 1e-4f);
            for (int k = 1; k < 4; ++k)
                EXPECT_NEAR(coefficients[k], 0.0f, 1e-4f);
        }
    // The worker has to let go of the probe set first: core is released right below, and output is
    // destroyed before scene, being declared after it.
    scene.manager->RemoveProbeSet(probeSet->GetId());
    scene.manager->Flush();
    gikit::ReleaseObject(core);
}

TEST(KitSolve, ALightChangesTheOutputAndRemovingItRestoresIt)
{
    SolveScene scene(0.1f, 0.1f, 0.1f);
    scene.Solve();
    std::vector<uint8_t> before = scene.system->Pixels();

    gikit::LightFalloffTable falloff = LinearFalloff();
    gikit::PointLight light;
    // The light hangs 2 above the floor with a range of 4, so the floor gains 0.5 over the
    // environment's 0.1.
    light.position[1] = 2;
    light.position[3] = 1;
    for (int c = 0; c < 4; ++c)
        light.colour[c] = 1;
    light.range = 4;
    light.falloff = &falloff;
    gikit::LightIdentification id;
    id.guid = GuidOf(MakeId(0x77));
    scene.manager->UpdateLight(id, light);
    // The record and its table are copied when issued.
    falloff = {};
    scene.Solve();
    // Straight above the floor at half the range: attenuation 0.5, cosine 1.
    ExpectDecodes(scene.system->Texel(0, 0), 0.6f, 0.6f, 0.6f, "floor under the light");
    EXPECT_NE(scene.system->Pixels(), before);

    scene.manager->RemoveLight(id.guid);
    scene.Solve();
    EXPECT_EQ(scene.system->Pixels(), before);
}

TEST(KitSolve, AlbedoBouncesLightOntoFacingClustersScaledByTheBounceScale)
{
    SolveScene scene;
    scene.SetAlbedo(0.0f, 0.8f);
    scene.Solve();
    gikit::Rgb floor = gikit::DecodeRgbm(scene.system->Texel(0, 0));
    gikit::Rgb wall = gikit::DecodeRgbm(scene.system->Texel(1, 0));
    // Blue is the brightest channel and shows the bounce best. The margin of 0.05 is more than
    // twice the 0.02 an encoded value may be off.
    EXPECT_GT(floor.b, 1.2f + 0.05f) << "the wall's bounce reaches the floor";
    EXPECT_NEAR(wall.b, 1.2f, 5.0f / 255.0f) << "the black floor sends nothing back";

    gikit::SolverSettings settings;
    settings.bounceScale = 0;
    ASSERT_TRUE(scene.manager->SetSolverSettings(settings));
    scene.Solve();
    ExpectDecodes(scene.system->Texel(0, 0), 0.2f, 0.5f, 1.2f, "no bounce");
}

TEST(KitSolve, SettingsWithoutAPositiveValidityScaleAreRefused)
{
    SolveScene scene;
    scene.SetAlbedo(0.0f, 0.8f);
    scene.Solve();
    std::vector<uint8_t> before = scene.system->Pixels();
    // NaN compares false with everything, so a plain test for 0 or less would let it through.
    for (float validity : {0.0f, -1.0f, NAN})
    {
        gikit::SolverSettings settings;
        // A bounce scale of 0 gives partly applied settings away: the wall's bounce would vanish
        // from the output.
        settings.bounceScale = 0;
        settings.validityScale = validity;
        EXPECT_FALSE(scene.manager->SetSolverSettings(settings)) << validity;
    }
    // Asks for new work, as an update that finds nothing changed would leave the old pixels and
    // prove nothing.
    scene.manager->Refresh(-1);
    scene.Solve();
    EXPECT_EQ(scene.system->Pixels(), before);
}

TEST(KitSolve, EmissionAddsToTheClustersOfItsInstanceAndDynamicColoursReplaceIt)
{
    SolveScene scene(0, 0, 0);
    // RGBM emission of the floor: (255, 0, 0) x 1/255 x 97 / 255 ~ 0.38 red.
    std::vector<uint8_t> albedo(12, 0), emission = {255, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    scene.SetMaterialTextures(albedo, emission);
    scene.Solve();
    ExpectDecodes(scene.system->Texel(0, 0), 97.0f / 255.0f, 0, 0, "rendered emission");
    ExpectDecodes(scene.system->Texel(1, 0), 0, 0, 0, "wall");

    auto* md = scene.objects.materialData;
    auto* workspace = reinterpret_cast<gikit::DynamicMaterialWorkspace*>(scene.workspaceMemory.data());
    std::vector<uint8_t> lookup(size_t(gikit::CalcMaterialGuidsLookupWorkspaceSize(md)));
    // Sixteen 0xFF bytes match anything in the two positions the test leaves open; the instance is
    // what selects the wall.
    gikit::GeoGuid any = gikit::GeoGuid::FromBytes(Bytes(16, 0xFF).data());
    gikit::GeoGuid wall = GuidOf(FloorAndWall().clusters[1].instance);
    const float green[4] = {0, 2, 0, 1};
    EXPECT_EQ(gikit::InitialiseMaterialEmissiveAsDynamic(workspace, md, GuidOf(MakeId(0x99)), any, any,
                                                         lookup.data()),
              0);
    ASSERT_EQ(gikit::InitialiseMaterialEmissiveAsDynamic(workspace, md, wall, any, any, lookup.data()), 1);
    ASSERT_EQ(gikit::SetMaterialEmissiveColour(workspace, md, wall, any, any, green, lookup.data()), 1);
    auto* emissive = reinterpret_cast<gikit::EmissiveBuffer*>(scene.emissiveMemory.data());
    // The emissive buffer is built again because the dynamic colour was set after the first build.
    // The texture is still black at the wall, so green can only come from the dynamic entry.
    ASSERT_EQ(gikit::InitialiseEmissiveBufferFromTexture(workspace, md, {emission.data(), 3, 1, 12}, 97.0f, 1,
                                                         emissive),
              1);
    // A texture of another size is not this system's.
    EXPECT_EQ(gikit::InitialiseEmissiveBufferFromTexture(workspace, md, {emission.data(), 2, 1, 8}, 97.0f, 1,
                                                         emissive),
              0);
    gikit::SystemAlbedoData data;
    data.albedo = reinterpret_cast<gikit::AlbedoBuffer*>(scene.albedoMemory.data());
    data.emissive = emissive;
    scene.manager->SetSystemAlbedo(scene.system->GetId(), data);
    scene.Solve();
    ExpectDecodes(scene.system->Texel(0, 0), 97.0f / 255.0f, 0, 0, "floor keeps its rendered emission");
    ExpectDecodes(scene.system->Texel(1, 0), 0, 2, 0, "wall takes its dynamic colour");
}

TEST(KitSolve, FalloffFollowsItsSamplesAndEndsAtTheRange)
{
    gikit::LightFalloffTable table = LinearFalloff();
    struct Case
    {
        float t;
        float expected;
    };
    float farthest = gikit::FalloffDistance(0);
    float nearest = gikit::FalloffDistance(gikit::kFalloffSampleCount - 1);
    // Below the nearest sample the value stays at that sample's; past the farthest it runs
    // straight to 0 at t = 1. Halfway along that last stretch t is (1 + 0.6814) / 2 = 0.8407 and
    // the value 0.1593. Beyond the range it stays 0.
    for (Case c :
         {Case{0.0f, 1 - nearest}, Case{nearest, 1 - nearest}, Case{0.3f, 0.7f}, Case{farthest, 1 - farthest},
          Case{(1 + farthest) / 2, (1 - farthest) / 2}, Case{1.0f, 0.0f}, Case{3.0f, 0.0f}})
        EXPECT_NEAR(gikit::EvaluateFalloff(table, c.t), c.expected, 1e-5f) << c.t;
    EXPECT_FLOAT_EQ(gikit::FalloffDistance(0), 0.6814f);
    EXPECT_FLOAT_EQ(gikit::FalloffDistance(12), 0.0714f);
}

TEST(KitSolve, SpotConesLightInsideAndNotOutside)
{
    gikit::LightFalloffTable falloff = LinearFalloff();
    gikit::SceneLights lights;
    gikit::Spotlight spot;
    spot.position[1] = 1;
    spot.direction[1] = -1;
    spot.colour[0] = spot.colour[1] = spot.colour[2] = 1;
    spot.range = 100;
    spot.outerAngle = 0.5235988f;
    spot.innerAngle = 0.3805181f;
    spot.falloff = &falloff;
    lights.spots.push_back(spot);
    const float up[3] = {0, 1, 0};
    // The light stands 1 above, so tan(0.23) puts edge 0.23 radians off the axis, between half the
    // inner angle (0.190) and half the outer one (0.262). The outside point is 45 degrees off,
    // about 0.785.
    const float below[3] = {0, 0, 0}, edge[3] = {std::tan(0.23f), 0, 0}, outside[3] = {1, 0, 0};
    float centre = gikit::DirectLight(lights, below, up).r;
    EXPECT_GT(centre, 0.9f);
    float between = gikit::DirectLight(lights, edge, up).r;
    EXPECT_GT(between, 0.0f);
    EXPECT_LT(between, centre);
    EXPECT_EQ(gikit::DirectLight(lights, outside, up).r, 0.0f);
}

TEST(KitSolve, InputLightingIsWhatClustersReceiveBeforeTheBounce)
{
    SolveScene scene(0.1f, 0.2f, 0.3f);
    scene.SetAlbedo(0.0f, 0.8f);
    gikit::MultithreadCpuUpdateManager::InputLightingCopy copy;
    // No Update comes first: the copy works with the environment as committed. It is filled by the
    // time Flush returns and has to stay in place until then.
    scene.manager->CopyInputLighting(scene.system->GetId(), copy);
    scene.manager->Flush();
    ASSERT_EQ(copy.clusterCount, 2);
    for (int cluster = 0; cluster < 2; ++cluster)
    {
        // Four floats per cluster: the wall's blue is at 1 x 4 + 2 = 6.
        EXPECT_NEAR(copy.values[cluster * 4 + 0], 0.1f, 1e-5f);
        EXPECT_NEAR(copy.values[cluster * 4 + 2], 0.3f, 1e-5f) << "no bounce from the wall's albedo";
        EXPECT_EQ(copy.values[cluster * 4 + 3], 1.0f);
    }
    // The values are the caller's to free, through the kit's own Free.
    gikit::Free(copy.values, "inputBuffer");

    gikit::MultithreadCpuUpdateManager::InputLightingCopy unknown;
    scene.manager->CopyInputLighting(GuidOf(MakeId(0x99)), unknown);
    scene.manager->Flush();
    EXPECT_EQ(unknown.values, nullptr);
}

TEST(KitSolve, LightBouncesBetweenSystemsAsItDoesWithinOne)
{
    SolveScene together;
    together.SetAlbedo(0.0f, 0.8f);
    together.Solve();
    SeparateSystems apart;
    // The floor gets no albedo here, which has to count the same as the black floor of the other
    // scene.
    SetUniformAlbedo(*apart.manager, apart.wallObjects, 0.8f, 0.8f, 0.8f);
    apart.Solve();
    EXPECT_GT(gikit::DecodeRgbm(apart.floor->Texel(0, 0)).b, 1.2f + 0.05f)
        << "the wall's bounce reaches the floor";
    // Equal encoded texels, not just close ones. The wall is texel 1 of the joint system and texel
    // 0 of its own.
    EXPECT_EQ(apart.floor->Texel(0, 0), together.system->Texel(0, 0));
    EXPECT_EQ(apart.wall->Texel(0, 0), together.system->Texel(1, 0));
}

// Each change touches the wall alone; the floor, unchanged itself, loses the
// light the wall bounced onto it.
TEST(KitSolve, AChangeToOneSystemReachesTheLightItBouncesOntoAnother)
{
    struct Case
    {
        const char* change;
        void (*apply)(SeparateSystems&);
    };
    // In the last case no environment was set under MakeId(0, 9), so the wall keeps its albedo but
    // receives nothing to bounce.
    const Case cases[] = {
        {"the wall turns black",
         [](SeparateSystems& scene) { SetUniformAlbedo(*scene.manager, scene.wallObjects, 0, 0, 0); }},
        {"the wall is removed",
         [](SeparateSystems& scene) { scene.manager->RemoveSystem(scene.wall->GetId()); }},
        {"the wall's environment is gone", [](SeparateSystems& scene)
         { scene.manager->SetSystemEnvironment(scene.wall->GetId(), GuidOf(MakeId(0, 9))); }},
    };
    for (const Case& c : cases)
    {
        SeparateSystems scene;
        SetUniformAlbedo(*scene.manager, scene.wallObjects, 0.8f, 0.8f, 0.8f);
        scene.Solve();
        // Proves the bounce was there, or the final check would pass without anything having
        // changed.
        ASSERT_GT(gikit::DecodeRgbm(scene.floor->Texel(0, 0)).b, 1.2f + 0.05f) << c.change;
        c.apply(scene);
        scene.Solve();
        ExpectDecodes(scene.floor->Texel(0, 0), 0.2f, 0.5f, 1.2f, c.change);
    }
}

// Asked first after the first unit of a pass's first phase: one system's
// received light is done, the other's not.
class StopOnce final : public gikit::IStopObject
{
public:
    // The exchange returns the old value, so the first caller gets true and later ones false, even
    // when pool threads ask at the same time.
    bool ShouldStop() override { return !m_Asked.exchange(true); }

private:
    std::atomic<bool> m_Asked{false};
};

TEST(KitSolve, ASolveTheLimiterCutsShortIsCompletedByTheNextUpdate)
{
    SeparateSystems whole;
    StopOnce limiter;
    // One pool thread makes the cut certain: with two, the other could finish the remaining unit
    // before the phase ends.
    SeparateSystems cut(1, &limiter);
    for (SeparateSystems* scene : {&whole, &cut})
    {
        SetUniformAlbedo(*scene->manager, scene->floorObjects, 0.5f, 0.5f, 0.5f);
        SetUniformAlbedo(*scene->manager, scene->wallObjects, 0.8f, 0.8f, 0.8f);
        scene->Solve();
    }
    // The limiter lets this pass run through; the texels must equal those of a scene solved once
    // without interruption.
    cut.Solve();
    EXPECT_EQ(cut.floor->Texel(0, 0), whole.floor->Texel(0, 0));
    EXPECT_EQ(cut.wall->Texel(0, 0), whole.wall->Texel(0, 0));
}
