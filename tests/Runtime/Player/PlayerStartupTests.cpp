/*
 * Takes the player through start-up, first scene, level-load steps and shutdown, and checks their
 * order, their console text and what they leave behind. The first fixtures put managers into the
 * object tables by hand. StartUp instead writes a bundle to a temporary folder and runs
 * PlayerInitEngineNoGraphics, PlayerInitEngineGraphics, LoadFirstScene, PlayerLoop and
 * PlayerCleanup, in that order. Recording classes and callbacks append to the global lists
 * g_Deleted and g_AfterLoad, which are compared with the expected sequence and so have to be
 * cleared before the step under test. Taking console text from a LogCapture also empties it, so
 * each check sees only what came since the last.
 */
#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Modules/IParticleSystem.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Player/PlayerEntryPoints.h"
#include "Runtime/Player/PlayerClassList.h"
#include "Runtime/Player/PlayerPause.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/PlayerState.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Transform/RuntimeSceneManager.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "tests/Runtime/Player/MinimalBundle.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingGfxDevice.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Filled by SlotRecordingManager::Cleanup and by RecordDeletedSlot, one entry for each manager in
// the order they go. It outlives the tests, so each user clears it first.
std::vector<std::string> g_Deleted;

// Records which slot it held when it goes.
class SlotRecordingManager : public GlobalGameManager
{
    ORVEX_DECLARE_CLASS(SlotRecordingManager, GlobalGameManager, 204, false)
public:
    SlotRecordingManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    void Cleanup() override
    {
        g_Deleted.push_back("slot " + std::to_string(slot));
        GlobalGameManager::Cleanup();
    }
    // Stays -1 for a manager that is never put into the table, so the loose one appears in the
    // list as "slot -1".
    int slot = -1;
};

class ShutdownOrder : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterEngineClassOf<SlotRecordingManager>(); }
};

TEST_F(ShutdownOrder, ManagersGoFromSlot26DownToSlot1AndThePlayerSettingsLast)
{
    g_Deleted.clear();
    for (int32_t slot = 0; slot < kManagerCount; ++slot)
    {
        // The same class fills every slot, so the order of deletion can only come from the slot
        // numbers and not from the class.
        SlotRecordingManager* manager = Make<SlotRecordingManager>();
        manager->slot = slot;
        SetManagerInTable(slot, manager);
    }
    // A loose manager outside the table goes with the rest at the end.
    Make<SlotRecordingManager>();
    // Keeps the id and not the pointer, because the object is gone by the time it is looked up.
    const int32_t sceneObject = Make<GameObject>()->GetInstanceID();

    CleanupAllObjects();
    EXPECT_EQ(FindLiveObject(sceneObject), nullptr);
    std::vector<std::string> expected;
    // The loop stops at slot 1 because slot 0, which holds the player settings in a real run, goes
    // even after the loose manager. With 27 slots the order is 26 down to 1, then -1, then 0.
    for (int32_t slot = kManagerCount - 1; slot >= 1; --slot)
        expected.push_back("slot " + std::to_string(slot));
    expected.push_back("slot -1");
    expected.push_back("slot 0");
    EXPECT_EQ(g_Deleted, expected);
    for (int32_t slot = 0; slot < kManagerCount; ++slot)
        EXPECT_FALSE(IsManagerLoaded(slot));
}

TEST_F(ShutdownOrder, TheScenesGameObjectsAreThoseNeitherPersistentNorHidden)
{
    GameObject* plain = Make<GameObject>();
    GameObject* hidden = Make<GameObject>();
    // 61 and 1 both have the lowest bit set, and only the object with 61 is left out. The lowest
    // bit alone must therefore not hide an object from the collection.
    hidden->SetHideFlags(61);
    GameObject* hiddenOtherwise = Make<GameObject>();
    hiddenOtherwise->SetHideFlags(1);
    GameObject* persistent = Make<GameObject>();
    Object::SetIsPersistent(persistent, true);
    // A manager is a live object too, but not a game object, so its id must not turn up in the
    // list.
    Make<SlotRecordingManager>();

    dynamic_array<int32_t> ids(kMemTempAlloc);
    ids.push_back(-7);
    CollectSceneGameObjectIDs(ids);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], -7) << "appended to what the list held";
    // Skips the -7 that was there before. Both lists are sorted because the order in which the ids
    // are collected is not part of the check.
    std::vector<int32_t> found(ids.begin() + 1, ids.end());
    std::vector<int32_t> expected{plain->GetInstanceID(), hiddenOtherwise->GetInstanceID()};
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected) << "only the don't-save bit of the hide flags keeps an object out";
    // Takes the mark off again before the fixture clears the object tables.
    Object::SetIsPersistent(persistent, false);
}

