/*
 * Runs the content loaders, the download progress bar, the notice banner and the character look in
 * a bundle scene and checks what they report. Most of them are components on throwaway objects;
 * the loaders and the queue get the listener's object at Begin, and their messages come back as
 * text lines on its QueueListener. Work that takes several frames is driven by Step and StepUntil,
 * so an expectation placed before the first step sees the state straight after the call. Loading
 * flags, the pending promotion, the installed environments and the current look are static state,
 * not tied to one test's objects.
 */
#include "game/gameplay/ContentDownloadQueue.h"
#include "game/gameplay/ContentEnvironments.h"
#include "game/gameplay/DownloadProgressBar.h"
#include "game/gameplay/LanguagePackLoader.h"
#include "game/gameplay/NoticeBanner.h"
#include "game/gameplay/PromoContentLoader.h"
#include "game/services/CharacterLook.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/Transform.h"
#include "tests/game/data/Bundles/BundleSceneFixture.h"

#include <gmock/gmock.h>

namespace
{
using brisol::Ref;
using testing::ElementsAre;
using testing::HasSubstr;

// Keeps a list of the objects a test makes beside one listener object, so that TearDown can
// destroy them all.
class LoaderTest : public BundleSceneTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so these objects are made and
        // destroyed within its lifetime.
        BundleSceneTest::SetUp();
        listenerObject = brisol::New<OrvexEngine::GameObject>(Text("Listener"));
        listener = listenerObject->AddComponent<QueueListener>();
    }
    void TearDown() override
    {
        // The made objects go before the listener, so a loader is never left alive after the
        // object it reports to.
        for (const Ref<OrvexEngine::GameObject>& made : objects)
            OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(made.Get()));
        OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(listenerObject.Get()));
        BundleSceneTest::TearDown();
    }
    // Remembers the new object for TearDown. An object made in any other way has to be destroyed
    // by the test itself.
    Ref<OrvexEngine::GameObject> Made(const char* name)
    {
        objects.push_back(brisol::New<OrvexEngine::GameObject>(Text(name)));
        return objects.back();
    }

    std::vector<Ref<OrvexEngine::GameObject>> objects;
    Ref<OrvexEngine::GameObject> listenerObject;
    Ref<QueueListener> listener;
};

// No language of this game has a pack of its own: the loader is done at once.
TEST_F(LoaderTest, ALanguageWithoutAPackIsReportedReadyAtOnce)
{
    const Ref<Game::LanguagePackLoader> loader = Made("Language")->AddComponent<Game::LanguagePackLoader>();
    // No frame is stepped here: the answer has to arrive inside Begin, as the only line, with no
    // progress line before it.
    loader->Begin(listenerObject);
    EXPECT_THAT(listener->lines, ElementsAre("close true"));
    EXPECT_FALSE(Game::LanguagePackLoader::IsLoading());
}

TEST_F(LoaderTest, APromotionMissingOneOfItsObjectsStillReportsSuccessAndStopsWaiting)
{
    // The limit belongs to the lower variant: 2048 still gives 3, and one more gives 4.
    EXPECT_EQ(Game::PromoContentLoader::PanelVariant(2048), 3);
    EXPECT_EQ(Game::PromoContentLoader::PanelVariant(2049), 4);
    TestContent bundle;
    // The bundle holds promo_a and promo_b, while the request further down names a, b and c.
    bundle.Write("list.txt", "promo_a\npromo_b\n");
    bundle.Write("bundle.objects", R"(object TextAsset 2 from "list.txt" resource "Assets/promo_linux_1_9_assets.txt"
  m_Name: "promo_linux_1_9_assets"
object GameObject 10 resource "Assets/promo_a.prefab"
  m_Name: "promo_a"
  m_IsActive: true
  m_Component: [{first: @Transform, second: &11}]
object Transform 11
  m_GameObject: &10
object GameObject 12 resource "Assets/promo_b.prefab"
  m_Name: "promo_b"
  m_IsActive: true
  m_Component: [{first: @Transform, second: &13}]
object Transform 13
  m_GameObject: &12
)");
    const ToolRun run = bundle.BuildAssetBundle(StreamingAssets() + "/promo_linux_1_9.bundle", "promo-objects");
    ASSERT_EQ(run.status, 0) << run.errors;
    const Ref<Game::PromoContentLoader> loader = Made("Promotion")->AddComponent<Game::PromoContentLoader>();
    // The request comes before Begin and stays pending until the load is over, even though an
    // object is lacking.
    Game::PromoContentLoader::RequestShow(Text("a"), Text("b"), Text("c"));
    EXPECT_TRUE(Game::PromoContentLoader::IsShowPending());
    loader->Begin(listenerObject);
    // Checked before any step, so that the wait below is known to cover a load that has started.
    EXPECT_TRUE(Game::PromoContentLoader::IsDownloading());
    ASSERT_TRUE(StepUntil([] { return !Game::PromoContentLoader::IsDownloading(); }));
    // Only the last line is compared, since progress lines may come before it.
    EXPECT_EQ(listener->lines.back(), "promo true");
    EXPECT_FALSE(Game::PromoContentLoader::IsShowPending());
    EXPECT_THAT(m_Log.TakeConsoleText(), HasSubstr("The promotion lacks its objects: a"));
    // The bundle is still loaded once the loader has finished, so an object it does hold can be
    // fetched by name.
    EXPECT_TRUE(Game::BundleManager::LoadGameObject(Text("promo_b")));
}

