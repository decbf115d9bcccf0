/*
 * Tests the manager that drives realtime global illumination, from loading a scene's data to the
 * solve made each frame, and the module that publishes the manager to the engine. The fixture
 * writes generated systems into a temporary directory and lists them in the lightmap settings'
 * scene mapping, which decides what enters the kit. LoadGIFromDirectory brings the kit in line
 * with that mapping, and Update then runs the frames. Tests look at the kit's systems, the update
 * count, worker threads and the log, because a frame with nothing to do must leave no trace in any
 * of them.
 */
#include "Runtime/Camera/CullingHooks.h"
#include "Runtime/Files/Guid.h"
#include "Runtime/GI/Enlighten/EnlightenModule.h"
#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"
#include "Runtime/GI/Enlighten/GIFiles.h"
#include "Runtime/GI/Enlighten/GISceneDirectory.h"
#include "Runtime/GI/Enlighten/GIUpdateManager.h"
#include "Runtime/Lighting/LightmapSettings.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/PlatformEntry/DeviceQueries.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/Runtime/Lighting/LightingTestFixture.h"
#include "tests/support/GIChunkWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using namespace gitest;

namespace
{
// OS threads of this process that carry the kit's pool threads' name.
int LiveThreadsNamedEnlightenWorker()
{
    // Reads /proc, so it works on Linux only. The kernel keeps at most 15 characters of a thread
    // name, and EnlightenWorker has exactly 15, so a full comparison still matches.
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        // A thread that ends during the walk leaves comm unreadable and name empty, so it is not
        // counted.
        count += name == "EnlightenWorker" ? 1 : 0;
    }
    return count;
}

Hash128 KeyOf(const Id& id)
{
    Hash128 hash;
    // Copies the raw bytes in order, so an Id must hold at least sizeof(Hash128) bytes.
    std::memcpy(&hash, id.data(), sizeof(hash));
    return hash;
}

const Id kFloor = MakeId(0x3f, 1);
const Id kWall = MakeId(0x3f, 2);

// A scene's lightmap settings over a GI directory on disk, and the manager
// the module would make.
class GIRuntimeManagerTest : public LightingTest
{
protected:
    GIRuntimeManagerTest()
        : m_Home("HOME", m_Folder.Path().c_str()), m_OrvexHome("ORVEX_HOME", m_Folder.Path().c_str())
    {
    }
    // The base fixture and the file system come first, and the settings are registered before the
    // manager is made, so that each step finds what it builds on.
    void SetUp() override
    {
        LightingTest::SetUp();
        CreateFileSystem();
        directory = m_Folder / "GI/Town";
        std::filesystem::create_directories(directory);
        settings = Make<LightmapSettings>();
        settings->Reset();
        SetManagerInTable(kLightmapSettings, settings);
        manager = std::make_unique<EnlightenRuntimeManager>();
    }
    // The manager goes first, while the file system and the base fixture's engine state are still
    // there; the rest is undone in the reverse order of SetUp.
    void TearDown() override
    {
        manager.reset();
        DestroyFileSystem();
        LightingTest::TearDown();
    }

    void Put(const Id& id, const std::string& extension, const Bytes& bytes)
    {
        const std::string path = directory + "/" + GetGIFileName(KeyOf(id), extension);
        // The file name may contain folders of its own, so the parent is created for each file,
        // not just the GI directory.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteFile(path, bytes);
    }
    // The system's files, and the system in the scene mapping.
    void PutAndMapSystem(const SystemDescription& system)
    {
        Put(system.id, "iws.neo", InputWorkspaceChunk(system).Write());
        Put(system.id, "vis", VisibilityFile(Bytes(20, 0x5A)));
        Put(system.id, "rsc.neo", SystemCoreChunk(system).Write());
        Put(system.id, "caw", MaterialDataChunk(system).Write());
        // Widened before multiplying. The directionality and grid files both need exactly one
        // value per texel.
        const size_t texels = size_t(system.width) * system.height;
        Put(system.id, "rgb",
            DirectionalityFile(system.width, system.height, std::vector<uint32_t>(texels, 0x80FF8040)));
        Put(system.id, "ecm", FloatGridFile(system.width, system.height, std::vector<float>(texels, 1.0f)));
        MapSystem(system.id);
    }
    // Lists a system without writing any files for it, which a test uses on its own to get a
    // system whose data cannot be loaded. Both hashes are the same, so looking up the radiosity
    // hash gives back the input hash.
    void MapSystem(const Id& id)
    {
        EnlightenSystemInformation info;
        info.inputSystemHash = KeyOf(id);
        info.radiositySystemHash = KeyOf(id);
        info.atlasIndex = -1;
        Mapping().m_Systems.push_back(info);
        // The lookup is built from m_Systems and does not follow it by itself, so every change to
        // the list needs this call.
        Mapping().RebuildLookup();
    }
    EnlightenSceneMapping& Mapping() { return settings->GetEnlightenSceneMapping(); }