TEST(BuiltinResourcePaths, TheBundlesDataFolderHoldsTheBuiltinResourcesAndTheExtrasKeepTheirPath)
{
    // There is no fixture here, so the test makes and removes the persistent manager itself. It
    // does so twice, because the second half needs a manager that has none of the remaps
    // registered in the first.
    InitPersistentManager();
    RegisterBuiltinResourcePaths("/bundle");
    PersistentManager& persistent = *GetPersistentManagerPtr();
    EXPECT_EQ(persistent.RemapPath("library/orvex default resources"), "/bundle/Data/orvex default resources");
    // The extras are not moved below the bundle folder: the result is still a relative path and
    // differs from the request only in the case of its first letter.
    EXPECT_EQ(persistent.RemapPath("resources/orvex_builtin_extra"), "Resources/orvex_builtin_extra");
    CleanupPersistentManager();

    InitPersistentManager();
    RegisterBuiltinResourcePaths("");
    EXPECT_NE(GetPersistentManagerPtr()->RemapPath("Library/orvex default resources"),
              "/bundle/Data/orvex default resources")
        << "no bundle, no remap";
    CleanupPersistentManager();
}

class FirstScene : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterPlayerClasses(); }
    void TearDown() override
    {
        // The scenes belong to the runtime scene manager, so they are unloaded here, before the
        // base class takes down the object tables that their objects live in.
        GetRuntimeSceneManager().UnloadAllScenes();
        ObjectTablesFixture::TearDown();
    }
};

TEST_F(FirstScene, MakesAnEmptyActiveSceneAndRestartsTheClocks)
{
    TimeManager* time = Make<TimeManager>();
    SetManagerInTable(kTimeManager, time);
    // Two updates bring the frame count to 2, so that the 0 found after LoadFirstScene shows a
    // restart and not a clock that never ran. The delta of 0.02 is likewise a fixed first step,
    // not a measured one.
    time->Update();
    time->Update();
    ASSERT_EQ(time->GetFrameCount(), 2);
    EXPECT_EQ(LoadFirstScene(), "") << "no build settings: no scene to take";
    ASSERT_NE(GetRuntimeSceneManager().GetActiveScene(), nullptr);
    EXPECT_EQ(GetRuntimeSceneManager().GetScenes().size(), 1u);
    EXPECT_EQ(time->GetFrameCount(), 0);
    EXPECT_EQ(time->GetDynamicTime().deltaTime, 0.02f);
}

// The order log for the steps after a level load: the particle system, the global callback and the
// delayed call each append their own word.
std::vector<std::string> g_AfterLoad;
void RecordAfterLoadCallback()
{
    g_AfterLoad.push_back("callback");
}
void RecordWaitingCall(Object*, void*)
{
    g_AfterLoad.push_back("waiting call");
}
// The particle jobs are complete before anything of the loaded level is reset.
class RecordingParticleSystem : public IParticleSystem
{
public:
    // The object is the global particle system for exactly as long as it lives. Without the reset
    // in the destructor, the global pointer would outlast the local variable in the test.
    RecordingParticleSystem() { SetIParticleSystem(this); }
    ~RecordingParticleSystem() override { SetIParticleSystem(nullptr); }
    void SyncJobs() override { g_AfterLoad.push_back("particle sync"); }
};

TEST_F(FirstScene, AfterALevelLoadTheCallbacksTheWaitingCallsAndTheQualityLevelRun)
{
    g_AfterLoad.clear();
    QualitySettings* quality = Make<QualitySettings>();
    quality->Reset();
    SetManagerInTable(kQualitySettings, quality);
    DelayedCallManager* calls = Make<DelayedCallManager>();
    SetManagerInTable(kDelayedCallManager, calls);
    // Both times are zero, so the mode alone holds the call back: PostLevelLoadUpdate must leave
    // it waiting, and PostLevelCollectionUpdate runs it.
    calls->CallDelayed(&RecordWaitingCall, quality->GetInstanceID(), 0.0f, nullptr, 0.0f, nullptr,
                       kAfterLoadingCompleted);
    ASSERT_TRUE(GetGlobalCallbacks().cleanupAfterSceneLoad.Register(&RecordAfterLoadCallback));
    const int savedLimit = Texture::GetGlobalMipLimit();
    // A limit that differs from that of the current quality level, so the last check can tell that
    // the level was applied again.
    Texture::SetGlobalMipLimit(7, false);

    RecordingParticleSystem particles;
    PostLevelLoadUpdate();
    EXPECT_EQ(g_AfterLoad, (std::vector<std::string>{"particle sync", "callback"}));
    PostLevelCollectionUpdate();
    EXPECT_EQ(g_AfterLoad, (std::vector<std::string>{"particle sync", "callback", "waiting call"}));
    EXPECT_EQ(Texture::GetGlobalMipLimit(), quality->GetCurrent().textureQuality);

    // The callback list and the mip limit are global. Left as they are, they would reach the tests
    // that run after this one.
    GetGlobalCallbacks().cleanupAfterSceneLoad.Unregister(&RecordAfterLoadCallback);
    Texture::SetGlobalMipLimit(savedLimit, false);
}

