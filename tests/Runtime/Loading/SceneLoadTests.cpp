/*
 * Drives scene loads through the scene manager against small scene files on disk, then checks
 * which objects remain, which callbacks ran and what was logged. The fixture installs two build
 * scenes and writes their files before each test. Most tests load synchronously, by build index
 * through the request resolver; the others start an asynchronous operation and, where it is to
 * finish, step it with UpdatePreloading. Hooks and callback lists outlive a test, so a test that
 * sets one also takes it out again, and the recorders are file-level vectors that plain functions
 * can reach.
 */
#include "Runtime/Loading/LoadSceneOperation.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/SceneManagement/SceneLoadHooks.h"
#include "Runtime/SceneManagement/SceneLoadRequests.h"
#include "tests/support/SceneFileFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Shared by all tests of the fixture and emptied in SetUp, so an empty vector after a load means
// that this load asked for no collection.
std::vector<int32_t> g_CollectionModes;

// Takes the place of the real request: it keeps the mode and answers null, so the hook hands no
// operation back to the load.
AsyncOperation* RecordCollectionRequest(int32_t mode)
{
    g_CollectionModes.push_back(mode);
    return nullptr;
}

// The two halves of the player's after-load work: each says it ran and logs
// the same once-only message.
std::vector<std::string> g_AfterLoadSteps;
// The callbacks and the test report the same text with the same mode, so all of them compete for a
// single entry in the logged-once set.
constexpr const char* kOncePerLevel = "logged once per level";

void RecordAfterLevelLoad()
{
    g_AfterLoadSteps.push_back("after level load");
    ReportLogMessageOnce(kOncePerLevel, kLogModeWarning);
}
// Second to run: its report adds no line as long as the set still holds the one made after the
// level load.
void RecordAfterLevelCollection()
{
    g_AfterLoadSteps.push_back("after collection");
    ReportLogMessageOnce(kOncePerLevel, kLogModeWarning);
}

// How many of the old scene's objects each unload list met.
std::vector<std::string> g_UnloadSteps;

// Build index 0 is Main, whose MainRoot has one child; index 1 is Other, whose OtherRoot has two.
// The differing names and child counts let a test tell which file its objects came from.
class SceneLoadTest : public SceneFileTest
{
protected:
    void SetUp() override
    {
        SceneFileTest::SetUp();
        g_CollectionModes.clear();
        GetSceneLoadHooks().queueUnusedAssetCollection = &RecordCollectionRequest;
        // The position in this list is the build index, so the first path goes with the file
        // level0 and the second with level1.
        InstallBuildSettings({"Assets/Scenes/Main.orvex", "Assets/Scenes/Other.orvex"});
        // The objects serve as templates for the file. Tests expect no MainRoot in the world until
        // a load brings one, so writing must not leave the templates behind.
        WriteSceneFile("level0", {&MakeRootWithChildren("MainRoot", 1)});
        WriteSceneFile("level1", {&MakeRootWithChildren("OtherRoot", 2)});
        WriteEmptySharedAssets("sharedassets0.assets");
        WriteEmptySharedAssets("sharedassets1.assets");
    }
    void TearDown() override
    {
        // Taken out before the base teardown, so nothing that happens there can still reach the
        // recorder.
        GetSceneLoadHooks().queueUnusedAssetCollection = nullptr;
        SceneFileTest::TearDown();
    }

    // Resolves the index into paths and loads with them at once. An index that does not resolve
    // gives null, so a test that goes on to use the scene asserts the pointer first.
    Scene* LoadByIndex(int32_t buildIndex, LoadSceneMode mode)
    {
        SceneRequest request;
        if (!RuntimeSceneManager::ResolveSceneRequest(nullptr, buildIndex, request))
            return nullptr;
        return GetRuntimeSceneManager().LoadSceneSync(request.scenePath, request.filePath, request.sharedAssetsPath,
                                                      request.buildIndex, mode);
    }
};