// Two environments, the first stored: the second's download has half the
// batch done before it.
TEST_F(LoaderTest, TheProgressBarIsAsWideAsTheQueuesProgressInHundredths)
{
    class TwoEnvironments : public Game::ContentEnvironments
    {
    public:
        std::vector<int32_t> PendingEnvironments() override { return {2, 4}; }
        Ref<brisol::String> GetEntryBundleName(int32_t index) override
        {
            // Environments count from 1 and the table from 0: environment 2 reads entry 1,
            // environment 4 reads entry 3.
            return brisol::NewStringFromUTF8(Game::kKnownBundleNames[index - 1]);
        }
        bool IsBuiltIn(int32_t) override { return false; }
        std::vector<Ref<brisol::String>> DownloadableBundleNames() override { return {}; }
        void FreeUnusedPieceInstances() override {}
    };
    // The stub has to be in place before the queue begins, since it tells which environments are
    // pending.
    Game::ContentEnvironments::Install(std::make_shared<TwoEnvironments>());
    BuildBundle("environment-harbour", "environment-harbour_linux_1_9", "alpha\n", {{"alpha", "alpha"}});
    BuildBundle("environment-forest", "environment-forest_linux_1_9", "alpha\n", {{"alpha", "alpha"}});
    Made("Downloads")->AddComponent<Game::ContentDownloadQueue>();
    const Ref<OrvexEngine::GameObject> barObject = Made("Bar");
    const Ref<Game::DownloadProgressBar> bar = Made("Progress")->AddComponent<Game::DownloadProgressBar>();
    bar->bar = barObject->get_transform();
    // Three different numbers show what Update does to each axis: x takes the progress, y keeps
    // its 7 and z goes from 3 to 1.
    barObject->get_transform()->set_localScale(OrvexEngine::Vector3(1.0f, 7.0f, 3.0f));
    Game::ContentDownloadQueue::Begin(listenerObject);
    ASSERT_TRUE(StepUntil(
        [] { return brisol::StringToUTF8(Game::ContentDownloadQueue::get_currentBundle().Get()) == "environment-harbour"; }));
    // Update is called by hand, so the bar is read in this same frame and no further step moves
    // the download on. A progress of 0.5 gives a width of 50.
    bar->Update();
    const OrvexEngine::Vector3 scale = barObject->get_transform()->get_localScale();
    EXPECT_EQ(scale.x, 50.0f);
    EXPECT_EQ(scale.y, 7.0f);
    EXPECT_EQ(scale.z, 1.0f);
    // The batch is cancelled while its environments are still installed; only then is the stub
    // taken out.
    Game::ContentDownloadQueue::Cancel();
    Game::ContentEnvironments::Install(nullptr);
}

// The banner is shown 0.25 s in, stays 2 s and leaves in 0.25 s: a second
// notice before the end is dropped, one after it shows.
TEST_F(LoaderTest, ASecondNoticeWhileTheBannerShowsIsDroppedAndOneAfterItsHideShows)
{
    const Ref<OrvexEngine::GameObject> bannerObject = Made("Banner");
    const Ref<Game::NoticeBanner> banner = bannerObject->AddComponent<Game::NoticeBanner>();
    banner->Show(5);
    Step(1);
    EXPECT_TRUE(banner->busy);
    Step(60);
    // The steps add up to 141 for 2.35 s, which is 1/60 s each, so this notice comes about 1.02 s
    // after the first. Had it been taken, the banner would still be busy 80 steps, or 1.33 s,
    // later.
    banner->Show(6);
    Step(80);
    EXPECT_FALSE(banner->busy) << "2.35 s after the first notice it has gone";
    EXPECT_FALSE(bannerObject->get_activeSelf());
    // The banner's object is inactive by now, so Show has to turn it on again as well as start the
    // notice.
    banner->Show(7);
    Step(1);
    EXPECT_TRUE(banner->busy);
    EXPECT_TRUE(bannerObject->get_activeSelf());
}

TEST_F(LoaderTest, OneLookIsLoadedAtATimeAndAResourceOfAnotherKindIsRefused)
{
    const Ref<Game::CharacterLook> first = brisol::New<Game::CharacterLook>();
    first->PrefabPath = Text("Effects/Burst");
    first->MaterialPathA = Text("Materials/Default");
    first->MaterialPathB = Text("Materials/Particles Additive");
    const Ref<Game::CharacterLook> second = brisol::New<Game::CharacterLook>();
    second->PrefabPath = Text("Effects/Trail");
    second->MaterialPathA = Text("Materials/Particles Alpha Blended");
    second->MaterialPathB = Text("Materials/Nothing");

    // Asking for one part loads the whole look: the prefab is there afterwards too, and the look
    // becomes the current one.
    EXPECT_TRUE(first->get_MaterialB());
    EXPECT_EQ(Game::CharacterLook::get_Current().Get(), first.Get());
    EXPECT_TRUE(first->Prefab);
    EXPECT_TRUE(second->get_Prefab());
    EXPECT_EQ(Game::CharacterLook::get_Current().Get(), second.Get());
    // Loading the second look has emptied all three parts of the first, so a part read straight
    // from its field can be null once another look is current.
    EXPECT_FALSE(first->Prefab);
    EXPECT_FALSE(first->MaterialA);
    EXPECT_FALSE(first->MaterialB);
    // Held to compare identity after the failed lookup: a null MaterialB must not make the getter
    // take the look for one not yet loaded.
    const Ref<OrvexEngine::Material> kept = second->MaterialA;
    EXPECT_FALSE(second->get_MaterialB()) << "a path naming nothing";
    EXPECT_EQ(second->MaterialA.Get(), kept.Get()) << "and the current look is not reloaded";

    const Ref<Game::CharacterLook> wrong = brisol::New<Game::CharacterLook>();
    // The path names an existing resource, used as a prefab above, in a place for a material. That
    // raises an exception, whereas a path naming nothing only leaves the part null.
    wrong->MaterialPathA = Text("Effects/Burst");
    EXPECT_THROW(wrong->Load(), brisol::ScriptException);
}
} // namespace
