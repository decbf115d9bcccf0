/*
 * Checks how ad targeting turns a run count and a stored timestamp into flags, buckets and keyword
 * text, and how the ad manager reacts to its provider's events. A test hands a scripted provider
 * to CreateInstance, keeps a reference to it and raises the events by hand, while the manager's
 * requests land in a record the test owns. Preferences outlast a single test, so the fixture
 * empties them before and after. The last test uses the game's own provider, whose events are
 * static.
 */
#include "game/common/GameClasses.h"
#include "game/common/PreferenceKeys.h"
#include "game/services/AdManager.h"
#include "game/services/AdTargeting.h"
#include "game/services/GameAudio.h"
#include "platform/foundation/UserDefaults.h"
#include "scriptapi/PlayerPrefs.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/services/Frames/RecordedAudio.h"
#include "tests/support/ScriptedAdProvider.h"
#include "tween/TweenLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using brisol::Ref;
using Game::AdTargeting;
using testing::ElementsAre;
using testing::HasSubstr;

// A provider whose events the test raises, recording what it was asked.
class ScriptedProvider final : public ScriptedAdProvider
{
public:
    // Kept apart from the provider because the manager takes ownership of that. guestIsPayer
    // starts as true, so a false found later proves that SetGuestIsPayer was called.
    struct Record
    {
        std::vector<std::string> calls;
        bool guestIsPayer = true;
    };
    explicit ScriptedProvider(Record& record) : m_Record(record) {}

    void SetGuestIsPayer(bool payer) override { m_Record.guestIsPayer = payer; }
    std::optional<std::string> GetAdUnitId(int32_t placement) override
    {
        // Placements other than 0 give an empty text, not nullopt: the placement is known but has
        // no unit.
        return std::string(placement == 0 ? "unit0" : "");
    }
    void ShowInterstitial(const std::string& unit) override { m_Record.calls.push_back("show " + unit); }
    void RequestInterstitial(const std::string& unit, const std::string& keywords) override
    {
        m_Record.calls.push_back("request " + unit + " " + keywords);
    }

private:
    Record& m_Record;
};

class AdTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        RegisterAudioClasses();
        Tween::RegisterTweenClasses();
        GameFrameTest::SetUp();
        RecordedAudio::Install();
        ClearPreferences();
    }
    void TearDown() override
    {
        ClearPreferences();
        GameFrameTest::TearDown();
    }
    // Removes whatever is stored, not a list of known keys. A timestamp left behind would move the
    // days bucket away from 0.
    static void ClearPreferences()
    {
        foundation::UserDefaults& store = foundation::UserDefaults::Standard();
        for (const auto& [key, value] : store.GetDictionaryRepresentation())
            store.RemoveObject(key);
    }
};

TEST_F(AdTest, TheRunCountGivesTheFourFlags)
{
    struct Case
    {
        int32_t runs;
        const char* parity;
        const char* every5;
        const char* every10;
        const char* every15;
    };
    // Zero is a case of its own: it takes flag A for parity, like an odd count, and flag B for the
    // three multiples. Above zero, C marks a multiple and D a miss. 15 is odd and divides by 5 and
    // 15 but not by 10, hence A, C, D, C; 30 is even and divides by all three, hence B, C, C, C.
    const Case cases[] = {
        {0, AdTargeting::kFlagA, AdTargeting::kFlagB, AdTargeting::kFlagB, AdTargeting::kFlagB},
        {15, AdTargeting::kFlagA, AdTargeting::kFlagC, AdTargeting::kFlagD, AdTargeting::kFlagC},
        {30, AdTargeting::kFlagB, AdTargeting::kFlagC, AdTargeting::kFlagC, AdTargeting::kFlagC},
        {7, AdTargeting::kFlagA, AdTargeting::kFlagD, AdTargeting::kFlagD, AdTargeting::kFlagD},
    };
    AdTargeting& targeting = AdTargeting::get_Instance();
    for (const Case& c : cases)
    {
        targeting.SetRunCount(c.runs);
        EXPECT_EQ(targeting.parityFlag, c.parity) << c.runs;
        EXPECT_EQ(targeting.every5Flag, c.every5) << c.runs;
        EXPECT_EQ(targeting.every10Flag, c.every10) << c.runs;
        EXPECT_EQ(targeting.every15Flag, c.every15) << c.runs;
    }
}

TEST_F(AdTest, WithoutAStoredTimestampTheBucketIsZeroAndTheGuestNoPayer)
{
    ScriptedProvider::Record record;
    Game::AdManager::CreateInstance(std::make_unique<ScriptedProvider>(record));
    EXPECT_EQ(AdTargeting::get_Instance().GetDaysBucket(), 0);
    EXPECT_FALSE(record.guestIsPayer);
    const AdTargeting::Pairs pairs = AdTargeting::get_Instance().BuildTargeting(false);
    // A fatal check, because pairs 0 and 9 are read by index below; moving a pair changes what is
    // compared.
    ASSERT_EQ(pairs.size(), 11u);
    EXPECT_EQ(pairs[0].second, AdTargeting::kFlagA);
    EXPECT_EQ(pairs[9].second, AdTargeting::kFlagA);

    AdTargeting::get_Instance().SaveTimestamp();
    EXPECT_EQ(AdTargeting::get_Instance().GetDaysBucket(), 1) << "saved today";
}

