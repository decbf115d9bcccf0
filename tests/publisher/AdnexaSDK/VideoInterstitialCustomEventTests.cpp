// The video interstitial of the in-stream video-ad SDK over its stand-in
// (catalogue tests/fixtures/adnexa/video-ads-catalogue.txt).

#include "platform/foundation/RunLoop.h"
#include "platform/sdk/videoads/VideoAds.h"
#include "publisher/AdnexaSDK/CustomEvents/MPIMAInterstitialCustomEvent.h"
#include "tests/publisher/AdnexaSDK/MediationAdapterRecorders.h"

#include <gmock/gmock.h>

namespace
{
using adnexa::MPIMAInterstitialCustomEvent;
using foundation::Dictionary;
using testing::ElementsAre;
using testing::ElementsAreArray;

const char* const kTag = "https://ads.example.test/tag?unit=7";

class VideoInterstitialTest : public ::testing::Test
{
protected:
    VideoInterstitialTest()
    {
        // ASSERT macros cannot be used in a constructor, so a catalogue that fails to load is
        // reported but the test body still runs.
        EXPECT_TRUE(
            videoads::LoadCatalogue(std::string(ORVEX_TEST_FIXTURES) + "/adnexa/video-ads-catalogue.txt"));
        root->view = std::make_shared<foundation::View>(foundation::Rect{0, 0, 320, 480});
    }
    ~VideoInterstitialTest() override { videoads::Reset(); }

    // The answer to an ad request arrives on the main run loop, so a test must run a turn before
    // it looks for "loaded", a failure or the ads manager.
    static void NextTurn() { foundation::RunLoop::Main().RunTurn(); }

    // Loaded and shown over the root view; what the adapter heard is taken.
    std::shared_ptr<MPIMAInterstitialCustomEvent> Shown()
    {
        // The event holds its delegate weakly; the fixture's adapter member keeps it alive. It is
        // set before the request so that the outcome is heard.
        event->delegate = adapter;
        event->requestInterstitialWithCustomEventInfo(Dictionary{{"url", kTag}});
        NextTurn();
        // Read only after the turn, once the load has been answered. The fixture keeps its own
        // pointer because the event drops its one when the content resumes, and tests go on using
        // the manager after that.
        manager = event->adsManager();
        event->showInterstitialFromRootViewController(root);
        adapter->Take();
        return event;
    }

