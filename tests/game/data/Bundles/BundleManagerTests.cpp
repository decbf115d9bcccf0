/*
 * Drives the bundle manager through loads, cache-only loads, unloads, aborts and failures, and
 * compares the event lines, the entry the manager keeps and the text an asset name resolves to. A
 * test builds its bundle into the streaming-assets folder, starts a load, steps frames until the
 * download has finished or the wait runs out, and then checks. The manager lives as long as the
 * shared scene, so what one test loads or stores has to be cleared by the fixture before the next.
 */
#include "tests/game/data/Bundles/BundleSceneFixture.h"

#include <gmock/gmock.h>

namespace
{
using Game::BundleManager;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Content version 1.9 names the bundle files; environment-canyon's record tags it 1.8,
// and environment-harbour's record belongs to another content version.
TEST_F(BundleSceneTest, TheVersionTagComesFromTheRecordOfTheContentVersionElseFromTheVersionItself)
{
    EXPECT_EQ(brisol::StringToUTF8(BundleManager::GetAppVersionText().Get()), "1.9");
    // Loads that pass -1 as the version report this 2 as long as no other version of the bundle is
    // known.
    EXPECT_EQ(BundleManager::GetBuiltInBundleVersion(), 2);
    // The dot of the tag turns into an underscore, so 1.9 reads 1_9 in the file name. Tests that
    // build this bundle have to use exactly that name.
    EXPECT_EQ(brisol::StringToUTF8(Game::BundleDownload::GetBundleFileName(Text("environment-harbour")).Get()),
              "environment-harbour_linux_1_9.bundle");
    EXPECT_EQ(brisol::StringToUTF8(Game::BundleDownload::GetBundleFileName(Text("environment-canyon")).Get()),
              "environment-canyon_linux_1_8.bundle");
}

// The list keeps a carriage return and surrounding spaces as part of the
// names: "gamma\r" and " delta " are registered, "gamma" and "delta" not.
TEST_F(BundleSceneTest, AStreamedBundleRegistersItsListResourcesWinAndAnUnloadFallsBackToThem)
{
    // Of the six lines, the empty one and the one of two spaces are skipped, which leaves four
    // names to register: alpha, beta, "gamma\r" and " delta ".
    BuildBundle("environment-harbour", "environment-harbour_linux_1_9", "alpha\n\nbeta\n  \ngamma\r\n delta \n",
                {{"alpha", "alpha of environment-harbour"}, {"beta", "beta of environment-harbour"}, {"gamma", "gamma of environment-harbour"},
                 {"delta", "delta of environment-harbour"}});
    // The version -1 leaves the choice to the manager, which takes the built-in 2 here, as the
    // event line shows.
    const brisol::Ref<Game::BundleDownload> download = manager->LoadBundle(Text("environment-harbour"), false, -1, false);
    ASSERT_TRUE(download);
    ASSERT_TRUE(StepUntil([&] { return download->IsFinished(); }));
    EXPECT_THAT(events->lines, ElementsAre("loaded environment-harbour 2"));
    EXPECT_EQ(download->GetProgress(), 1.0f);
    EXPECT_TRUE(manager->IsBundleLoaded(Text("environment-harbour")));
    EXPECT_EQ(manager->GetRegisteredAssetCount(), 4u);
    EXPECT_EQ(AssetText("alpha"), "alpha of environment-harbour");
    EXPECT_EQ(AssetText("Environments/Props/alpha"), "alpha of environment-harbour") << "only the last path part counts";
    // The bundle's own text would read "beta of environment-harbour". The resource is preferred
    // even while the bundle is loaded, so the answer is the same before and after the unload.
    EXPECT_EQ(AssetText("beta"), "beta from the resources");
    EXPECT_EQ(AssetText("gamma"), "none");
    EXPECT_EQ(AssetText("delta"), "none");
    EXPECT_TRUE(manager->IsBundleCached(Text("environment-harbour")));
    // Read from the file on disk, so the load has not just updated the table in memory but saved
    // it too.
    EXPECT_THAT(VersionTableFile(), HasSubstr("{\"name\":\"environment-harbour\",\"version\":2,\"latest\":2}"));

    manager->UnloadBundle(Text("environment-harbour"));
    EXPECT_FALSE(manager->IsBundleLoaded(Text("environment-harbour")));
    EXPECT_EQ(AssetText("alpha"), "none");
    EXPECT_EQ(AssetText("beta"), "beta from the resources");
}

TEST_F(BundleSceneTest, AnAssetListedByTwoBundlesResolvesToTheFirstRegistered)
{
    BuildBundle("environment-harbour", "environment-harbour_linux_1_9", "alpha\n", {{"alpha", "alpha of environment-harbour"}});
    // This file name carries 1_8 because the bundle's record tags it so. Built under 1_9, the file
    // would not be where the load looks for it.
    BuildBundle("environment-canyon", "environment-canyon_linux_1_8", "alpha\nomega\n", {{"alpha", "alpha of environment-canyon"}, {"omega", "omega"}});
    // A version given by the caller is reported as it stands: 7, not the built-in 2.
    const brisol::Ref<Game::BundleDownload> first = manager->LoadBundle(Text("environment-harbour"), false, 7, false);
    ASSERT_TRUE(StepUntil([&] { return first->IsFinished(); }));
    const brisol::Ref<Game::BundleDownload> second = manager->LoadBundle(Text("environment-canyon"), false, -1, false);
    ASSERT_TRUE(StepUntil([&] { return second->IsFinished(); }));
    EXPECT_THAT(events->lines, ElementsAre("loaded environment-harbour 7", "loaded environment-canyon 2"));
    // The second bundle still loads in full: the clash over alpha is logged, the first owner keeps
    // the name, and omega is registered as usual.
    EXPECT_EQ(AssetText("alpha"), "alpha of environment-harbour");
    EXPECT_EQ(AssetText("omega"), "omega");
    EXPECT_THAT(m_Log.TakeConsoleText(), HasSubstr("The asset alpha of the bundle environment-canyon is registered already"));
    // Unloading the first leaves the name to nobody: the second never took it.
    manager->UnloadBundle(Text("environment-harbour"));
    EXPECT_EQ(AssetText("alpha"), "none");
    EXPECT_EQ(AssetText("omega"), "omega");
}

TEST_F(BundleSceneTest, WithRemoteContentOnANameNobodyKnowsGivesNoDownloadAndOneFailureWithNoText)
{
    Game::GameConfig::SetBool(Game::kRemoteContentKey, true, 5);
    // No download object comes back, so the caller learns of the failure through the event alone.
    EXPECT_FALSE(manager->LoadBundle(Text("environment-forest"), false, -1, false));
    // The check below demands exactly one line, so these frames also give a second event the time
    // to show up.
    Step(3);
    // The error is an empty text and not a null one, which the recorder would have printed as
    // "null".
    EXPECT_THAT(events->lines, ElementsAre("failed environment-forest 2 \"\""));
    EXPECT_EQ(manager->FindEntry("environment-forest"), nullptr);
}

TEST_F(BundleSceneTest, WithRemoteContentOffAMissingFileFailsWithItsPathAndLeavesNoEntry)
{
    // With remote content off the same unknown name does get a download, and the missing file
    // comes out only when that download runs.
    const brisol::Ref<Game::BundleDownload> download = manager->LoadBundle(Text("environment-forest"), false, -1, false);
    ASSERT_TRUE(download);
    ASSERT_TRUE(StepUntil([&] { return download->IsFinished(); }));
    ASSERT_EQ(events->lines.size(), 1u);
    // The path between these two pieces starts in a temporary folder that differs from run to run,
    // so the start and the end of the text are checked apart.
    EXPECT_THAT(events->lines[0], HasSubstr("failed environment-forest 2 \"No bundle file at "));
    EXPECT_THAT(events->lines[0], HasSubstr("/Raw/environment-forest_linux_1_9.bundle"));
    EXPECT_EQ(manager->FindEntry("environment-forest"), nullptr);
    EXPECT_FALSE(manager->HasCachedVersion(Text("environment-forest"), -2147483647));
}

TEST_F(BundleSceneTest, ACacheOnlyLoadRecordsTheVersionReportsTrueAndKeepsNothingLoaded)
{
    BuildBundle("environment-harbour", "environment-harbour_linux_1_9", "alpha\n", {{"alpha", "alpha of environment-harbour"}});
    // The second argument makes the load cache-only: the bundle is checked and its version stored,
    // but its assets are not registered.
    const brisol::Ref<Game::BundleDownload> download = manager->LoadBundle(Text("environment-harbour"), true, 4, false);
    ASSERT_TRUE(StepUntil([&] { return download->IsFinished(); }));
    EXPECT_THAT(events->lines, ElementsAre("loaded environment-harbour 4 cache-only"));
    // The entry is dropped once the load has reported, so a null entry here is the normal end of a
    // cache-only load.
    EXPECT_EQ(manager->FindEntry("environment-harbour"), nullptr);
    EXPECT_EQ(AssetText("alpha"), "none");
    EXPECT_TRUE(manager->HasCachedVersion(Text("environment-harbour"), 4));
    // Stored, it loads again normally.
    const brisol::Ref<Game::BundleDownload> again = manager->LoadBundle(Text("environment-harbour"), false, -1, false);
    ASSERT_TRUE(StepUntil([&] { return again->IsFinished(); }));
    // The version -1 now resolves to the stored 4 and not to the built-in 2, because the
    // cache-only load recorded 4 in the version table.
    EXPECT_EQ(events->lines.back(), "loaded environment-harbour 4");
    EXPECT_EQ(AssetText("alpha"), "alpha of environment-harbour");
}

TEST_F(BundleSceneTest, ABundleWithoutItsListFailsAndRecordsNoVersion)
{
    struct Case
    {
        bool cacheOnly;
        const char* list;
        bool keepsEntry;
    };
    // A normal load without a list keeps its entry although it failed, and a cache-only load drops
    // it. In the last row the list exists but holds blank lines only, which counts as listing
    // nothing.
    const Case cases[] = {{false, nullptr, true}, {true, nullptr, false}, {true, "\n \n", false}};
    for (const Case& test : cases)
    {
        BuildBundle("environment-harbour", "environment-harbour_linux_1_9", test.list, {{"alpha", "alpha of environment-harbour"}});
        // The recorder lives through all rows, and each row expects exactly one line.
        events->lines.clear();
        const brisol::Ref<Game::BundleDownload> download = manager->LoadBundle(Text("environment-harbour"), test.cacheOnly, 3, false);
        ASSERT_TRUE(StepUntil([&] { return download->IsFinished(); }));
        EXPECT_THAT(events->lines, ElementsAre("failed environment-harbour 3 \"The bundle lists no assets\"")) << test.cacheOnly;
        EXPECT_FALSE(manager->HasCachedVersion(Text("environment-harbour"), 3));
        EXPECT_EQ(manager->FindEntry("environment-harbour") != nullptr, test.keepsEntry);
        EXPECT_EQ(AssetText("alpha"), "none");
        // The row that keeps its entry would otherwise carry it into the next row, where the file
        // is rebuilt under the same name.
        manager->UnloadBundle(Text("environment-harbour"));
        Step(1);
    }
}

// Unloaded while its file was still to be read, the bundle is not left
// loaded with nobody owning it: the same bundle loads again afterwards.
TEST_F(BundleSceneTest, ABundleUnloadedDuringItsLoadIsReleasedAndLoadsAgainLater)
{
    BuildBundle("environment-harbour", "environment-harbour_linux_1_9", "alpha\n", {{"alpha", "alpha of environment-harbour"}});
    const brisol::Ref<Game::BundleDownload> first = manager->LoadBundle(Text("environment-harbour"), false, -1, false);
    // No frame has been stepped since LoadBundle, so the entry goes while the load is still under
    // way.
    manager->UnloadBundle(Text("environment-harbour"));
    ASSERT_TRUE(StepUntil([&] { return first->IsFinished(); }));
    // A plain unload silences the load: neither event is raised, unlike UnloadBundleAndAbort,
    // which reports a failure.
    EXPECT_THAT(events->lines, IsEmpty());
    EXPECT_FALSE(manager->IsBundleLoaded(Text("environment-harbour")));
    const brisol::Ref<Game::BundleDownload> second = manager->LoadBundle(Text("environment-harbour"), false, -1, false);
    ASSERT_TRUE(StepUntil([&] { return second->IsFinished(); }));
    EXPECT_THAT(events->lines, ElementsAre("loaded environment-harbour 2"));
    EXPECT_EQ(AssetText("alpha"), "alpha of environment-harbour");
}

TEST_F(BundleSceneTest, AnAbortedLoadReportsOnceAndLoadsNothing)
{
    BuildBundle("environment-harbour", "environment-harbour_linux_1_9", "alpha\n", {{"alpha", "alpha of environment-harbour"}});
    const brisol::Ref<Game::BundleDownload> download = manager->LoadBundle(Text("environment-harbour"), false, -1, false);
    manager->UnloadBundleAndAbort(Text("environment-harbour"));
    Step(3);
    EXPECT_TRUE(download->IsFinished());
    EXPECT_THAT(events->lines, ElementsAre("failed environment-harbour 2 \"The load was aborted\""));
    EXPECT_FALSE(manager->IsBundleLoaded(Text("environment-harbour")));
    // A finished download ignores further calls to Fail and Abort, so the line count stays at one.
    download->Fail(Text("again"));
    download->Abort();
    EXPECT_EQ(events->lines.size(), 1u);
}

// The coroutine form waits for the load; an unknown version falls back to
// the built-in one even with remote content on.
TEST_F(BundleSceneTest, TheLoadRoutineWaitsForTheBundle)
{
    // Under this setting LoadBundle refuses a name whose version is unknown. The routine goes on
    // with version 2 instead and logs that it did.
    Game::GameConfig::SetBool(Game::kRemoteContentKey, true, 5);
    BuildBundle("environment-harbour", "environment-harbour_linux_1_9", "alpha\n", {{"alpha", "alpha of environment-harbour"}});
    // The last argument ends up in the entry's callerFlag, which is read below.
    manager->StartCoroutine(manager->LoadBundleRoutine(Text("environment-harbour"), false, -1, true));
    ASSERT_TRUE(StepUntil([&] { return manager->IsBundleLoaded(Text("environment-harbour")); }));
    EXPECT_THAT(events->lines, ElementsAre("loaded environment-harbour 2"));
    // The ASSERT before has shown the bundle to be loaded, so there is an entry to read the flag
    // from.
    EXPECT_TRUE(manager->FindEntry("environment-harbour")->callerFlag);
    EXPECT_THAT(m_Log.TakeConsoleText(), HasSubstr("No version of the bundle environment-harbour is known"));
}
} // namespace