// The start-up against a data folder, and the shutdown after it.
class StartUp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Another part of the test program may already have made the file system. Only a fixture
        // that created it destroys it again.
        ownsFileSystem = GetFileSystem() == nullptr;
        if (ownsFileSystem)
            CreateFileSystem();
    }
    void TearDown() override
    {
        // Runs after each test, also when a start failed or the test has already shut the engine
        // down, so CleanupEngine has to cope with an engine that is partly started or gone. It
        // comes before the file system is destroyed.
        CleanupEngine();
        if (ownsFileSystem)
            DestroyFileSystem();
        // A shutdown leaves the player paused; the tests after these meet a
        // player that never started.
        GetPlayerState().pauseState = kPlayerRunning;
    }

    bool ownsFileSystem = false;
};

TEST_F(StartUp, FailuresBeforeAnyManagerLoadsAreReportedOnTheConsole)
{
    // The first row has no file at all and the second has one that cannot be read as a serialized
    // file. Both fail at or before index 0, so not a single slot may be filled afterwards.
    const struct
    {
        const char* globalManagers; // null: no such file
        const char* console;
    } cases[] = {
        {nullptr, "No GlobalGameManagers file was found, quitting player!\n"},
        {"not a serialized file",
         "PlayerInitEngineNoGraphics settings: Failed to load PlayerSettings (internal index #0).\r\nMost likely "
         "data file is corrupted, or built with mismatching\r\neditor and platform support versions.\n"},
    };
    for (const auto& c : cases)
    {
        TemporaryFolder folder;
        if (c.globalManagers != nullptr)
            std::ofstream(folder / "globalgamemanagers") << c.globalManagers;
        LogCapture log;
        EXPECT_FALSE(PlayerInitEngineNoGraphics(folder.Path(), folder.Path()));
        EXPECT_EQ(log.TakeConsoleText(), c.console);
        for (int32_t slot = 0; slot < kManagerCount; ++slot)
            EXPECT_FALSE(IsManagerLoaded(slot)) << slot;
        // Each row needs a fresh engine, so the failed start is cleaned up here and not only in
        // TearDown.
        CleanupEngine();
    }
}
// Used as the log callback of the child process: EXPECT_EXIT matches its pattern against standard
// error, so the player's messages have to be sent there. The first argument is ignored.
int PrintToStandardError(int, const char* format, va_list arguments)
{
    return std::vfprintf(stderr, format, arguments);
}

TEST_F(StartUp, TheShellEntryEndsTheProcessWithStatusOneWhenTheEngineCannotStart)
{
    // Other tests of the program may have started worker threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    MinimalBundle buildSettingsOfAnotherClass;
    // Binds by reference, so the change reaches the bundle's own list. The slot of the build
    // settings then names a TagManager, and the start has to get as far as index 10 before it
    // fails.
    for (auto& [slot, classID] : buildSettingsOfAnotherClass.managers)
    {
        if (slot == kBuildSettings)
            classID = ClassID::TagManager;
    }
    // The console texts here are regular expressions, which is why the brackets and full stops are
    // escaped. The test above compares its texts literally.
    const struct
    {
        const MinimalBundle* bundle; // null: no global managers at all
        const char* console;
    } cases[] = {
        {nullptr, "No GlobalGameManagers file was found, quitting player!"},
        {&buildSettingsOfAnotherClass,
         "PlayerInitEngineNoGraphics settings: Failed to load BuildSettings \\(internal index #10\\)\\.\r\nMost "
         "likely data file is corrupted, or built with mismatching\r\neditor and platform support versions\\.\n"},
    };
    for (const auto& c : cases)
    {
        TemporaryFolder bundle;
        // InitApplicationNoGraphics is given the bundle folder and finds the files in Data below
        // it, while PlayerInitEngineNoGraphics in the other tests is given the data folder itself.
        std::filesystem::create_directories(bundle / "Data");
        if (c.bundle != nullptr)
        {
            ASSERT_TRUE(c.bundle->WriteTo(bundle / "Data"));
        }
        // The block runs in a child process, so neither the log callback nor the half-started
        // engine carries over to the next row or test.
        EXPECT_EXIT(
            {
                SetLogCallback(&PrintToStandardError);
                InitApplicationNoGraphics(bundle.Path().c_str());
            },
            ::testing::ExitedWithCode(1), c.console);
    }
}

