// The kid-safe network's three custom events over its stand-in SDK, whose
// catalogue is tests/fixtures/adnexa/kidsafe-catalogue.txt, each reporting
// to a recording adapter.

#include "platform/foundation/AlertCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/sdk/kidsafeads/KidSafeAds.h"
#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeBannerCustomEvent.h"
#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeInterstitialCustomEvent.h"
#include "publisher/AdnexaSDK/CustomEvents/SuperAwesomeRewardedVideoCustomEvent.h"
#include "publisher/AdnexaSDK/Internal/MPRandom.h"
#include "publisher/AdnexaSDK/MPAdLibrary.h"
#include "publisher/AdnexaSDK/MPRewardedVideo.h"

#include <gmock/gmock.h>

namespace
{
using foundation::Dictionary;
using foundation::Number;
using kidsafeads::Happening;
using testing::ElementsAre;

// What every adapter records: "what" or "what(text)".
class Recorder
{
public:
    // Empties the record as it hands it over, so each check sees just what happened since the last
    // one. A test that skips a call finds the earlier events at the front of its next list.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(m_Events);
        return taken;
    }

protected:
    // Empty text leaves out the brackets, so a failure that comes without an error reads "failed"
    // and not "failed()".
    void Record(std::string what, const std::string& text = "")
    {
        m_Events.push_back(text.empty() ? what : what + "(" + text + ")");
    }

private:
    // In order of arrival; the tests compare whole lists, so an extra, missing or misplaced report
    // fails them.
    std::vector<std::string> m_Events;
};

// Offers no view controller and no location, so the banner event has to manage without either.
// Deeplink taps and the impression and click tracking calls leave no trace in the record.
class RecordingBannerAdapter : public adnexa::MPBannerCustomEventDelegate, public Recorder
{
public:
    std::shared_ptr<foundation::ViewController> viewControllerForPresentingModalView() override
    {
        return nullptr;
    }
    std::optional<foundation::Location> location() override { return std::nullopt; }
    void bannerCustomEventDidLoadAd(adnexa::MPBannerCustomEvent&,
                                    const std::shared_ptr<foundation::View>& ad) override
    {
        // Kept besides the record because the text "loaded" can't show the frame of the view that
        // was delivered.
        view = ad;
        Record("loaded");
    }
    void bannerCustomEventDidFailToLoadAdWithError(adnexa::MPBannerCustomEvent&,
                                                   const std::optional<adnexa::ErrorValue>& error) override
    {
        // The error is optional here, so its absence must be handled before the description is
        // read; the rewarded adapter gets a plain reference and needs no such check.
        Record("failed", error ? error->description : "");
    }
    void bannerCustomEventWillBeginAction(adnexa::MPBannerCustomEvent&) override { Record("beginAction"); }
    void bannerCustomEventDidFinishAction(adnexa::MPBannerCustomEvent&) override { Record("finishAction"); }
    void bannerCustomEventWillLeaveApplication(adnexa::MPBannerCustomEvent&) override { Record("willLeave"); }
    void bannerCustomEventDidReceiveCustomDeeplinkTapEvent(adnexa::MPBannerCustomEvent&,
                                                           const std::string&) override
    {
    }
    void trackImpression() override {}
    void trackClick() override {}

    std::shared_ptr<foundation::View> view;
};