// A stored timestamp ahead of the calendar (the clock was set back) is still
// a timestamp: it reads as saved today, not as none.
TEST_F(AdTest, AStoredTimestampGivesTheBucketOfItsAgeAndOneAheadReadsAsToday)
{
    struct Case
    {
        double daysAgo;
        int32_t bucket;
    };
    // daysAgo is negated for AddDays, so -400 stores a date 400 days ahead and 40 one 40 days
    // back. Dates ahead share bucket 1 with an age of half a day; 1.5 days give 2, 5 days give 4
    // and 40 days give 7.
    const Case cases[] = {{-400, 1}, {-1.5, 1}, {0.5, 1}, {1.5, 2}, {5, 4}, {40, 7}};
    for (const Case& c : cases)
    {
        const brisol::DateTime stored = brisol::DateTime::get_Now().AddDays(-c.daysAgo);
        OrvexEngine::PlayerPrefs::SetString(Text(Game::kAdTargetingTimestampKey),
                                            Text(std::to_string(stored.get_Ticks()).c_str()));
        const AdTargeting targeting;
        EXPECT_EQ(targeting.GetDaysBucket(), c.bucket) << c.daysAgo << " days ago";
    }
}

TEST_F(AdTest, TheShortKeywordStringHasEightPairsAndNoTrailingSeparator)
{
    const std::string keywords = AdTargeting::get_Instance().BuildKeywordString(true);
    // Eight key:value pairs joined by semicolons need seven of them. The counts also catch a value
    // that holds a colon or semicolon itself.
    EXPECT_EQ(std::count(keywords.begin(), keywords.end(), ':'), 8);
    EXPECT_EQ(std::count(keywords.begin(), keywords.end(), ';'), 7);
    EXPECT_NE(keywords.back(), ';');
}

TEST_F(AdTest, ALoadedAdShowsSilencedAndADismissalAfterAFailureUnmutesTheMusic)
{
    Ref<Game::GameAudio> audio = Make("GameAudio")->AddComponent<Game::GameAudio>();
    Frame(0.02);
    ScriptedProvider::Record record;
    auto scripted = std::make_unique<ScriptedProvider>(record);
    // Taken before the move: the manager owns the provider afterwards, and the reference stays
    // good because the object itself does not move.
    ScriptedProvider& provider = *scripted;
    Game::AdManager& ads = Game::AdManager::CreateInstance(std::move(scripted));
    ads.RequestAd(1);
    EXPECT_TRUE(record.calls.empty()) << "placement 1 has no ad unit here";
    ads.RequestAd(0);
    // The event carries "x", yet the call expected below is "show unit0": the manager shows the
    // unit it requested, not the text of the event.
    ScriptedAdProvider::Raise(provider.InterstitialLoaded, "x");
    EXPECT_TRUE(ads.IsShowingAd);
    EXPECT_EQ(audio->musicSource->get_volume(), 0.0f);
    EXPECT_THAT(record.calls, ElementsAre(HasSubstr("request unit0 days:0;runs:"), "show unit0"));

    ScriptedAdProvider::Raise(provider.InterstitialFailed, "x");
    ScriptedAdProvider::Raise(provider.InterstitialDismissed, "x");
    EXPECT_FALSE(ads.IsShowingAd);
    EXPECT_FALSE(audio->musicMuted);
    EXPECT_FLOAT_EQ(audio->musicSource->get_volume(),
                    audio->musicMultiplier * audio->musicLevel * audio->musicVolume);
}