TEST_F(SceneLoadTest, SingleLoadReplacesTheSceneButKeepsSurvivorsWithTheirChildren)
{
    GameObject& keeper = MakeRootWithChildren("Keeper", 2);
    MakeRootWithChildren("Doomed", 1);
    // Only the root's transform is handed over; the two children must come along with it, as the
    // child count and the level-loaded entries below show.
    ASSERT_TRUE(GetRuntimeSceneManager().DontDestroyOnLoad(keeper.GetTransform()));

    Scene* scene = LoadByIndex(1, kLoadSceneSingle);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(GetRuntimeSceneManager().GetActiveScene(), scene);
    EXPECT_EQ(GetRuntimeSceneManager().GetScenes().size(), 1u) << "the start scene was dropped";
    EXPECT_THAT(RootNames(*scene), ElementsAre("OtherRoot"));
    EXPECT_THAT(FindAllNamed("Doomed"), IsEmpty());
    ASSERT_EQ(FindAllNamed("Keeper").size(), 1u);
    EXPECT_EQ(keeper.GetTransform().GetChildrenCount(), 2u);
    EXPECT_EQ(keeper.GetTransform().GetOwningScene(), nullptr) << "a survivor belongs to no scene";
    // Looks at a child as well as the root, so a mark cleared on the root alone would be caught.
    for (Object* object : {static_cast<Object*>(&keeper), static_cast<Object*>(&keeper.GetTransform().GetChild(0))})
        EXPECT_EQ(object->GetHideFlags(), 0u) << "the survive mark is cleared";
    // Survivors hear of the load just like the new objects: three entries for Keeper and its two
    // children, three for OtherRoot and its two. The trailing 1 is the index that was loaded. The
    // order between objects is left open.
    EXPECT_THAT(LevelLoadedLog(),
                UnorderedElementsAre("OnLevelWasLoaded Keeper 1", "OnLevelWasLoaded Keeper/child0 1",
                                     "OnLevelWasLoaded Keeper/child1 1", "OnLevelWasLoaded OtherRoot 1",
                                     "OnLevelWasLoaded OtherRoot/child0 1", "OnLevelWasLoaded OtherRoot/child1 1"));
    EXPECT_THAT(g_CollectionModes, ElementsAre(1)) << "a single load queues the unused-asset collection";
}

// The once-only messages are forgotten after the after-load callbacks and
// before the calls waiting for the load: a message the callbacks log is
// logged again once the level runs.
// What belongs to a scene as a whole (its script playables, say) goes before
// its objects, whose last messages must find it gone; what the objects leave
// behind is cleared after them.
TEST_F(SceneLoadTest, ASingleLoadCallsOneUnloadListBeforeTheOldObjectsGoAndOneAfter)
{
    MakeRootWithChildren("Doomed", 0);
    g_UnloadSteps.clear();
    // Each callback counts the objects named Doomed at the moment it runs, so one string holds
    // both its place in the order and whether the old objects still exist. A lambda without
    // captures converts to a plain function pointer, and keeping that pointer lets the same value
    // be unregistered later.
    void (*const recordBefore)() = []
    { g_UnloadSteps.push_back("before: " + std::to_string(FindAllNamed("Doomed").size())); };
    void (*const recordAfter)() = []
    { g_UnloadSteps.push_back("after: " + std::to_string(FindAllNamed("Doomed").size())); };
    // The two lists have different owners: the one called before is among the global callbacks,
    // the one called after belongs to the scene manager.
    GetGlobalCallbacks().beforeSceneContentUnload.Register(recordBefore);
    GetRuntimeSceneManager().GetCallbacks().afterSceneContentUnload.Register(recordAfter);

    const Scene* scene = LoadByIndex(1, kLoadSceneSingle);
    // Both are unregistered before the first assertion, because a failed ASSERT leaves the test at
    // once and the lists would go on calling them in later tests.
    GetGlobalCallbacks().beforeSceneContentUnload.Unregister(recordBefore);
    GetRuntimeSceneManager().GetCallbacks().afterSceneContentUnload.Unregister(recordAfter);

    ASSERT_NE(scene, nullptr);
    EXPECT_THAT(g_UnloadSteps, ElementsAre("before: 1", "after: 0"));
}