// Records each step of the appearance separately, so a test can check that "will" comes before
// "did". The loaded ad object is ignored; tests reach it through the event instead.
class RecordingInterstitialAdapter : public adnexa::MPInterstitialCustomEventDelegate, public Recorder
{
public:
    std::optional<foundation::Location> location() override { return std::nullopt; }
    void interstitialCustomEventDidLoadAd(adnexa::MPInterstitialCustomEvent&,
                                          const std::shared_ptr<const void>&) override
    {
        Record("loaded");
    }
    void
    interstitialCustomEventDidFailToLoadAdWithError(adnexa::MPInterstitialCustomEvent&,
                                                    const std::optional<adnexa::ErrorValue>& error) override
    {
        Record("failed", error ? error->description : "");
    }
    void interstitialCustomEventDidExpire(adnexa::MPInterstitialCustomEvent&) override { Record("expired"); }
    void interstitialCustomEventWillAppear(adnexa::MPInterstitialCustomEvent&) override
    {
        Record("willAppear");
    }
    void interstitialCustomEventDidAppear(adnexa::MPInterstitialCustomEvent&) override
    {
        Record("didAppear");
    }
    void interstitialCustomEventWillDisappear(adnexa::MPInterstitialCustomEvent&) override
    {
        Record("willDisappear");
    }
    void interstitialCustomEventDidDisappear(adnexa::MPInterstitialCustomEvent&) override
    {
        Record("didDisappear");
    }
    void interstitialCustomEventDidReceiveTapEvent(adnexa::MPInterstitialCustomEvent&) override
    {
        Record("tap");
    }
    void interstitialCustomEventWillLeaveApplication(adnexa::MPInterstitialCustomEvent&) override
    {
        Record("willLeave");
    }
    void interstitialCustomEventDidReceiveCustomDeeplinkTapEvent(adnexa::MPInterstitialCustomEvent&,
                                                                 const std::string&) override
    {
    }
    void trackImpression() override {}
    void trackClick() override {}
};

// Beside load and appearance it records the reward and the parental gate's question and outcome,
// which the other two adapters have no calls for. A failure to play has its own name, so it can't
// be mistaken for a failure to load.
class RecordingRewardedAdapter : public adnexa::MPRewardedVideoCustomEventDelegate, public Recorder
{
public:
    MediationSettingsList instanceMediationSettings() override { return {}; }
    void rewardedVideoDidLoadAdForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Record("loaded");
    }
    void rewardedVideoDidFailToLoadAdForCustomEvent(adnexa::MPRewardedVideoCustomEvent&,
                                                    const adnexa::ErrorValue& error) override
    {
        Record("failed", error.description);
    }
    void rewardedVideoDidExpireForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Record("expired");
    }
    void rewardedVideoDidFailToPlayForCustomEvent(adnexa::MPRewardedVideoCustomEvent&,
                                                  const adnexa::ErrorValue& error) override
    {
        Record("failedToPlay", error.description);
    }
    void rewardedVideoWillAppearForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Record("willAppear");
    }
    void rewardedVideoDidAppearForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Record("didAppear");
    }
    void rewardedVideoWillDisappearForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Record("willDisappear");
    }
    void rewardedVideoDidDisappearForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Record("didDisappear");
    }
    void rewardedVideoWillLeaveApplicationForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Record("willLeave");
    }
    void rewardedVideoDidReceiveTapEventForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Record("tap");
    }
    void rewardedVideoShouldRewardUserForCustomEvent(adnexa::MPRewardedVideoCustomEvent&,
                                                     const adnexa::MPRewardedVideoReward& reward) override
    {
        // Currency and amount share one text, parted by a comma, so a reward of 0 still shows up,
        // as in "reward(X,0)".
        Record("reward", reward.currencyType + "," + std::to_string(reward.amount));
    }
    void rewardedVideoDidReceiveParentalGateQuestionForCustomEvent(adnexa::MPRewardedVideoCustomEvent&,
                                                                   const std::string& question) override
    {
        Record("question", question);
    }
    void rewardedVideoParentalGateWasCanceledForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Record("gateCanceled");
    }
    void rewardedVideoParentalGateDidSucceedForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Record("gatePassed");
    }
    void rewardedVideoParentalGateDidFailForCustomEvent(adnexa::MPRewardedVideoCustomEvent&) override
    {
        Record("gateFailed");
    }
    void trackImpression() override {}
    void trackClick() override {}
};