// Records which manager slot each manager held when it is deleted.
void RecordDeletedSlot(void* slot, Object*, int32_t eventID)
{
    // The slot number is carried in the user-data pointer itself, so there is nothing to allocate
    // or free. Events other than the destruction are ignored.
    if (eventID == kWillDestroyEvent)
        g_Deleted.push_back("slot " + std::to_string(reinterpret_cast<intptr_t>(slot)));
}

TEST_F(StartUp, AMinimalBundleRunsBatchFramesAndShutsDownManagersFromSlot26DownWithThePlayerSettingsLast)
{
    TemporaryFolder data;
    const MinimalBundle bundle;
    ASSERT_TRUE(bundle.WriteTo(data.Path()));

    LogCapture log;
    ASSERT_TRUE(PlayerInitEngineNoGraphics(data.Path(), data.Path())) << log.TakeConsoleText();
    ASSERT_TRUE(PlayerInitEngineGraphics()) << log.TakeConsoleText();
    // This is the whole text of both starts, so a successful start without graphics has to print
    // nothing.
    EXPECT_EQ(log.TakeConsoleText(), "Initialize engine version: 5.3.5d1 (960ebf59018a)\n");
    EXPECT_TRUE(JobSystemExists());
    for (const auto& [slot, classID] : bundle.managers)
    {
        ASSERT_NE(GetManagerByIndex(slot), nullptr) << slot;
        EXPECT_EQ(GetManagerByIndex(slot)->GetClassID(), classID);
    }
    // The other libraries' classes can be loaded from the bundle's files.
    for (int32_t classID : {ClassID::Shader, ClassID::Material, ClassID::Texture2D, ClassID::Camera, ClassID::Mesh,
                            ClassID::MeshRenderer, ClassID::MonoBehaviour, ClassID::BuildSettings})
        EXPECT_NE(ClassIDToRTTI(classID), nullptr) << classID;
    // With build settings in the bundle the result is the path of the scene; the FirstScene test,
    // which has none, gets an empty string.
    EXPECT_EQ(LoadFirstScene(), "Assets/Scenes/Main.orvex");
    ASSERT_NE(GetRuntimeSceneManager().GetActiveScene(), nullptr);
    EXPECT_EQ(GetRuntimeSceneManager().GetScenes().size(), 1u) << "the empty start scene was dropped";
    EXPECT_EQ(GetRuntimeSceneManager().GetActiveScene()->GetRootCount(), 1u) << "level0's game object";
    EXPECT_NE(log.TakeConsoleText().find("UnloadTime: "), std::string::npos);

    // Loading the first scene has restarted the frame count, so 300 loops have to give exactly
    // 300.
    for (int frame = 0; frame < 300; ++frame)
        PlayerLoop(true, false);
    EXPECT_EQ(GetTimeManager()->GetFrameCount(), 300);

    // Graphics start once: a second start repeats no version line.
    ASSERT_TRUE(PlayerInitEngineGraphics());
    EXPECT_EQ(log.TakeConsoleText(), "");

    g_Deleted.clear();
    std::vector<std::string> expected;
    // The managers are real classes here, so their deletion is watched through events and not
    // through an overridden Cleanup. Empty slots are skipped, and the expected list follows what
    // the bundle loaded, from the highest slot down.
    for (int32_t slot = kManagerCount - 1; slot >= 0; --slot)
    {
        if (Object* manager = GetManagerByIndex(slot))
        {
            Object::AddEvent(manager, &RecordDeletedSlot, reinterpret_cast<void*>(static_cast<intptr_t>(slot)));
            expected.push_back("slot " + std::to_string(slot));
        }
    }
    EXPECT_TRUE(PlayerCleanup(true));
    EXPECT_EQ(g_Deleted, expected);
    // Makes sure that slot 0 was filled at all; otherwise the comparison above would say nothing
    // about the player settings going last.
    EXPECT_EQ(expected.back(), "slot 0");
    EXPECT_FALSE(JobSystemExists());
    for (int32_t slot = 0; slot < kManagerCount; ++slot)
        EXPECT_FALSE(IsManagerLoaded(slot)) << slot;
}