TEST_F(AdTest, AStoredTimestampThatIsNoIntegerReadsAsNoneWithOneWarning)
{
    OrvexEngine::PlayerPrefs::SetString(Text(Game::kAdTargetingTimestampKey), Text("yesterday"));
    m_Log.Take();
    EXPECT_EQ(AdTargeting::get_Instance().GetDaysBucket(), 0);
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), ElementsAre(HasSubstr("ad timestamp")));
}
TEST_F(AdTest, EachSubscriptionHearsItsOwnEventUntilItsTokenRemovesIt)
{
    ScriptedProvider::Record record;
    auto scripted = std::make_unique<ScriptedProvider>(record);
    ScriptedProvider& provider = *scripted;
    Game::AdManager& ads = Game::AdManager::CreateInstance(std::move(scripted));
    std::vector<std::string> heard;
    // The handlers keep the name as a bare pointer, which works because the callers pass string
    // literals.
    auto text = [&heard](const char* name)
    {
        return [&heard, name](const std::string& message)
        { heard.push_back(std::string(name) + " " + message); };
    };
    // A braced list is evaluated from left to right, so the tokens follow the order of
    // subscription, on which the unsubscribing below relies.
    const std::vector<Game::AdManager::Token> tokens = {
        ads.SubscribeProviderLoaded(text("loaded")),
        ads.SubscribeProviderEventA(text("failed")),
        ads.SubscribeProviderEventB(text("dismissed")),
        ads.SubscribeProviderEventC([&heard](int32_t code)
                                    { heard.push_back("finished " + std::to_string(code)); }),
        ads.SubscribeRewardedEventA(text("video closed")),
        ads.SubscribeRewardedEventB(text("video failed")),
        ads.SubscribeRewardEvent(text("reward"))};
    auto raiseAll = [&provider]
    {
        ScriptedAdProvider::Raise(provider.InterstitialLoaded, "1");
        ScriptedAdProvider::Raise(provider.InterstitialFailed, "2");
        ScriptedAdProvider::Raise(provider.InterstitialDismissed, "3");
        // This event is raised without a value, and its subscriber hears code 0.
        provider.InterstitialFinished.Invoke();
        ScriptedAdProvider::Raise(provider.RewardedVideoClosed, "5");
        ScriptedAdProvider::Raise(provider.RewardedVideoFailed, "6");
        ScriptedAdProvider::Raise(provider.RewardedVideoRewarded, "7");
    };
    raiseAll();
    EXPECT_THAT(heard, ElementsAre("loaded 1", "failed 2", "dismissed 3", "finished 0", "video closed 5",
                                   "video failed 6", "reward 7"));
    EXPECT_FALSE(ads.IsShowingAd) << "the manager's own handlers stay subscribed beside them";

    heard.clear();
    ads.UnsubscribeProviderLoaded(tokens[0]);
    ads.UnsubscribeProviderEventA(tokens[1]);
    ads.UnsubscribeProviderEventB(tokens[2]);
    ads.UnsubscribeProviderEventC(tokens[3]);
    ads.UnsubscribeRewardedEventA(tokens[4]);
    ads.UnsubscribeRewardedEventB(tokens[5]);
    ads.UnsubscribeRewardEvent(tokens[6]);
    raiseAll();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(ScriptedAdProvider::Count(provider.InterstitialLoaded), 1) << "the manager's own";
}

TEST_F(AdTest, AHandlerThatRemovesItselfWhileRaisedLetsTheOthersRun)
{
    ScriptedProvider::Record record;
    auto scripted = std::make_unique<ScriptedProvider>(record);
    ScriptedProvider& provider = *scripted;
    Game::AdManager& ads = Game::AdManager::CreateInstance(std::move(scripted));
    std::vector<std::string> calls;
    // Declared on its own line because the handler captures it by reference; it is read only when
    // the event is raised, after the subscription has returned the real token.
    Game::AdManager::Token first = 0;
    first = ads.SubscribeRewardEvent(
        [&](const std::string& unit)
        {
            calls.push_back("first " + unit);
            ads.UnsubscribeRewardEvent(first);
        });
    ads.SubscribeRewardEvent([&](const std::string& unit) { calls.push_back("second " + unit); });
    ads.SubscribeRewardEvent(nullptr);
    ScriptedAdProvider::Raise(provider.RewardedVideoRewarded, "1");
    ScriptedAdProvider::Raise(provider.RewardedVideoRewarded, "2");
    EXPECT_THAT(calls, ElementsAre("first 1", "second 1", "second 2"));
}

// The bridge's events outlive a manager: one that goes takes back every
// subscription made through it, even while one of them is being raised.
TEST_F(AdTest, AManagerReplacedWhileItsEventIsRaisedHearsNothingMore)
{
    std::vector<std::string> calls;
    Game::AdManager& first = Game::AdManager::get_Instance();
    first.SubscribeRewardEvent(
        [&](const std::string&)
        {
            calls.push_back("replacing");
            // Creating the new manager takes down the one whose handler is running, so neither
            // this handler nor the code after the raise may use `first` again.
            Game::AdManager::CreateInstance(std::make_unique<Game::AdProvider>());
        });
    first.SubscribeRewardEvent([&](const std::string&) { calls.push_back("old manager"); });
    Game::AdProvider::OnRewardedVideoShouldReward(Text("unit"));
    // In the first raise the handler behind the replacing one is already skipped; this second
    // raise shows that the replacing one is gone as well.
    Game::AdProvider::OnRewardedVideoShouldReward(Text("unit"));
    EXPECT_THAT(calls, ElementsAre("replacing"));
    // The event is static, so a subscription left by the old manager would still count here. The
    // new manager adds none of its own.
    EXPECT_FALSE(Game::AdProvider::RewardedVideoRewarded.HasHandlers());
}
} // namespace