// Builds complete custom data: the placement and the test flag are both there unless replaced.
// Entries in `more` are written last and win over the defaults, so {"isTestEnabled", "0"} turns
// the boolean true into the text "0". Because nothing can be left out this way, the test for
// incomplete data builds its dictionaries by hand.
Dictionary CustomData(int placementId,
                      std::initializer_list<std::pair<const std::string, foundation::Value>> more = {})
{
    Dictionary data{{"placementId", Number::Integer(placementId)}, {"isTestEnabled", Number::Bool(true)}};
    for (const auto& entry : more)
        data[entry.first] = entry.second;
    return data;
}

class SuperAwesomeTest : public ::testing::Test
{
protected:
    SuperAwesomeTest()
    {
        // Clears what an earlier test left before the catalogue is read; the other way round the
        // reset could undo the load.
        kidsafeads::Reset();
        // An EXPECT and not an ASSERT, as the latter returns from the function and can't be used
        // in a constructor. If the catalogue is missing, the test body still runs and more
        // failures follow this one.
        EXPECT_TRUE(
            kidsafeads::LoadCatalogue(std::string(ORVEX_TEST_FIXTURES) + "/adnexa/kidsafe-catalogue.txt"));
        foundation::ResetAlerts();
        // Additions of 2 + 2: the right answer is 4.
        adnexa::MPSetRandomSource([] { return 0u; });
    }
    // The gate type is put back here and not in the test that changes it, so a failed ASSERT or an
    // early return can't leave later tests with type 1.
    ~SuperAwesomeTest() override
    {
        adnexa::MPSetRandomSource(nullptr);
        adnexa::MPRewardedVideo::setParentalGateType(0);
        foundation::ResetAlerts();
        kidsafeads::Reset();
    }

    // Loads answer, and full-screen ads finish appearing, on a turn of the main run loop. Tests
    // call this to choose when that happens, and so can also check what has not happened yet.
    static void NextTurn() { foundation::RunLoop::Main().RunTurn(); }

    // The event type has to be named by the caller, while the adapter type follows from the
    // argument. The adapter is the fixture's own, so it outlives the event, and several events
    // made in one test write to the same record.
    template <typename Event, typename Adapter>
    static std::shared_ptr<Event> Made(const std::shared_ptr<Adapter>& adapter)
    {
        auto event = std::make_shared<Event>();
        event->delegate = adapter;
        return event;
    }

    // A rewarded video of placement 3003, loaded and on screen.
    std::shared_ptr<adnexa::SuperAwesomeRewardedVideoCustomEvent> PlayingVideo(const Dictionary& data)
    {
        // Takes two turns: the first brings the load's answer, without which there would be
        // nothing to present, and the second puts the video on screen. The record isn't taken, so
        // the first list a test reads starts with "loaded" and "willAppear". The network's Shown
        // is not triggered either, so "didAppear" is missing until a test does that.
        auto event = Made<adnexa::SuperAwesomeRewardedVideoCustomEvent>(rewarded);
        event->requestRewardedVideoWithCustomEventInfo(data);
        NextTurn();
        event->presentRewardedVideoFromViewController(root);
        NextTurn();
        return event;
    }

    std::shared_ptr<RecordingBannerAdapter> banner = std::make_shared<RecordingBannerAdapter>();
    std::shared_ptr<RecordingInterstitialAdapter> interstitial =
        std::make_shared<RecordingInterstitialAdapter>();
    std::shared_ptr<RecordingRewardedAdapter> rewarded = std::make_shared<RecordingRewardedAdapter>();
    std::shared_ptr<foundation::ViewController> root = std::make_shared<foundation::ViewController>();
};