    // Keeps the roster's order, and the tests compare whole vectors, so they check the order in
    // which systems were added as well.
    std::vector<Hash128> KitSystems()
    {
        std::vector<Hash128> systems;
        for (const GISystemRecord& record : manager->GetSession().Systems().Systems())
            systems.push_back(record.radiosityHash);
        return systems;
    }

    // Declared before the two environment variables, whose initialisers use its path. On
    // destruction the variables are restored before the folder goes.
    TemporaryFolder m_Folder;
    ScopedEnvironmentVariable m_Home;
    ScopedEnvironmentVariable m_OrvexHome;
    std::string directory;
    LightmapSettings* settings = nullptr;
    std::unique_ptr<EnlightenRuntimeManager> manager;
    LogCapture log;
};

TEST_F(GIRuntimeManagerTest, WithoutGIDataNoKitThreadStartsAndFramesDoNothing)
{
    // Compared with a count taken beforehand rather than with zero, since other tests in the same
    // process may have left workers running.
    const int workersBefore = LiveThreadsNamedEnlightenWorker();
    // A scene load and its unload, as the game's scenes without GI data give.
    manager->LoadGIFromDirectory(directory);
    manager->LoadGIFromDirectory("");
    const size_t drawsBefore = device.draws.size();
    for (int frame = 0; frame < 3; ++frame)
        manager->Update();

    EXPECT_EQ(manager->GetUpdateManager(), nullptr);
    EXPECT_EQ(LiveThreadsNamedEnlightenWorker(), workersBefore);
    EXPECT_EQ(log.TakeConsoleText().find("worker threads for Enlighten"), std::string::npos);
    EXPECT_EQ(manager->GetUpdateCount(), 0u);
    EXPECT_TRUE(manager->GetAtlases().empty());
    EXPECT_TRUE(settings->GetDynamicGITextures().empty());
    // No meta pass, no skybox capture: nothing reaches the device.
    EXPECT_EQ(device.draws.size(), drawsBefore);
    EXPECT_TRUE(log.TakeMessages().empty());

    // The first scene that has GI data starts the kit.
    PutAndMapSystem(RowSystem(kFloor, 3));
    // The same manager and directory as before. Only the files and the mapping entry are new, so
    // having found nothing earlier must not stop a later load from starting the kit.
    manager->LoadGIFromDirectory(directory);
    ASSERT_NE(manager->GetUpdateManager(), nullptr);
    EXPECT_EQ(KitSystems(), std::vector<Hash128>{KeyOf(kFloor)});
}

TEST_F(GIRuntimeManagerTest, BeforeAnyLoadAndWithRealtimeLightmapsOffTheFrameDoesNothing)
{
    // There is no update manager before the first load, so this frame has to return without
    // touching one.
    manager->Update();
    EXPECT_EQ(manager->GetUpdateManager(), nullptr);
    EXPECT_EQ(manager->GetUpdateCount(), 0u);

    PutAndMapSystem(RowSystem(kFloor, 3));
    // Set before the load to show that the switch governs frames only, not which data is loaded.
    settings->m_GISettings.m_EnableRealtimeLightmaps = false;
    manager->LoadGIFromDirectory(directory);
    // The data are loaded and the system is in the kit all the same...
    EXPECT_EQ(KitSystems(), std::vector<Hash128>{KeyOf(kFloor)});
    manager->Update();
    // ...but no frame solves it or sends its albedo.
    EXPECT_EQ(manager->GetUpdateCount(), 0u);
    EXPECT_EQ(manager->GetAlbedoIssueCount(), 0);
}

