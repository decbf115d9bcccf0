/*
 * Checks the environment and atlas pack prompts when they are offered during a running download,
 * and the atlas prompt when its pack is already stored. Each prompt is put together from bare
 * child objects, starts inactive and is offered on behalf of an asker, whose QueueListener
 * collects the answers. The environment pack goes through ContentDownloadQueue and the atlas pack
 * through AtlasPackDownloader. The queue, the downloader, the installed environments and the
 * preferences are shared between tests, so the fixture puts them back at the end.
 */
#include "game/gameplay/ContentDownloadQueue.h"
#include "game/gameplay/ContentEnvironments.h"
#include "game/screens/AtlasPackDownloader.h"
#include "game/screens/AtlasPackPrompt.h"
#include "game/screens/EnvironmentPackPrompt.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/game/data/Bundles/BundleSceneFixture.h"
#include "toolkit/UISlider.h"

#include <gmock/gmock.h>

#include <functional>

namespace
{
using brisol::Ref;
using Game::AtlasPackDownloader;
using Game::ContentDownloadQueue;
using testing::ElementsAre;

// Environment 2, the harbour, still to fetch.
class HarbourMissing : public Game::ContentEnvironments
{
public:
    // The cache is asked on each call, so the environment stops being pending as soon as its
    // bundle is stored.
    std::vector<int32_t> PendingEnvironments() override
    {
        return Game::BundleManager::get_Instance()->IsBundleCached(brisol::NewStringFromUTF8("environment-harbour"))
                   ? std::vector<int32_t>{}
                   : std::vector<int32_t>{2};
    }
    // The index can be ignored because environment 2 is the only one ever listed as pending.
    Ref<brisol::String> GetEntryBundleName(int32_t) override
    {
        return brisol::NewStringFromUTF8("environment-harbour");
    }
    bool IsBuiltIn(int32_t) override { return false; }
    std::vector<Ref<brisol::String>> DownloadableBundleNames() override { return {}; }
    void FreeUnusedPieceInstances() override {}
};

// A pack prompt with its rows over the built bundles, answering a listener;
// the refusal counts start empty.
class PackPromptDownloadTest : public BundleSceneTest
{
protected:
    void SetUp() override
    {
        BundleSceneTest::SetUp();
        // A return inside the base SetUp only leaves that function, so the skip has to be checked
        // here before anything is built.
        if (IsSkipped())
            return;
        ClearPreferences();
        Game::ContentEnvironments::Install(std::make_shared<HarbourMissing>());
        m_QueueObject = brisol::New<OrvexEngine::GameObject>(Text("Downloads"));
        m_QueueObject->AddComponent<ContentDownloadQueue>();
        m_AskerObject = brisol::New<OrvexEngine::GameObject>(Text("Asker"));
        m_Asker = m_AskerObject->AddComponent<QueueListener>();
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown for a skipped test too, so the cleanup is done only when there
        // is a manager to do it with.
        if (manager)
        {
            // The running batch is ended first, while the environments it was started from are
            // still installed.
            ContentDownloadQueue::Cancel();
            Game::ContentEnvironments::Install(nullptr);
            manager->UnloadBundle(Text(AtlasPackDownloader::kBundleName));
            // The prompt object is null in a test that never called AddPrompt, hence the check
            // before each Destroy.
            for (const Ref<OrvexEngine::GameObject>& object : {m_QueueObject, m_AskerObject, m_PromptObject})
                if (object)
                    OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(object.Get()));
            ClearPreferences();
        }
        BundleSceneTest::TearDown();
    }

    // Empties the whole standard store, not just the prompts' own keys. It runs at both ends of a
    // test, so counts neither come in from an earlier run nor pass to the next.
    static void ClearPreferences()
    {
        foundation::UserDefaults& store = foundation::UserDefaults::Standard();
        for (const auto& [key, value] : store.GetDictionaryRepresentation())
            store.RemoveObject(key);
    }

    // Works for any prompt type with these four fields. Call it once per test: a second call would
    // replace m_PromptObject, and TearDown would no longer reach the first prompt.
    template <typename T>
    Ref<T> AddPrompt()
    {
        m_PromptObject = brisol::New<OrvexEngine::GameObject>(Text("Prompt"));
        const Ref<T> prompt = m_PromptObject->AddComponent<T>();
        prompt->offerButtons = Child("Buttons");
        prompt->retryRow = Child("Retry");
        prompt->messageRow = Child("Message");
        prompt->progressBar = Child("Bar")->AddComponent<Toolkit::UISlider>();
        // Starting inactive means that a true Shown() later can only come from the prompt turning
        // itself on.
        m_PromptObject->SetActive(false);
        return prompt;
    }

    // Needs m_PromptObject to be set already, since the child is hung under its transform.
    Ref<OrvexEngine::GameObject> Child(const char* name)
    {
        const Ref<OrvexEngine::GameObject> child = brisol::New<OrvexEngine::GameObject>(Text(name));
        child->get_transform()->set_parent(m_PromptObject->get_transform());
        return child;
    }

    bool Shown() const { return m_PromptObject->get_activeSelf(); }