TEST_F(SuperAwesomeTest, CustomDataWithoutTheTestFlagOrThePlacementFailsAtOnceAndLoadsNothing)
{
    const char* const description = "Failed to get correct custom data from Adnexa server.";
    // Each dictionary lacks one of the two required keys, so the pair shows that neither is enough
    // alone.
    const Dictionary incomplete[] = {Dictionary{{"placementId", Number::Integer(3001)}},
                                     Dictionary{{"isTestEnabled", Number::Bool(true)}}};
    for (const Dictionary& data : incomplete)
    {
        // The event is a temporary, gone at the end of the statement, and no turn is run before
        // the checks. The failure must therefore be reported inside the request itself.
        Made<adnexa::SuperAwesomeBannerCustomEvent>(banner)->requestAdWithSize({320, 50}, data);
        Made<adnexa::SuperAwesomeInterstitialCustomEvent>(interstitial)
            ->requestInterstitialWithCustomEventInfo(data);
        Made<adnexa::SuperAwesomeRewardedVideoCustomEvent>(rewarded)->requestRewardedVideoWithCustomEventInfo(
            data);
        EXPECT_THAT(banner->Take(), ElementsAre(std::string("failed(") + description + ")"));
        EXPECT_THAT(interstitial->Take(), ElementsAre(std::string("failed(") + description + ")"));
        EXPECT_THAT(rewarded->Take(), ElementsAre(std::string("failed(") + description + ")"));
    }
    // The check on the data comes before the network is called: six failed requests, and not one
    // load started.
    EXPECT_TRUE(kidsafeads::LoadsStarted().empty());
    const adnexa::ErrorValue error = adnexa::SuperAwesomeCustomDataError();
    EXPECT_EQ(error.domain, "SuperAwesomeErrorDomain");
    EXPECT_EQ(error.code, 0);
    EXPECT_EQ(error.failureReason, "Either \"testMode\" or \"placementId\" parameters are wrong.");
}

TEST_F(SuperAwesomeTest, LoadsAnswerOnTheNextTurnFromTheCatalogue)
{
    auto event = Made<adnexa::SuperAwesomeRewardedVideoCustomEvent>(rewarded);
    EXPECT_FALSE(event->hasAdAvailable());
    // Both values are text here, not a number and a boolean. They still have to be understood:
    // "3003" picks the placement and "0" switches test mode off.
    event->requestRewardedVideoWithCustomEventInfo(
        CustomData(3003, {{"isTestEnabled", "0"}, {"placementId", "3003"}}));
    EXPECT_TRUE(rewarded->Take().empty()) << "not inside the request";
    EXPECT_FALSE(kidsafeads::IsTestMode()) << "read from text";
    NextTurn();
    EXPECT_THAT(rewarded->Take(), ElementsAre("loaded"));
    EXPECT_TRUE(event->hasAdAvailable());

    // The catalogue has no ad for this placement. The failure comes a turn later, unlike one for
    // incomplete data, and names the placement it was for.
    auto missing = Made<adnexa::SuperAwesomeInterstitialCustomEvent>(interstitial);
    missing->requestInterstitialWithCustomEventInfo(CustomData(9999));
    // Test mode belongs to the whole SDK and not to one ad: this second request turns it back on
    // with the default flag.
    EXPECT_TRUE(kidsafeads::IsTestMode());
    NextTurn();
    EXPECT_THAT(interstitial->Take(),
                ElementsAre("failed(Failed to load SuperAwesome Interstitial Ad for PlacementId: 9999)"));
    // A load counts as started whether or not it ends in an ad, so the failed placement is listed
    // too.
    EXPECT_THAT(kidsafeads::LoadsStarted(), ElementsAre(3003, 9999));
}

TEST_F(SuperAwesomeTest, ABannerPlaysInAViewOfTheRequestedSizeAndLeavesOnAClickWithTheGateOff)
{
    auto event = Made<adnexa::SuperAwesomeBannerCustomEvent>(banner);
    event->requestAdWithSize({320, 50}, CustomData(3001, {{"isParentalGateEnabled", Number::Bool(false)}}));
    NextTurn();
    ASSERT_TRUE(banner->view);
    EXPECT_EQ(banner->view->GetFrame(), (foundation::Rect{0, 0, 320, 50}));
    ASSERT_TRUE(event->banner());
    // A banner starts playing as part of its load, with no separate call to show it.
    EXPECT_EQ(event->banner()->Record().plays, 1);
    // Being shown adds nothing to the record, as the list below goes from "loaded" straight to
    // "willLeave". With the gate off the click leaves at once, and a later failure to show is
    // reported as an ordinary load failure.
    kidsafeads::Trigger(*event->banner(), Happening::Shown);
    kidsafeads::Trigger(*event->banner(), Happening::Clicked);
    kidsafeads::Trigger(*event->banner(), Happening::FailedToShow);
    EXPECT_THAT(banner->Take(),
                ElementsAre("loaded", "willLeave",
                            "failed(Failed to display SuperAwesome Banner Ad for PlacementId: 3001)"));
}