TEST_F(SceneLoadTest, TheAfterLoadCallbacksRunBeforeTheLoggedOnceMessagesAreForgotten)
{
    // The logged-once set exists from the runtime's start-up on.
    static const bool s_RuntimeStarted = (RunStartupCallbacks(), true);
    (void)s_RuntimeStarted;
    // An entry left over from earlier would swallow the first callback's report, so the set starts
    // out empty.
    ClearLoggedOnceMessages();
    g_AfterLoadSteps.clear();
    SceneLoadHooks& hooks = GetSceneLoadHooks();
    hooks.afterLevelLoad = &RecordAfterLevelLoad;
    hooks.afterLevelCollection = &RecordAfterLevelCollection;
    LogCapture log;
    ASSERT_NE(LoadByIndex(1, kLoadSceneSingle), nullptr);
    // Three reports give two lines: the first callback's is logged, the second's is swallowed, and
    // this one gets through because the load has emptied the set. Without that it would be
    // swallowed too, leaving one line.
    ReportLogMessageOnce(kOncePerLevel, kLogModeWarning);
    hooks.afterLevelLoad = nullptr;
    hooks.afterLevelCollection = nullptr;

    EXPECT_THAT(g_AfterLoadSteps, ElementsAre("after level load", "after collection"));
    // Logged by the callbacks, forgotten, logged again after the collection
    // and remembered from then on.
    EXPECT_THAT(log.TakeMessages(), ElementsAre(kOncePerLevel, kOncePerLevel));
}

// Loads the same file twice on purpose. The two MainRoot objects must differ in instance ID and
// each scene must list just its own root, so the second read cannot hand back the objects of the
// first.
TEST_F(SceneLoadTest, AdditiveLoadsDestroyAndSendNothingAndEachBringsItsOwnObjects)
{
    MakeRootWithChildren("Present", 0);
    Scene* first = LoadByIndex(0, kLoadSceneAdditive);
    Scene* second = LoadByIndex(0, kLoadSceneAdditive);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(FindAllNamed("Present").size(), 1u);
    const std::vector<GameObject*> loaded = FindAllNamed("MainRoot");
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_NE(loaded[0]->GetInstanceID(), loaded[1]->GetInstanceID());
    EXPECT_THAT(RootNames(*first), ElementsAre("MainRoot"));
    EXPECT_THAT(RootNames(*second), ElementsAre("MainRoot"));
    // Present was there to receive a message, so the empty log shows that an additive load sends
    // none, and no collection is queued either.
    EXPECT_THAT(LevelLoadedLog(), IsEmpty());
    EXPECT_THAT(g_CollectionModes, IsEmpty());
    EXPECT_EQ(GetRuntimeSceneManager().GetActiveScene(), m_Scene) << "the active scene stays active";
    EXPECT_EQ(first->loadState, kSceneLoaded);
}

// Passes the paths straight to the loader instead of resolving an index. This mode replaces the
// start scene as a single load does, but sends no level-loaded message.
TEST_F(SceneLoadTest, FirstSceneDropsTheStartSceneAndSendsNoLevelLoaded)
{
    Scene* scene = GetRuntimeSceneManager().LoadSceneSync("Assets/Scenes/Main.orvex", kFirstLevelFileName,
                                                          kFirstSharedAssetsFileName, 0, kLoadSceneFirst);
    EXPECT_EQ(GetRuntimeSceneManager().GetScenes().size(), 1u);
    EXPECT_EQ(GetRuntimeSceneManager().GetActiveScene(), scene);
    EXPECT_THAT(RootNames(*scene), ElementsAre("MainRoot"));
    EXPECT_THAT(LevelLoadedLog(), IsEmpty());
    // The name is the scene path without folders and extension: Assets/Scenes/Main.orvex gives
    // Main.
    EXPECT_STREQ(scene->name.c_str(), "Main");
}

