// The kid-safe network's stand-in SDK: its catalogue, loads a turn later,
// the video's click gate and the control's happenings.

#include "platform/foundation/RunLoop.h"
#include "platform/sdk/kidsafeads/KidSafeAds.h"

#include <gmock/gmock.h>

namespace
{
using kidsafeads::Happening;
using testing::ElementsAre;

const std::string kCatalogue = std::string(ORVEX_TEST_FIXTURES) + "/adnexa/kidsafe-catalogue.txt";

class RecordingLoaderDelegate : public kidsafeads::LoaderDelegate
{
public:
    void DidLoadAd(const kidsafeads::AdData& ad) override
    {
        answers.push_back("loaded " + std::to_string(ad.placementId) + " " +
                          std::to_string(static_cast<int>(ad.format)));
    }
    void DidFailToLoadAd(int placementId) override
    {
        answers.push_back("none " + std::to_string(placementId));
    }
    std::vector<std::string> answers;
};

class RecordingAdDelegate : public kidsafeads::AdDelegate, public kidsafeads::VideoDelegate
{
public:
    void AdWasShown(int id) override { Record("shown", id); }
    void AdFailedToShow(int id) override { Record("failedToShow", id); }
    void AdWasClicked(int id) override { Record("clicked", id); }
    void AdWasClosed(int id) override { Record("closed", id); }
    void AdHasIncorrectPlacement(int id) override { Record("mismatch", id); }
    void GateWasCanceled(int id) override { Record("gateCanceled", id); }
    void GateWasPassed(int id) override { Record("gatePassed", id); }
    void GateWasFailed(int id) override { Record("gateFailed", id); }
    void VideoEnded(int id) override { Record("ended", id); }
    std::vector<std::string> events;

private:
    void Record(const char* what, int id) { events.push_back(std::string(what) + " " + std::to_string(id)); }
};

class CountingGate : public kidsafeads::ClickGate
{
public:
    void Show() override { ++shows; }
    bool CheckAnswer(const std::string& answer) override { return answer == "1234"; }
    int shows = 0;
};

class KidSafeAdsTest : public ::testing::Test
{
protected:
    KidSafeAdsTest() { kidsafeads::Reset(); }
    ~KidSafeAdsTest() override { kidsafeads::Reset(); }
    static void NextTurn() { foundation::RunLoop::Main().RunTurn(); }
};

TEST_F(KidSafeAdsTest, LoadsAnswerATurnLaterFromTheCatalogueAndALoaderGoneHearsNothing)
{
    auto delegate = std::make_shared<RecordingLoaderDelegate>();
    auto loader = std::make_shared<kidsafeads::Loader>();
    loader->delegate = delegate;
    loader->LoadAd(3003);
    NextTurn();
    ASSERT_TRUE(kidsafeads::LoadCatalogue(kCatalogue));
    loader->LoadAd(3003);
    loader->LoadAd(3004);
    EXPECT_EQ(delegate->answers, std::vector<std::string>{"none 3003"}) << "no catalogue, no ads";
    NextTurn();
    auto dropped = std::make_shared<kidsafeads::Loader>();
    dropped->delegate = delegate;
    dropped->LoadAd(3001);
    dropped.reset();
    NextTurn();
    EXPECT_THAT(delegate->answers, ElementsAre("none 3003", "loaded 3003 2", "none 3004"));
    EXPECT_THAT(kidsafeads::LoadsStarted(), ElementsAre(3003, 3003, 3004, 3001));
}

TEST_F(KidSafeAdsTest, AMissingOrMalformedCatalogueLeavesNoPlacementWithAnAd)
{
    auto delegate = std::make_shared<RecordingLoaderDelegate>();
    auto loader = std::make_shared<kidsafeads::Loader>();
    loader->delegate = delegate;
    for (const char* file : {"/adnexa/no-such-catalogue.txt", "/adnexa/kidsafe-catalogue-broken.txt"})
    {
        ASSERT_TRUE(kidsafeads::LoadCatalogue(kCatalogue));
        EXPECT_FALSE(kidsafeads::LoadCatalogue(std::string(ORVEX_TEST_FIXTURES) + file)) << file;
        loader->LoadAd(3001);
        NextTurn();
    }
    EXPECT_THAT(delegate->answers, ElementsAre("none 3001", "none 3001"));
}

TEST_F(KidSafeAdsTest, AVideosClickAsksItsGateWhenOnAndGoesThroughWhenOff)
{
    auto delegate = std::make_shared<RecordingAdDelegate>();
    auto gate = std::make_shared<CountingGate>();
    auto video = kidsafeads::MakeVideoAd();
    video->adDelegate = delegate;
    video->gate = gate;
    video->SetAd(kidsafeads::AdData{3003, kidsafeads::AdFormat::Video});
    kidsafeads::Trigger(*video, Happening::Clicked);
    EXPECT_EQ(gate->shows, 1);
    EXPECT_EQ(video->Record().clickThroughs, 0);
    EXPECT_TRUE(video->CheckParentalGateAnswer("1234"));
    video->isParentalGateEnabled = false;
    kidsafeads::Trigger(*video, Happening::Clicked);
    EXPECT_EQ(gate->shows, 1);
    EXPECT_EQ(video->Record().clickThroughs, 1);
    EXPECT_THAT(delegate->events, ElementsAre("clicked 3003", "clicked 3003"));
}

TEST_F(KidSafeAdsTest, TheControlsHappeningsReachTheirDelegatesAndPresentationCompletesATurnLater)
{
    auto delegate = std::make_shared<RecordingAdDelegate>();
    auto video = kidsafeads::MakeVideoAd();
    video->adDelegate = delegate;
    video->videoDelegate = delegate;
    video->SetAd(kidsafeads::AdData{7, kidsafeads::AdFormat::Video});
    bool completed = false;
    video->PresentFrom(std::make_shared<foundation::ViewController>(), true, [&] { completed = true; });
    EXPECT_TRUE(video->IsOnScreen());
    EXPECT_FALSE(completed);
    NextTurn();
    EXPECT_TRUE(completed);
    for (const Happening happening :
         {Happening::Shown, Happening::FailedToShow, Happening::PlacementMismatch, Happening::GateCanceled,
          Happening::GatePassed, Happening::GateFailed, Happening::VideoEnded, Happening::Closed})
        kidsafeads::Trigger(*video, happening);
    EXPECT_THAT(delegate->events, ElementsAre("shown 7", "failedToShow 7", "mismatch 7", "gateCanceled 7",
                                              "gatePassed 7", "gateFailed 7", "ended 7", "closed 7"));
    EXPECT_EQ(kidsafeads::LiveAds().size(), 1u);
    video.reset();
    EXPECT_TRUE(kidsafeads::LiveAds().empty());
}
} // namespace