// Without "isParentalGateEnabled" the network's gate is on: the tap is
// reported at once, leaving only once the gate is passed.
TEST_F(SuperAwesomeTest, AnInterstitialClickWaitsForTheGateBeforeLeaving)
{
    auto event = Made<adnexa::SuperAwesomeInterstitialCustomEvent>(interstitial);
    event->requestInterstitialWithCustomEventInfo(CustomData(3002));
    NextTurn();
    ASSERT_TRUE(event->interstitial());
    event->showInterstitialFromRootViewController(root);
    // Asking to show only starts the presentation. The ad plays after the next turn, when its
    // controller is on screen.
    EXPECT_EQ(event->interstitial()->Record().plays, 0) << "once on screen";
    NextTurn();
    EXPECT_EQ(event->interstitial()->Record().plays, 1);
    kidsafeads::Ad& ad = *event->interstitial();
    kidsafeads::Trigger(ad, Happening::Shown);
    kidsafeads::Trigger(ad, Happening::Clicked);
    EXPECT_THAT(interstitial->Take(), ElementsAre("loaded", "willAppear", "didAppear", "tap"));
    // Neither a cancelled nor a failed gate reaches the adapter, so the app hears of the tap but
    // of no departure. Passing the gate afterwards still works.
    kidsafeads::Trigger(ad, Happening::GateCanceled);
    kidsafeads::Trigger(ad, Happening::GateFailed);
    EXPECT_TRUE(interstitial->Take().empty());
    kidsafeads::Trigger(ad, Happening::GatePassed);
    // A mismatch makes the event close the ad, which shows in the close count. The disappearance
    // reports are checked after Closed, the point at which the event also lets go of its ad.
    kidsafeads::Trigger(ad, Happening::PlacementMismatch);
    EXPECT_EQ(ad.Record().closes, 1);
    kidsafeads::Trigger(ad, Happening::Closed);
    EXPECT_THAT(interstitial->Take(), ElementsAre("willLeave", "willDisappear", "didDisappear"));
    EXPECT_FALSE(event->interstitial());
}

TEST_F(SuperAwesomeTest, TheOrientationLockNamesTwoMasksAndAnyOtherTextTurnsItOff)
{
    // The text is matched exactly, case included: "landscape" cancels the lock although
    // "shouldLockOrientation" is true. The two events then part ways, the interstitial falling
    // back to mask 0 and the rewarded video to 30, so the columns must stay separate.
    const struct
    {
        const char* text;
        bool locked;
        unsigned interstitialMask;
        unsigned rewardedMask;
    } cases[] = {{"LANDSCAPE", true, 24, 24}, {"PORTRAIT", true, 2, 2}, {"landscape", false, 0, 30}};
    for (const auto& entry : cases)
    {
        const Dictionary data = CustomData(
            3002, {{"shouldLockOrientation", Number::Bool(true)}, {"lockOrientation", entry.text}});
        // No turn is run, because the lock is read from the custom data during the request and
        // doesn't wait for the ad to load.
        auto shown = Made<adnexa::SuperAwesomeInterstitialCustomEvent>(interstitial);
        shown->requestInterstitialWithCustomEventInfo(data);
        auto video = Made<adnexa::SuperAwesomeRewardedVideoCustomEvent>(rewarded);
        video->requestRewardedVideoWithCustomEventInfo(data);
        EXPECT_EQ(shown->shouldLockOrientation(), entry.locked) << entry.text;
        EXPECT_EQ(shown->lockOrientation(), entry.interstitialMask) << entry.text;
        EXPECT_EQ(video->shouldLockOrientation(), entry.locked) << entry.text;
        EXPECT_EQ(video->lockOrientation(), entry.rewardedMask) << entry.text;
    }
    // With no lock text the rewarded video's mask is 0, not the 30 it takes for text it doesn't
    // know.
    auto unlocked = Made<adnexa::SuperAwesomeRewardedVideoCustomEvent>(rewarded);
    unlocked->requestRewardedVideoWithCustomEventInfo(CustomData(3003));
    EXPECT_EQ(unlocked->lockOrientation(), 0u) << "no text, no mask";
}