namespace
{
// A handler may unload the bundle it is told about, or load a bundle again,
// while the manager raises the event.
TEST_F(BundleSceneTest, HandlersThatUnloadOrReloadTheReportedBundleLeaveTheManagerSound)
{
    BuildBundle("environment-harbour", "environment-harbour_linux_1_9", "alpha\n", {{"alpha", "alpha of environment-harbour"}});
    events->onLoaded = [&](brisol::Ref<brisol::String> name, bool cacheOnly)
    {
        if (!cacheOnly)
            manager->UnloadBundle(name);
        else
            manager->LoadBundle(name, false, -1, false);
        events->onLoaded = nullptr;
    };
    // The first round is a normal load, so the hook unloads the bundle from inside the event that
    // announces it. The download still has to finish.
    const brisol::Ref<Game::BundleDownload> first = manager->LoadBundle(Text("environment-harbour"), false, -1, false);
    ASSERT_TRUE(StepUntil([&] { return first->IsFinished(); }));
    EXPECT_FALSE(manager->IsBundleLoaded(Text("environment-harbour")));
    EXPECT_EQ(AssetText("alpha"), "none");
    // The unload made during the event has to take back the asset names too; a registration left
    // over would show as a count of 1.
    EXPECT_EQ(manager->GetRegisteredAssetCount(), 0u);

    events->onLoaded = [&](brisol::Ref<brisol::String> name, bool cacheOnly)
    {
        // In the second round the cache-only event starts a normal load of the same bundle, at a
        // moment when the manager is still busy with the first.
        if (cacheOnly)
            manager->LoadBundle(name, false, -1, false);
        events->onLoaded = nullptr;
    };
    manager->LoadBundle(Text("environment-harbour"), true, -1, false);
    // The test holds no reference to the download that the hook starts, so it waits on the
    // manager's state instead.
    ASSERT_TRUE(StepUntil([&] { return manager->IsBundleLoaded(Text("environment-harbour")); }));
    // The first line belongs to the first round, the second to the cache-only load, and the third
    // to the load started by the hook.
    EXPECT_THAT(events->lines, ElementsAre("loaded environment-harbour 2", "loaded environment-harbour 2 cache-only", "loaded environment-harbour 2"));
    EXPECT_EQ(AssetText("alpha"), "alpha of environment-harbour");
}
} // namespace