    // The prompt started its download, then went with the screen it stood
    // on and is offered anew while the download still runs.
    void ReofferWhileRunning(const std::function<void(bool force, bool autoStart)>& offer)
    {
        // Forced and started by itself, so the download begins without a button press.
        offer(true, true);
        m_PromptObject->SetActive(false);
        // Lines from the first offer are dropped, so the tests can wait for the first line that
        // follows the second offer.
        m_Asker->lines.clear();
        // Neither forced nor started: if the prompt shows now, it is because of the download
        // already running.
        offer(false, false);
    }

    Ref<OrvexEngine::GameObject> m_QueueObject;
    Ref<OrvexEngine::GameObject> m_AskerObject;
    Ref<OrvexEngine::GameObject> m_PromptObject;
    Ref<QueueListener> m_Asker;
};

TEST_F(PackPromptDownloadTest, AnEnvironmentPromptOfferedDuringItsBatchShowsItsProgressAndTheBatchsEndClosesIt)
{
    BuildBundle("environment-harbour", "environment-harbour_linux_1_9", "alpha\n", {{"alpha", "alpha"}});
    const Ref<Game::EnvironmentPackPrompt> prompt = AddPrompt<Game::EnvironmentPackPrompt>();
    ReofferWhileRunning([&](bool force, bool autoStart) { prompt->Offer(m_AskerObject, force, autoStart); });
    // Were the batch already over, the checks below would say nothing about an offer made during
    // it.
    ASSERT_TRUE(ContentDownloadQueue::IsDownloading());

    EXPECT_TRUE(Shown());
    EXPECT_FALSE(prompt->offerButtons->get_activeSelf());
    EXPECT_TRUE(prompt->progressBar->get_gameObject()->get_activeSelf());
    // No frame has been stepped since the start, so the slider still stands at zero.
    EXPECT_FLOAT_EQ(prompt->progressBar->get_sliderValue(), 0.0f);

    ASSERT_TRUE(StepUntil([&] { return !m_Asker->lines.empty(); }));
    // The wait stops at the first line, so this also shows that no progress line reached the asker
    // before the close.
    EXPECT_THAT(m_Asker->lines, ElementsAre("close true"));
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(manager->IsBundleCached(Text("environment-harbour")));
}

TEST_F(PackPromptDownloadTest, AnAtlasPromptOfferedDuringItsDownloadShowsItsProgressAndTheEndClosesIt)
{
    BuildBundle(AtlasPackDownloader::kBundleName, "atlaspack_linux_1_9", "alpha\n", {{"alpha", "alpha"}});
    const Ref<Game::AtlasPackPrompt> prompt = AddPrompt<Game::AtlasPackPrompt>();
    ReofferWhileRunning([&](bool force, bool autoStart) { prompt->Offer(m_AskerObject, force, autoStart); });
    // The atlas pack has a busy flag of its own; the queue's IsDownloading is not what tells here.
    ASSERT_TRUE(AtlasPackDownloader::IsBusy());

    EXPECT_TRUE(Shown());
    EXPECT_FALSE(prompt->offerButtons->get_activeSelf());
    EXPECT_TRUE(prompt->progressBar->get_gameObject()->get_activeSelf());

    ASSERT_TRUE(StepUntil([&] { return !m_Asker->lines.empty(); }));
    EXPECT_THAT(m_Asker->lines, ElementsAre("close true"));
    EXPECT_FALSE(Shown());
    // No step is taken after the close arrives, so the downloader must be free again by the end of
    // that same step.
    EXPECT_FALSE(AtlasPackDownloader::IsBusy());
}

// A pack the device holds already is applied without asking: the offerer
// hears the end from the downloader itself.
TEST_F(PackPromptDownloadTest, ACachedAtlasPackAnswersWithoutShowingThePrompt)
{
    BuildBundle(AtlasPackDownloader::kBundleName, "atlaspack_linux_1_9", "alpha\n", {{"alpha", "alpha"}});
    // Writing a version into the table is enough for the bundle to count as stored, with no
    // download needed.
    manager->versionTable->SetVersion(Text(AtlasPackDownloader::kBundleName), 1);
    AtlasPackDownloader::packNeeded = true;
    const Ref<Game::AtlasPackPrompt> prompt = AddPrompt<Game::AtlasPackPrompt>();

    // Even a forced offer leaves the prompt hidden when the pack is stored.
    prompt->Offer(m_AskerObject, true, false);
    EXPECT_FALSE(Shown());

    ASSERT_TRUE(StepUntil([&] { return !AtlasPackDownloader::IsBusy(); }));
    EXPECT_FALSE(Shown());
    // Other lines may come first, but there must be exactly one close and it must be the last
    // line: the prompt and the downloader may not both report the end.
    EXPECT_EQ(m_Asker->lines.back(), "close true");
    EXPECT_EQ(std::count(m_Asker->lines.begin(), m_Asker->lines.end(), "close true"), 1);
    // The flag is dereferenced, so it must still hold a value: it is set to false, not emptied.
    EXPECT_FALSE(*AtlasPackDownloader::packNeeded);
}
} // namespace