// Gate types the game shows itself take the video off the screen while the
// question is open; it comes back unanimated after the answer.
TEST_F(SuperAwesomeTest, AVideosClickAsksTheGameAndLeavesOnlyAfterTheRightAnswer)
{
    // Set before the click, which is when the choice between the game's own question and the
    // built-in alert takes effect. The fixture's destructor sets it back to 0.
    adnexa::MPRewardedVideo::setParentalGateType(1);
    auto event = PlayingVideo(CustomData(3003));
    kidsafeads::VideoAd& video = *event->videoAd();
    kidsafeads::Trigger(video, Happening::Shown);
    kidsafeads::Trigger(video, Happening::Clicked);
    // The question is 2+2 because the fixture's random source always yields 0. The tap is reported
    // before the question is put.
    EXPECT_THAT(rewarded->Take(), ElementsAre("loaded", "willAppear", "didAppear", "tap", "question(2+2=?)"));
    EXPECT_EQ(foundation::GetShownAlert(), nullptr);
    EXPECT_FALSE(video.IsOnScreen());
    EXPECT_THAT(video.DismissalsAnimated(), ElementsAre(false));

    // A wrong answer returns false, reports the failure and resumes the video, so the user goes
    // back to watching and doesn't leave.
    EXPECT_FALSE(event->checkParentalGateAnswer("5"));
    EXPECT_THAT(rewarded->Take(), ElementsAre("gateFailed"));
    EXPECT_EQ(video.Record().resumes, 1);
    EXPECT_FALSE(event->checkParentalGateAnswer("4")) << "the wrong answer spent the question";
    // Throws away what the spent question reported, so that the next list starts at the second
    // click.
    rewarded->Take();

    // Only a new click puts a new question, after which the same "4" that was just refused is
    // accepted.
    kidsafeads::Trigger(video, Happening::Clicked);
    EXPECT_TRUE(event->checkParentalGateAnswer("4"));
    EXPECT_THAT(rewarded->Take(), ElementsAre("tap", "question(2+2=?)", "gatePassed", "willLeave"));
    // The click goes through to the advertiser once, for the right answer; the two refused answers
    // add nothing.
    EXPECT_EQ(video.Record().clickThroughs, 1);
    // One gate event for each of the three answers: "5" fails, the late "4" fails as its question
    // was spent, and the last "4" succeeds.
    EXPECT_THAT(video.Record().gateEvents,
                ElementsAre(kidsafeads::GateEvent::Failed, kidsafeads::GateEvent::Failed,
                            kidsafeads::GateEvent::Success));
    // Shown again after each answer: being shown again does not count as visible.
    EXPECT_THAT(video.PresentationsAnimated(), ElementsAre(true, false, false, false));
}