TEST_F(GIRuntimeManagerTest, TheMappingDecidesWhichSystemsAreInTheKit)
{
    PutAndMapSystem(RowSystem(kFloor, 3));
    PutAndMapSystem(RowSystem(kWall, 2));
    manager->LoadGIFromDirectory(directory);
    EXPECT_EQ(KitSystems(), (std::vector<Hash128>{KeyOf(kFloor), KeyOf(kWall)}));
    // Input and radiosity hash are equal in this fixture, so a mapped system answers with its own
    // key. After the wall is unmapped below, the same call must give a zero hash.
    EXPECT_EQ(manager->GetRadiosityHash(KeyOf(kWall)), KeyOf(kWall));
    // Added systems have never had their albedo sent.
    EXPECT_EQ(manager->GetAlbedoRequests().size(), 2u);

    // The scene holding the wall unloads: only data already loaded is used.
    Mapping().m_Systems.pop_back();
    Mapping().RebuildLookup();
    // An empty directory means that nothing is read from disk. The call still compares the kit
    // with the mapping, which takes the wall out of both the kit and the store.
    manager->LoadGIFromDirectory("");
    EXPECT_EQ(KitSystems(), std::vector<Hash128>{KeyOf(kFloor)});
    EXPECT_EQ(manager->GetStore().FindSystem(KeyOf(kWall)), nullptr);
    EXPECT_NE(manager->GetStore().FindSystem(KeyOf(kFloor)), nullptr);
    EXPECT_EQ(manager->GetRadiosityHash(KeyOf(kWall)), Hash128{});
    EXPECT_TRUE(log.TakeMessages().empty());
}

TEST_F(GIRuntimeManagerTest, ASystemWithoutFilesIsReportedAndTheOthersStillWork)
{
    PutAndMapSystem(RowSystem(kFloor, 3));
    // Mapped without files, so its load fails while the floor's succeeds.
    MapSystem(kWall);
    manager->LoadGIFromDirectory(directory);
    EXPECT_EQ(KitSystems(), std::vector<Hash128>{KeyOf(kFloor)});
    const std::vector<std::string> messages = log.TakeMessages();
    const std::string wall = Hash128ToString(KeyOf(kWall));
    ASSERT_FALSE(messages.empty());
    // Searched for rather than compared as a whole list, because the file readers may log failures
    // of their own around this message.
    EXPECT_NE(std::find(messages.begin(), messages.end(),
                        "Failed loading Enlighten system data for hash: 0x" + wall),
              messages.end());
    manager->Update();
    // One frame gives one solve: the failed wall must not hold back the floor.
    EXPECT_EQ(manager->GetUpdateCount(), 1u);
}

// Frames that wait run a solve each, however slow the kit's worker is.
TEST_F(GIRuntimeManagerTest, FramesThatWaitForTheirSolvesNeverSkipOne)
{
    PutAndMapSystem(RowSystem(kFloor, 3));
    // Set before the first frame so that every one of the five waits. Without waiting, a frame
    // that finds the previous solve unfinished could pass without a new one, and the count would
    // depend on the machine's speed.
    manager->SetWaitsForSolves(true);
    manager->LoadGIFromDirectory(directory);
    for (int frame = 0; frame < 5; ++frame)
        manager->Update();
    EXPECT_EQ(manager->GetUpdateCount(), 5u);
}

TEST_F(GIRuntimeManagerTest, AChangedCPUUsageRebuildsTheKitWithEverySystem)
{
    if (GetProcessorCount() < 2)
        GTEST_SKIP() << "one processor gives one worker at any usage";
    PutAndMapSystem(RowSystem(kFloor, 3));
    // Usage 0 still gives one worker and 100 gives one per processor. With eight processors the
    // count goes from 1 to 8.
    settings->m_RuntimeCPUUsage = 0;
    manager->LoadGIFromDirectory(directory);
    EXPECT_EQ(manager->GetWorkerCount(), 1);
    manager->Update();
    // Lets the first solve finish before the setting changes.
    manager->GetUpdateManager()->Flush();

    settings->m_RuntimeCPUUsage = 100;
    // The new usage is picked up by an ordinary frame, with no reload. The rebuilt kit has to get
    // its systems back from data already in the store, which the last check confirms.
    manager->Update();
    EXPECT_EQ(manager->GetWorkerCount(), GetProcessorCount());
    EXPECT_EQ(KitSystems(), std::vector<Hash128>{KeyOf(kFloor)});
}