TEST_F(SceneLoadTest, AMissingSceneFileLogsOneErrorAndActivatesAnEmptyScene)
{
    // The index still resolves with the file gone, since it is looked up in the build settings;
    // the failure appears only in the load itself.
    std::filesystem::remove(Path("level1"));
    LogCapture log;
    Scene* scene = LoadByIndex(1, kLoadSceneSingle);
    // A failed read still returns a scene, so the pointer does not tell a caller about the
    // failure; the logged error and the zero roots do.
    ASSERT_NE(scene, nullptr);
    EXPECT_THAT(log.Take(), ElementsAre(LogCapture::Entry{"Unknown error occurred while loading 'level1'.",
                                                          kLogTypeError}));
    EXPECT_EQ(GetRuntimeSceneManager().GetActiveScene(), scene);
    EXPECT_EQ(scene->GetRootCount(), 0u);
}

// A load releases the streams of the files it read, which open again on
// demand, but never one opened explicitly under that path (as a bundle's
// files are), which its path alone could not open again.
TEST_F(SceneLoadTest, ALoadReleasesTheFilesItReadButNotOnesOpenedExplicitly)
{
    PersistentManager& manager = GetPersistentManager();
    // The name is the very path that index 1 resolves to, so the load and the explicit opening
    // meet on the same file entry.
    ASSERT_EQ(manager.OpenFileExplicitly("level1", Path("level1"), 0, 0, -1), 1);
    Scene* other = LoadByIndex(1, kLoadSceneAdditive);
    ASSERT_NE(other, nullptr);
    EXPECT_THAT(RootNames(*other), ElementsAre("OtherRoot"));
    EXPECT_TRUE(manager.IsFileOpen("level1"));
    EXPECT_TRUE(manager.IsFileOpenedExplicitly("level1"));
    // The load opened this file itself, so it is released although level1 from the same load stays
    // open.
    EXPECT_FALSE(manager.IsFileOpen("sharedassets1.assets"));

    // Its result is not needed: this load is here to open level0 and let go of it, so that the
    // next one has to open it afresh.
    LoadByIndex(0, kLoadSceneAdditive);
    EXPECT_FALSE(manager.IsFileOpen("level0"));
    Scene* again = LoadByIndex(0, kLoadSceneAdditive);
    ASSERT_NE(again, nullptr);
    EXPECT_THAT(RootNames(*again), ElementsAre("MainRoot")) << "read again from the released file";
}

TEST_F(SceneLoadTest, ScenesAreFoundByNameOrPathAfterTheFirstFolder)
{
    // An index of -1 marks a name that must not resolve.
    struct Case
    {
        const char* name;
        int32_t index;
    };
    // Letter case is ignored, so main and OTHER match. A folder may be given, but not the first
    // one, and the extension must be left off: Scenes/Main finds index 0, while Assets/Scenes/Main
    // and Main.orvex find nothing.
    const Case cases[] = {{"main", 0}, {"Scenes/Main", 0}, {"OTHER", 1}, {"Assets/Scenes/Main", -1},
                          {"Main.orvex", -1}};
    for (const Case& c : cases)
    {
        LogCapture log;
        SceneRequest request;
        // The -1 passed along with the name is the number shown in brackets in the failure
        // message.
        const bool found = RuntimeSceneManager::ResolveSceneRequest(c.name, -1, request);
        EXPECT_EQ(found, c.index != -1) << c.name;
        EXPECT_EQ(request.buildIndex, c.index) << c.name;
        if (found)
        {
            EXPECT_EQ(request.filePath, "level" + std::to_string(c.index));
            EXPECT_EQ(request.sharedAssetsPath, "sharedassets" + std::to_string(c.index) + ".assets");
            EXPECT_TRUE(log.Take().empty());
        }
        else
        {
            const std::vector<LogCapture::Entry> logged = log.Take();
            ASSERT_EQ(logged.size(), 1u) << c.name;
            EXPECT_EQ(logged[0].message,
                      std::string("Scene '") + c.name +
                          "' (-1) couldn't be loaded because it has not been added to the build settings or the "
                          "AssetBundle has not been loaded.\nTo add a scene to the build settings use the menu "
                          "File->Build Settings...");
        }
    }
    LogCapture quiet;
    SceneRequest request;
    // Two scenes are installed, so 0 and 1 are valid and 2 is the first index past the end.
    EXPECT_FALSE(RuntimeSceneManager::ResolveSceneRequest(nullptr, 2, request)) << "past the scenes";
    EXPECT_FALSE(RuntimeSceneManager::ResolveSceneRequest(nullptr, -5, request));
    EXPECT_TRUE(quiet.Take().empty()) << "an index out of range fails without a message";
}