TEST_F(SuperAwesomeTest, AVideoWithTheGatesOwnAlertStaysOnScreenAndACancelOnlyResumes)
{
    auto event = PlayingVideo(CustomData(3003));
    kidsafeads::VideoAd& video = *event->videoAd();
    // The gate type is left at 0, so the click brings up an alert over the video. The question is
    // still reported to the adapter, though the game has nothing to answer.
    kidsafeads::Trigger(video, Happening::Clicked);
    ASSERT_NE(foundation::GetShownAlert(), nullptr);
    EXPECT_TRUE(video.IsOnScreen());
    ASSERT_TRUE(foundation::PressAlertButton("Cancel"));
    EXPECT_THAT(rewarded->Take(),
                ElementsAre("loaded", "willAppear", "tap", "question(2+2=?)", "gateCanceled"));
    // A cancel has its own report and its own gate event, Closed, distinct from a wrong answer.
    // Like a wrong answer it resumes the video, but as the video never left the screen there is no
    // dismissal and no second presentation.
    EXPECT_EQ(video.Record().resumes, 1);
    EXPECT_THAT(video.Record().gateEvents, ElementsAre(kidsafeads::GateEvent::Closed));
    EXPECT_TRUE(video.DismissalsAnimated().empty());
    EXPECT_EQ(video.PresentationsAnimated().size(), 1u);
}

TEST_F(SuperAwesomeTest, AVideoRewardsAtItsEndAndHoldsNoAdOnceClosed)
{
    // The gate flag is given as the text "false" and must be read as a boolean. Taken for merely
    // present, it would leave the gate on and a question would turn up in the record.
    auto event = PlayingVideo(CustomData(3003, {{"isParentalGateEnabled", "false"}}));
    kidsafeads::VideoAd& video = *event->videoAd();
    EXPECT_EQ(video.Record().plays, 1);
    kidsafeads::Trigger(video, Happening::Clicked);
    // The reward hangs on the video's end and not on its closing, so it comes before
    // "willDisappear". Its currency is the unspecified type and its amount 0, as the custom data
    // names no reward.
    kidsafeads::Trigger(video, Happening::VideoEnded);
    kidsafeads::Trigger(video, Happening::Closed);
    EXPECT_FALSE(event->hasAdAvailable());
    EXPECT_FALSE(event->videoAd());
    EXPECT_THAT(rewarded->Take(), ElementsAre("loaded", "willAppear", "tap", "willLeave",
                                              "reward(MPAdnexaRewardedVideoRewardCurrencyTypeUnspecified,0)",
                                              "willDisappear", "didDisappear"));
    EXPECT_EQ(video.Record().clickThroughs, 1) << "no gate in the way";
}

TEST_F(SuperAwesomeTest, AVideoThatFailsToShowClosesAndReportsAFailureToPlay)
{
    auto event = PlayingVideo(CustomData(3003));
    kidsafeads::VideoAd& video = *event->videoAd();
    // The failure comes after the video has been presented, so the event has to close it as well
    // as report it. No reward and no disappearance are recorded, as neither VideoEnded nor Closed
    // was triggered.
    kidsafeads::Trigger(video, Happening::FailedToShow);
    EXPECT_EQ(video.Record().closes, 1);
    EXPECT_THAT(rewarded->Take(),
                ElementsAre("loaded", "willAppear",
                            "failedToPlay(Failed to display SuperAwesome Video Ad for PlacementId: 3003)"));
}

TEST_F(SuperAwesomeTest, TheStartUpCallRegistersTheThreeEventsByName)
{
    // Must run before the lookups below, which find a class by its name in the shared registry.
    adnexa::MPStartAdLibrary();
    const adnexa::MPClassRegistry& registry = adnexa::MPClassRegistry::shared();
    // The registry hands back a general pointer, so each result is cast to its concrete type. That
    // catches a name registered for the wrong class, which a mere check for null would let
    // through.
    const auto made = [&](const char* name) { return registry.classNamed(name)->instantiate(); };
    EXPECT_TRUE(std::dynamic_pointer_cast<adnexa::SuperAwesomeBannerCustomEvent>(
        made("SuperAwesomeBannerCustomEvent")));
    EXPECT_TRUE(std::dynamic_pointer_cast<adnexa::SuperAwesomeInterstitialCustomEvent>(
        made("SuperAwesomeInterstitialCustomEvent")));
    EXPECT_TRUE(std::dynamic_pointer_cast<adnexa::SuperAwesomeRewardedVideoCustomEvent>(
        made("SuperAwesomeRewardedVideoCustomEvent")));
}

} // namespace
