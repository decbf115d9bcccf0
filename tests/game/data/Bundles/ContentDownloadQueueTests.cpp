#include "game/data/RemoteInitManager.h"
#include "game/gameplay/ContentDownloadQueue.h"
#include "game/gameplay/ContentEnvironments.h"
#include "game/services/StateRegistry.h"
#include "tests/game/data/Bundles/BundleSceneFixture.h"

#include <gmock/gmock.h>

#include <limits>

namespace
{
using brisol::Ref;
using Game::ContentDownloadQueue;
using testing::ElementsAre;

// Environments 2 to 4 of the catalogue, each with a world bundle; those not
// ready are the ones the test names.
class FixtureEnvironments : public Game::ContentEnvironments
{
public:
    std::vector<int32_t> PendingEnvironments() override { return pending; }
    Ref<brisol::String> GetEntryBundleName(int32_t index) override
    {
        // Environment numbers start at 1 and the table at 0, so environment 2 takes element 1,
        // environment-harbour. The index has to lie between 1 and the number of known names.
        return brisol::NewStringFromUTF8(Game::kKnownBundleNames[index - 1]);
    }
    bool IsBuiltIn(int32_t) override { return false; }
    std::vector<Ref<brisol::String>> DownloadableBundleNames() override { return {}; }
    void FreeUnusedPieceInstances() override { ++freed; }

    // Set by a test before Begin; it does not shrink as bundles arrive.
    std::vector<int32_t> pending;
    // Counts the calls, which shows that Begin frees instances when it has something to download
    // and not otherwise.
    int freed = 0;
};

class ContentDownloadQueueTest : public BundleSceneTest
{
protected:
    void SetUp() override
    {
        BundleSceneTest::SetUp();
        environments = std::make_shared<FixtureEnvironments>();
        Game::ContentEnvironments::Install(environments);
        root = brisol::New<OrvexEngine::GameObject>(Text("Downloads"));
        queue = root->AddComponent<ContentDownloadQueue>();
        listenerObject = brisol::New<OrvexEngine::GameObject>(Text("Listener"));
        listener = listenerObject->AddComponent<QueueListener>();
        ASSERT_TRUE(queue);
        ASSERT_TRUE(listener);
        // The reward is tied to this flag. Left set by an earlier test, it would keep the gems
        // from being granted in this one.
        Game::RemoteInitManager::set_VersionBonusGiven(false);
    }
    void TearDown() override
    {
        // Cancelled first, while the queue and the listener still exist, so that no running
        // download reports to a destroyed object.
        ContentDownloadQueue::Cancel();
        Game::ContentEnvironments::Install(nullptr);
        OrvexEngine::Object::Destroy(brisol::Ref<OrvexEngine::Object>(root.Get()));
        OrvexEngine::Object::Destroy(brisol::Ref<OrvexEngine::Object>(listenerObject.Get()));
        BundleSceneTest::TearDown();
    }
    int32_t Gems() { return Game::StateRegistry::Instance()->GetPlayerRecord()->Gems; }