    std::shared_ptr<HeardInterstitialAdapter> adapter = std::make_shared<HeardInterstitialAdapter>();
    std::shared_ptr<MPIMAInterstitialCustomEvent> event = std::make_shared<MPIMAInterstitialCustomEvent>();
    std::shared_ptr<videoads::AdsManager> manager;
    std::shared_ptr<foundation::ViewController> root = std::make_shared<foundation::ViewController>();
};

TEST_F(VideoInterstitialTest, ALoadHandsTheTagOnAndEndsByWhatTheSDKAnswers)
{
    const struct
    {
        const char* tag;
        const char* heard;
    } cases[] = {{kTag, "loaded"}, {"https://ads.example.test/none", "failed(none)"}};
    for (const auto& c : cases)
    {
        // A new event for each case keeps the first load from affecting the second. The tag is
        // checked before the turn, as it is handed to the loader within the request itself.
        auto loading = std::make_shared<MPIMAInterstitialCustomEvent>();
        loading->delegate = adapter;
        loading->requestInterstitialWithCustomEventInfo(Dictionary{{"url", c.tag}});
        EXPECT_EQ(loading->adsLoader()->LastAdTagUrl(), c.tag);
        NextTurn();
        EXPECT_THAT(adapter->Take(), ElementsAre(c.heard)) << c.tag;
    }
}

TEST_F(VideoInterstitialTest, AShowAppearsAtOnceAndWillAppearWhenPlaybackBegins)
{
    event->delegate = adapter;
    event->requestInterstitialWithCustomEventInfo(Dictionary{{"url", kTag}});
    NextTurn();
    event->showInterstitialFromRootViewController(root);
    EXPECT_THAT(adapter->Take(), ElementsAre("loaded", "didAppear"));
    // Fatal on purpose, since the next line indexes the first subview.
    ASSERT_EQ(root->view->GetSubviews().size(), 1u);
    EXPECT_EQ(root->view->GetSubviews()[0], event->videoViewController()->view);
    EXPECT_TRUE(event->adsManager()->IsInitialized());
    EXPECT_EQ(event->adsManager()->Presenter(), root);

    // This request marks the start of playback. It comes after the show, which is why "willAppear"
    // is heard later than "didAppear".
    event->adsManager()->RequestContentPause();
    EXPECT_THAT(adapter->Take(), ElementsAre("willAppear"));
    EXPECT_TRUE(event->isAdPlaying());
}

TEST_F(VideoInterstitialTest, TheLoadedEventStartsPlaybackAndEveryClickIsTracked)
{
    Shown();
    const struct
    {
        int type;
        // A running total, not a count per row: it stays at 1 because only the loaded event starts
        // playback. The heard list is per row, since Take empties the record.
        int starts;
        std::vector<std::string> heard;
    } events[] = {
        {videoads::kEventLoaded, 1, {}},
        {videoads::kEventClicked, 1, {"click"}},
        {videoads::kEventClicked, 1, {"click"}},
        {1, 1, {}},
    };
    for (const auto& e : events)
    {
        manager->SendEvent(e.type);
        EXPECT_EQ(manager->Starts(), e.starts) << e.type;
        EXPECT_THAT(adapter->Take(), ElementsAreArray(e.heard)) << e.type;
    }
}

TEST_F(VideoInterstitialTest, AnErrorBeforePlaybackIsALoadFailureAndAfterItAnExpiry)
{
    for (const bool playing : {false, true})
    {
        // Shown works on the event member, so each round needs a new one; it also replaces the
        // manager with that event's own.
        event = std::make_shared<MPIMAInterstitialCustomEvent>();
        Shown();
        if (playing)
            manager->RequestContentPause();
        // Clears the "willAppear" of the playing round, leaving only what the error causes.
        adapter->Take();
        manager->SendError("broken creative");
        EXPECT_THAT(adapter->Take(), ElementsAre(playing ? "expired" : "failed(none)")) << playing;
    }
}

TEST_F(VideoInterstitialTest, ResumingTheContentTakesTheVideoAwayAndLetsEverythingGo)
{
    Shown();
    manager->RequestContentPause();
    adapter->Take();
    manager->RequestContentResume();
    EXPECT_THAT(adapter->Take(), ElementsAre("willDisappear", "didDisappear"));
    EXPECT_TRUE(root->view->GetSubviews().empty());
    EXPECT_TRUE(manager->IsDestroyed());
    EXPECT_FALSE(event->isAdPlaying());
    EXPECT_EQ(event->adsLoader(), nullptr);
    EXPECT_EQ(event->adsManager(), nullptr);
    EXPECT_EQ(event->videoViewController(), nullptr);
    // The adapter is still alive in the fixture, so an expired delegate means that the event
    // itself let go of it.
    EXPECT_TRUE(event->delegate.expired());

    manager->SendEvent(videoads::kEventClicked);
    EXPECT_TRUE(adapter->Take().empty()) << "the manager no longer reaches the event";
}

TEST_F(VideoInterstitialTest, TheVideoControllerTakesItsParentsFrame)
{
    adnexa::MPIMAVideoViewController controller;
    controller.willMoveToParentViewController(root);
    EXPECT_EQ(controller.view->GetFrame(), root->view->GetFrame());
    // Being removed from a parent passes null, which gives an empty frame and does not keep the
    // old one.
    controller.willMoveToParentViewController(nullptr);
    EXPECT_EQ(controller.view->GetFrame(), foundation::Rect{});
}
} // namespace