namespace
{
// Loading a loaded bundle again fails in the engine; the loaded one keeps
// its entry and its assets and can still be unloaded and loaded afresh.
TEST_F(BundleSceneTest, ASecondLoadOfALoadedBundleFailsWithoutLosingTheFirst)
{
    BuildBundle("environment-harbour", "environment-harbour_linux_1_9", "alpha\n", {{"alpha", "alpha of environment-harbour"}});
    const brisol::Ref<Game::BundleDownload> first = manager->LoadBundle(Text("environment-harbour"), false, -1, false);
    ASSERT_TRUE(StepUntil([&] { return first->IsFinished(); }));
    const brisol::Ref<Game::BundleDownload> second = manager->LoadBundle(Text("environment-harbour"), false, -1, false);
    ASSERT_TRUE(StepUntil([&] { return second->IsFinished(); }));
    ASSERT_EQ(events->lines.size(), 2u);
    // Only the start of the line is compared, which leaves the wording of the error open.
    EXPECT_THAT(events->lines[1], HasSubstr("failed environment-harbour 2"));
    EXPECT_TRUE(manager->IsBundleLoaded(Text("environment-harbour")));
    EXPECT_EQ(AssetText("alpha"), "alpha of environment-harbour");
    // The entry still belongs to the first load, so one unload is enough to take the assets away
    // despite the failed attempt in between.
    manager->UnloadBundle(Text("environment-harbour"));
    EXPECT_EQ(AssetText("alpha"), "none");
    // This succeeds only if the unload really released the bundle, since a bundle that is still
    // loaded would fail here as the second load did.
    const brisol::Ref<Game::BundleDownload> third = manager->LoadBundle(Text("environment-harbour"), false, -1, false);
    ASSERT_TRUE(StepUntil([&] { return third->IsFinished(); }));
    EXPECT_EQ(events->lines.back(), "loaded environment-harbour 2");
}
} // namespace