TEST_F(SceneLoadTest, ALoadedBundlesSceneComesBeforeABuildSceneOfItsName)
{
    SceneLoadHooks& hooks = GetSceneLoadHooks();
    // Plays the part of the loaded bundles: it knows a path for "other" alone. The empty answer
    // for other names sends the resolver on to the build scenes.
    hooks.findStreamedScenePath = [](const std::string& level) {
        return level == "other" ? std::string("archive:/CAB-levels/BuildPlayer-other") : std::string();
    };
    SceneRequest streamed;
    const bool foundStreamed = RuntimeSceneManager::ResolveSceneRequest("other", -1, streamed);
    SceneRequest built;
    const bool foundBuilt = RuntimeSceneManager::ResolveSceneRequest("main", -1, built);
    SceneRequest byIndex;
    const bool foundByIndex = RuntimeSceneManager::ResolveSceneRequest(nullptr, 1, byIndex);
    // All three lookups are done and the hook is out before the first assertion, which could
    // otherwise end the test with the hook still in place.
    hooks.findStreamedScenePath = nullptr;

    ASSERT_TRUE(foundStreamed);
    EXPECT_EQ(streamed.scenePath, "archive:/CAB-levels/BuildPlayer-other");
    EXPECT_EQ(streamed.filePath, "archive:/CAB-levels/BuildPlayer-other");
    // A streamed scene's shared assets are found by appending .sharedAssets to its path, not by
    // number. Its build index stays -1 even though a build scene of the same name sits at index 1.
    EXPECT_EQ(streamed.sharedAssetsPath, "archive:/CAB-levels/BuildPlayer-other.sharedAssets");
    EXPECT_EQ(streamed.buildIndex, -1);
    ASSERT_TRUE(foundBuilt);
    EXPECT_EQ(built.filePath, "level0");
    // An index names a build scene whatever the bundles stream.
    ASSERT_TRUE(foundByIndex);
    EXPECT_EQ(byIndex.filePath, "level1");
}

TEST_F(SceneLoadTest, AnUnknownNameFromAScriptGivesNullAndAKnownOneKeepsTheAskedName)
{
    LogCapture log;
    EXPECT_EQ(LoadSceneAsyncNameIndexInternal("Nowhere", -1, false, true), nullptr);
    EXPECT_EQ(log.Take().size(), 1u);
    EXPECT_EQ(GetRuntimeSceneManager().GetScenes().size(), 1u) << "no record for an unresolved request";

    AsyncOperation* operation = LoadSceneAsyncNameIndexInternal("other", -1, true, true);
    ASSERT_NE(operation, nullptr);
    GetPreloadManager().UpdatePreloading();
    EXPECT_TRUE(operation->IsDone()) << "a script's load completes in the frame after the request";
    Scene* loaded = GetRuntimeSceneManager().GetScenes().back();
    // The scene carries the name as the script spelled it, in lower case, not the Other of the
    // build settings.
    EXPECT_STREQ(loaded->name.c_str(), "other");
    operation->Release();
}