    std::shared_ptr<FixtureEnvironments> environments;
    brisol::Ref<OrvexEngine::GameObject> root;
    brisol::Ref<ContentDownloadQueue> queue;
    brisol::Ref<OrvexEngine::GameObject> listenerObject;
    brisol::Ref<QueueListener> listener;
};

TEST_F(ContentDownloadQueueTest, WithEverythingReadyTheListenerIsToldAtOnceAndNothingIsHeard)
{
    EXPECT_TRUE(ContentDownloadQueue::AreAllAvailable());
    ContentDownloadQueue::Begin(listenerObject);
    // No frame is stepped in between: the close comes from within Begin, with no progress line
    // before it.
    EXPECT_THAT(listener->lines, ElementsAre("close true"));
    EXPECT_FALSE(ContentDownloadQueue::IsDownloading());
    EXPECT_EQ(environments->freed, 0);
}

// The last catalogue entry downloads first; the progress counts the
// downloads done before the running one.
TEST_F(ContentDownloadQueueTest, ThreeMissingEnvironmentsDownloadLastFirstWithTheirShareOfTheProgress)
{
    // environment-canyon's record tags its file 1.8.
    for (const char* file : {"environment-harbour_linux_1_9", "environment-canyon_linux_1_8", "environment-forest_linux_1_9"})
        BuildBundle(std::string(file, 6), file, "alpha\n", {{"alpha", "alpha"}});
    // These stand for harbour, canyon and forest in that order, so forest is the first to
    // download.
    environments->pending = {2, 3, 4};
    EXPECT_FALSE(ContentDownloadQueue::AreAllAvailable());
    const int32_t gems = Gems();
    ContentDownloadQueue::Begin(listenerObject);
    EXPECT_EQ(environments->freed, 1);
    EXPECT_EQ(brisol::StringToUTF8(ContentDownloadQueue::get_currentBundle().Get()), "environment-forest");
    // The running bundle has already left the pending list, so two of the three remain.
    EXPECT_EQ(ContentDownloadQueue::get_pending()->get_Count(), 2);
    EXPECT_THAT(listener->lines, ElementsAre("progress 0.0000"));
    std::vector<std::string> order;
    std::vector<float> shares;
    // Each wait ends when the current bundle is not the last one noted, or when the queue has
    // stopped. Before the first is noted any name counts as new. A wait that runs out ends the
    // loop as well, and the order check then fails.
    while (StepUntil([&] { return !ContentDownloadQueue::IsDownloading() ||
                                  brisol::StringToUTF8(ContentDownloadQueue::get_currentBundle().Get()) !=
                                      (order.empty() ? "" : order.back()); }))
    {
        if (!ContentDownloadQueue::IsDownloading())
            break;
        order.push_back(brisol::StringToUTF8(ContentDownloadQueue::get_currentBundle().Get()));
        shares.push_back(ContentDownloadQueue::GetProgress());
    }
    EXPECT_THAT(order, ElementsAre("environment-forest", "environment-canyon", "environment-harbour"));
    ASSERT_EQ(shares.size(), 3u);
    // The share is read as a bundle becomes the current one: with one of three stored it is 1/3,
    // with two stored 2/3.
    EXPECT_FLOAT_EQ(shares[1], 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(shares[2], 2.0f / 3.0f);
    EXPECT_EQ(listener->lines.back(), "close true");
    // The listener is closed once for the batch, not once for each bundle.
    EXPECT_EQ(std::count(listener->lines.begin(), listener->lines.end(), "close true"), 1);
    EXPECT_EQ(Gems(), gems + 3);
    EXPECT_TRUE(manager->IsBundleCached(Text("environment-harbour")));
    EXPECT_FALSE(manager->IsBundleLoaded(Text("environment-harbour"))) << "a download only stores";
    EXPECT_EQ(ContentDownloadQueue::GetProgress(), 1.0f);

    // The reward is granted once.
    environments->pending = {3};
    // A second batch runs to its end with the flag now set, so the balance stays at 3 above the
    // start.
    ContentDownloadQueue::Begin(listenerObject);
    ASSERT_TRUE(StepUntil([&] { return !ContentDownloadQueue::IsDownloading(); }));
    EXPECT_EQ(Gems(), gems + 3);
}

// The reward's gems on a full gem balance hold it at the top of the range.
TEST_F(ContentDownloadQueueTest, TheRewardOnAFullGemBalanceHoldsItAtTheTop)
{
    BuildBundle("environment-harbour", "environment-harbour_linux_1_9", "alpha\n", {{"alpha", "alpha"}});
    environments->pending = {2};
    const Ref<Game::StateRecord> record = Game::StateRegistry::Instance()->GetPlayerRecord();
    const int32_t before = record->Gems;
    // One below the largest 32-bit value, so a reward of more than one gem would overflow if the
    // sum were not held at the top.
    record->Gems = std::numeric_limits<int32_t>::max() - 1;
    ContentDownloadQueue::Begin(listenerObject);
    ASSERT_TRUE(StepUntil([&] { return !ContentDownloadQueue::IsDownloading(); }));
    EXPECT_EQ(listener->lines.back(), "close true");
    EXPECT_EQ(Gems(), std::numeric_limits<int32_t>::max());
    // The reward saved the balance: the next test of this program reads it.
    record->Gems = before;
    Game::StateRegistry::Instance()->Save();
}

TEST_F(ContentDownloadQueueTest, AFailedBundleEndsTheBatchAndASecondBeginIsRefused)
{
    // Environment 5 is environment-peaks, for which no file is built. The last goes first, so it
    // fails before harbour is tried.
    environments->pending = {2, 5};
    BuildBundle("environment-harbour", "environment-harbour_linux_1_9", "alpha\n", {{"alpha", "alpha"}});
    ContentDownloadQueue::Begin(listenerObject);
    // The first batch is still running, so this call logs a message and changes nothing.
    ContentDownloadQueue::Begin(listenerObject);
    EXPECT_THAT(m_Log.TakeConsoleText(), testing::HasSubstr("A content download is running already: environment-peaks"));
    ASSERT_TRUE(StepUntil([&] { return !ContentDownloadQueue::IsDownloading(); }));
    EXPECT_EQ(listener->lines.back(), "close false");
    EXPECT_EQ(ContentDownloadQueue::get_pending()->get_Count(), 0) << "the rest is dropped";
    EXPECT_FALSE(manager->IsBundleCached(Text("environment-harbour")));
}

// A cancelled download reports its abort after the queue let it go: the
// listener hears nothing more, and the next batch runs.
TEST_F(ContentDownloadQueueTest, ACancelledBatchTellsTheListenerNothingAndANewOneRuns)
{
    BuildBundle("environment-harbour", "environment-harbour_linux_1_9", "alpha\n", {{"alpha", "alpha"}});
    environments->pending = {2};
    ContentDownloadQueue::Begin(listenerObject);
    // Called before any frame is stepped, so the download is still under way when the queue lets
    // go of it.
    ContentDownloadQueue::Cancel();
    Step(5);
    // This single line was sent by Begin; the frames before the check give the aborted download
    // time to report.
    EXPECT_THAT(listener->lines, ElementsAre("progress 0.0000"));
    EXPECT_FALSE(ContentDownloadQueue::IsBusy());
    ContentDownloadQueue::Begin(listenerObject);
    ASSERT_TRUE(StepUntil([&] { return !ContentDownloadQueue::IsDownloading(); }));
    EXPECT_EQ(listener->lines.back(), "close true");
}
} // namespace