// Each cluster's word carries the kit's input lighting of that cluster as
// bytes (red lowest), clamped to one, under a top byte of 1.
TEST_F(GIRuntimeManagerTest, InputLightingIsOnePackedWordPerClusterFromTheKitsCopy)
{
    struct Case
    {
        const char* name;
        float r, g, b;
        uint32_t word;
    };
    // Worked through: 0.25 x 255 = 63.75 gives 0x40, 127.5 gives 0x80 and 191.25 gives 0xBF, hence
    // 0x01BF8040. In the last case 1.5 is clamped to 0xFF and 0.002 x 255 = 0.51 rounds up to 1.
    // Cutting off the fraction would give 0x3F, 0x7F and 0 instead.
    const Case cases[] = {
        {"dark", 0, 0, 0, 0x01000000u},
        {"rounded to the nearest byte", 0.25f, 0.5f, 0.75f, 0x01BF8040u},
        {"above one", 1.5f, 0.002f, 1.0f, 0x01FF01FFu},
    };
    PutAndMapSystem(RowSystem(kFloor, 3));
    manager->LoadGIFromDirectory(directory);
    GIUpdateManager& kit = *manager->GetUpdateManager();
    // Has to be the manager's own environment id, since that is the one its systems take their
    // environment light from.
    const gikit::GeoGuid environment = gikit::GeoGuid::FromBytes(&EnlightenRuntimeManager::kEnvironmentId);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<float> cube;
        // Six faces of 2 x 2 texels make 24 texels of four floats. All have the same colour, so a
        // cluster receives that colour whichever way it faces.
        for (int texel = 0; texel < 6 * 2 * 2; ++texel)
            cube.insert(cube.end(), {c.r, c.g, c.b, 1.0f});
        kit.SetEnvironment(environment, 2, cube.data());
        // The new environment takes effect with the commit. No frame is run, so the captured
        // colours come from the kit's input lighting and not from a finished solve.
        kit.CommitEnvironment();
        // The floor is a row of three and has three clusters, so three equal words are expected.
        EXPECT_EQ(manager->CaptureInputLightingColours(KeyOf(kFloor)), std::vector<uint32_t>(3, c.word));
    }
    EXPECT_TRUE(manager->CaptureInputLightingColours(KeyOf(kWall)).empty()) << "not loaded";
}

TEST(GISceneDirectoryTest, TheDirectoryLiesBesideTheSceneFile)
{
    // The scene's extension is dropped and GI is put between its folder and its name. A scene
    // without a folder gives a relative path with no leading slash.
    EXPECT_EQ(GetGIDirectoryOfScenePath("Levels/Town.scene"), "Levels/GI/Town");
    EXPECT_EQ(GetGIDirectoryOfScenePath("Town.scene"), "GI/Town");
}

// Uses the lighting fixture directly, because here the module has to make the manager itself
// rather than find one made by the test.
class RealtimeGIModuleTest : public LightingTest
{
};

TEST_F(RealtimeGIModuleTest, StartUpPublishesTheManagerAndEngineCleanupTakesItAway)
{
    InitializeRealtimeGIModule();
    ASSERT_NE(GetEnlightenRuntimeManager(), nullptr);
    // Both accessors must lead to the same object, one through the interface and one through the
    // concrete type.
    EXPECT_EQ(GetIEnlighten(), static_cast<IEnlighten*>(GetEnlightenRuntimeManager()));
    EXPECT_NE(GetPlayerLoopHookTable().GlobalIlluminationUpdate, nullptr);
    EXPECT_NE(GetCullingHooks().updateRealtimeGIForCamera, nullptr);
    // Without lightmap settings the hook is a frame of nothing.
    GetPlayerLoopHookTable().GlobalIlluminationUpdate();

    GetGlobalCallbacks().cleanupEngine.Invoke();
    EXPECT_EQ(GetEnlightenRuntimeManager(), nullptr);
    EXPECT_EQ(GetIEnlighten(), nullptr);
    // The hooks have to go together with the manager, since the player loop or culling would
    // otherwise still call into a module that has been shut down.
    EXPECT_EQ(GetPlayerLoopHookTable().GlobalIlluminationUpdate, nullptr);
    EXPECT_EQ(GetCullingHooks().updateRealtimeGIForCamera, nullptr);
    // A cleanup run again (the engine's own, later) finds nothing to do.
    GetGlobalCallbacks().cleanupEngine.Invoke();
    EXPECT_EQ(GetIEnlighten(), nullptr);
}
} // namespace