// The scene manager outlives the engine: a shutdown leaves it no scene and no
// object kept across loads, whose instance id a later start may hand out to
// an object of its own.
TEST_F(StartUp, AStartAfterAShutdownFindsNoSceneOrKeptObjectOfTheLastOne)
{
    TemporaryFolder data;
    ASSERT_TRUE(MinimalBundle().WriteTo(data.Path()));
    LogCapture log;
    for (int start = 0; start < 2; ++start)
    {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        ASSERT_TRUE(PlayerInitEngineNoGraphics(data.Path(), data.Path())) << log.TakeConsoleText();
        ASSERT_TRUE(PlayerInitEngineGraphics()) << log.TakeConsoleText();
        EXPECT_FALSE(IsPlayerPaused()) << "the last shutdown's pause is not kept";
        EXPECT_EQ(LoadFirstScene(), "Assets/Scenes/Main.orvex");
        EXPECT_EQ(GetRuntimeSceneManager().GetScenes().size(), 1u);
        dynamic_array<int32_t> roots(kMemTempAlloc);
        CollectSceneGameObjectIDs(roots);
        ASSERT_EQ(roots.size(), 1u);
        // Moves the level's only root object to those kept across loads, so that the shutdown has
        // something to forget. Afterwards only the id is used, since the object itself is gone.
        ASSERT_TRUE(GetRuntimeSceneManager().DontDestroyOnLoad(*FindLiveObject(roots[0])));
        PlayerLoop(true, false);
        ASSERT_TRUE(PlayerCleanup(true));
        EXPECT_TRUE(GetRuntimeSceneManager().GetScenes().empty());
        EXPECT_EQ(GetRuntimeSceneManager().GetActiveScene(), nullptr);
        EXPECT_FALSE(GetRuntimeSceneManager().IsKeptAcrossLoads(roots[0]));
    }
}
TEST_F(StartUp, TheGraphicsStartRefusesAnOldGPUBeforeLoadingTheRemainingManagersAndMissingManagerAssets)
{
    // Both rows report API level 2, so the driver's version decides. 2.0 is refused before the
    // remaining managers load; 3.0 passes that check and fails later on the missing assets file,
    // when the time manager is already there.
    const struct
    {
        const char* what;
        int32_t apiLevel, major, minor;
        bool withAssets;
        const char* console;
        bool remainingManagersLoaded;
    } cases[] = {
        {"OpenGL ES 2.0 driver on an ES 3 device", 2, 2, 0, true,
         "PlayerInitEngineGraphics: GPU not supported; OpenGL ES 3.0 is required. Your GPU (Test GPU) or OpenGL ES "
         "drivers only supports OpenGL 2.0\n",
         false},
        {"no globalgamemanagers.assets", 2, 3, 0, false,
         "PlayerInitEngineGraphics: PreloadData is missing. It should always be there.\n", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TemporaryFolder data;
        ASSERT_TRUE(MinimalBundle().WriteTo(data.Path()));
        if (!c.withAssets)
            std::filesystem::remove(data / kGlobalManagersAssetsFileName);
        ASSERT_TRUE(PlayerInitEngineNoGraphics(data.Path(), data.Path()));

        // The device and the capabilities are set between the two starts, because the graphics
        // start is the one that reads them. The device is local to the loop body, so the global
        // pointer is cleared before the body ends.
        RecordingGfxDevice device(kGfxRendererOpenGLES3x);
        SetGfxDevice(&device);
        ScopedGraphicsCaps caps;
        GetGraphicsCaps().gles.apiLevel = c.apiLevel;
        GetGraphicsCaps().gles.majorVersion = c.major;
        GetGraphicsCaps().gles.minorVersion = c.minor;
        GetGraphicsCaps().rendererString = "Test GPU";
        LogCapture log;
        EXPECT_FALSE(PlayerInitEngineGraphics());
        std::string console = log.TakeConsoleText();
        const std::string versionLine = "Initialize engine version: 5.3.5d1 (960ebf59018a)\n";
        // The version line comes before either failure, so it is cut off before the rest is
        // compared. This is an assertion because substr would throw if the text were shorter than
        // that line.
        ASSERT_EQ(console.compare(0, versionLine.size(), versionLine), 0) << console;
        EXPECT_EQ(console.substr(versionLine.size()), c.console);
        EXPECT_EQ(IsManagerLoaded(kTimeManager), c.remainingManagersLoaded);

        // The device finishes its work before the objects go.
        CleanupEngine();
        EXPECT_EQ(device.CountCalls("FinishRendering"), 1);
        SetGfxDevice(nullptr);
    }
}
} // namespace