TEST_F(SceneLoadTest, ProgressHoldsAtNineTenthsWhileActivationIsDisallowed)
{
    RuntimeSceneManager& scenes = GetRuntimeSceneManager();
    AsyncOperation* operation =
        scenes.LoadScene("Assets/Scenes/Main.orvex", "level0", "sharedassets0.assets", 0, kLoadSceneAdditive, false);
    // Set before the first step, so the load cannot activate before the ban is in place.
    operation->SetAllowSceneActivation(false);
    PreloadManager& preload = GetPreloadManager();
    // Reading goes on in a loading thread, so frames are stepped with short pauses until progress
    // reaches 0.9. The deadline turns a stuck load into failed checks instead of an endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (operation->GetProgress() < 0.9f && std::chrono::steady_clock::now() < deadline)
    {
        preload.UpdatePreloading();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Further frames with activation still off show that progress stays at 0.9 and does not merely
    // pass through it.
    for (int frame = 0; frame < 5; ++frame)
        preload.UpdatePreloading();
    EXPECT_FLOAT_EQ(operation->GetProgress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_THAT(FindAllNamed("MainRoot"), IsEmpty()) << "scene objects stay unregistered until activation";

    operation->SetAllowSceneActivation(true);
    while (!operation->IsDone() && std::chrono::steady_clock::now() < deadline)
        preload.UpdatePreloading();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_EQ(FindAllNamed("MainRoot").size(), 1u);
    operation->Release();
}
// Code that called itself once per level would need a hundred thousand nested frames here, which
// can exhaust a thread's stack.
TEST_F(SceneLoadTest, AHundredThousandDeepHierarchyIsReadOnTheLoadingThreadAndWoken)
{
    constexpr size_t kDepth = 100000;
    std::vector<GameObject*> chain = MakeChain(static_cast<int>(kDepth));
    WriteSceneFile("deep", {chain.front()});
    Scene* scene =
        GetRuntimeSceneManager().LoadSceneSync("Assets/Deep.orvex", Path("deep"), "", -1, kLoadSceneAdditive);
    ASSERT_NE(scene, nullptr);
    dynamic_array<Transform*> roots(kMemTempAlloc);
    scene->GetRootTransforms(roots);
    ASSERT_EQ(roots.size(), 1u);
    size_t depth = 1;
    // Counts in a loop for the same reason. The count starts at 1 for the root and stops at the
    // first transform without exactly one child, so a broken chain shows up as a smaller depth.
    for (Transform* transform = roots[0]; transform->GetChildrenCount() == 1; transform = &transform->GetChild(0))
        ++depth;
    EXPECT_EQ(depth, kDepth);
}

TEST_F(SceneLoadTest, ALoadDroppedAtShutdownTakesItsSceneRecordAlong)
{
    RuntimeSceneManager& scenes = GetRuntimeSceneManager();
    Scene* scene = nullptr;
    // The last argument hands back the scene record as soon as the request is made, while it is
    // still loading.
    AsyncOperation* operation = scenes.LoadScene("Assets/Scenes/Main.orvex", "level0", "sharedassets0.assets", 0,
                                                 kLoadSceneAdditive, false, &scene);
    EXPECT_EQ(scene->loadState, kSceneLoading);
    // Never stepped: the loading thread never started, so Stop drops it.
    GetPreloadManager().Stop();
    EXPECT_FALSE(operation->IsDone());
    // Dropping the load does not remove the record yet: the start scene and the pending one make
    // two. The release below takes the record away, so `scene` must not be read after it.
    EXPECT_EQ(scenes.GetScenes().size(), 2u);
    operation->Release();
    EXPECT_EQ(scenes.GetScenes().size(), 1u) << "the record of a scene never activated goes with its operation";
    EXPECT_EQ(scenes.GetActiveScene(), m_Scene);
}

} // namespace
