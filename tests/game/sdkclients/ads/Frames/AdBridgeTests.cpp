/*
 * Calls the ad functions that game scripts use and compares what a recording bridge wrote down:
 * the native entry point's name, then its arguments, split by bars. The captured log is the second
 * witness, because a missing id or a negative age is reported there as an error or a warning. The
 * editor flag, the log level and the bridge table are static or global state, so a value set in
 * one step stays in force for the steps after it. Taking the log empties it, which lets a test
 * judge one group of calls at a time.
 */
#include "game/sdkclients/ads/AdBridge.h"
#include "game/sdkclients/ads/AdBridgeLog.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/support/RecordingAdBridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Game::AdBridge;
using Game::AdBridgeLog;
using testing::ElementsAre;
using testing::HasSubstr;

class AdBridgeTest : public GameFrameTest
{
protected:
    void TearDown() override
    {
        // The recorder's answers are delivered here, not in the next test.
        Frame(0.02);
        // The base fixture goes down last, because the frame above still needs the scene it
        // provides.
        GameFrameTest::TearDown();
    }

    // Built before a test body runs and destroyed after TearDown, so it is still in place for the
    // closing frame.
    RecordingAdBridge bridge;
};

TEST_F(AdBridgeTest, ABannerReachesTheEntryPointSizeFirstThenPositionTopMarginThenLeft)
{
    // The script call gives position before size, while the entry point gets size before position:
    // Phone320x50 arrives as 0, then Custom as 7. The empty keyword text leaves nothing between
    // its two bars.
    AdBridge::CreateBanner(Text("banner"), Game::BannerPosition::Custom, Game::BannerSizeType::Phone320x50,
                           Text(""), 220, 100, 57, 57);
    // Hiding and showing share one entry point and differ in the last argument, 0 or 1.
    AdBridge::HideBanner(Text("banner"));
    AdBridge::ShowBanner(Text("banner"), true);
    // The id given here does not appear in the recorded call, which refreshes all banners.
    AdBridge::RefreshAd(Text("ignored"));
    EXPECT_THAT(bridge.TakeCalls(),
                ElementsAre("AdBridgeCreateBanner|0|7|banner||220|100|57|57", "AdBridgeShowBanner|banner|0",
                            "AdBridgeShowBanner|banner|1", "AdBridgeRefreshAllBanners"));
}

TEST_F(AdBridgeTest, AMissingAdUnitIdIsLoggedAsAnErrorAndStillSent)
{
    // An empty id and a null one stay distinct on the way down: the first is recorded as nothing
    // after the bar, the second as <null>.
    AdBridge::ShowInterstitialAd(Text(""));
    AdBridge::RequestInterstitialAd(brisol::Ref<brisol::String>(), Text("k"));
    EXPECT_THAT(bridge.TakeCalls(),
                ElementsAre("AdBridgeShowInterstitial|", "AdBridgeRequestInterstitial|<null>|k"));
    const std::vector<std::string> errors = MessagesOfType(kLogTypeError);
    // Stops the test before the two indexed reads below if either error is absent.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], HasSubstr("ShowInterstitialAd"));
    EXPECT_THAT(errors[1], HasSubstr("RequestInterstitialAd"));
}

TEST_F(AdBridgeTest, AnApplicationOpenWithoutAnIdIsAnErrorAndNoCall)
{
    AdBridge::ReportApplicationOpen(brisol::Ref<brisol::String>());
    AdBridge::ReportApplicationOpen(Text(""));
    EXPECT_TRUE(bridge.TakeCalls().empty());
    EXPECT_EQ(MessagesOfType(kLogTypeError).size(), 2u);
    // The same function with a real id does make its call, so the silence above comes from the
    // missing id.
    AdBridge::ReportApplicationOpen(Text("com.orvex.bilm"));
    EXPECT_THAT(bridge.TakeCalls(), ElementsAre("AdBridgeReportApplicationOpen|com.orvex.bilm"));
}

TEST_F(AdBridgeTest, InsideTheEditorEveryOperationAnswersItsNeutralResultWithoutACall)
{
    // The recorder would answer true for this id, so the false below can come only from the editor
    // check; the last line gets that true once the flag is off.
    bridge.readyRewarded.insert("video");
    AdBridge::editorForTests = true;
    EXPECT_FALSE(AdBridge::IsRewardedVideoReady(Text("video")));
    EXPECT_EQ(brisol::StringToUTF8(AdBridge::GetNativeAdTitle(Text("native")).Get()), "");
    EXPECT_FALSE(AdBridge::IsTablet());
    // Outside the editor a null id logs an error and a negative age a warning; inside it the log
    // has to stay empty too.
    AdBridge::ReportApplicationOpen(brisol::Ref<brisol::String>());
    AdBridge::SetGuestAge(-1);
    AdBridge::CreateBanner(Text("banner"), Game::BannerPosition::TopLeft, Game::BannerSizeType::Phone320x50,
                           Text(""), 0, 0, 0, 0);
    EXPECT_TRUE(bridge.TakeCalls().empty());
    EXPECT_TRUE(m_Log.Take().empty());

    AdBridge::editorForTests = false;
    EXPECT_TRUE(AdBridge::IsRewardedVideoReady(Text("video")));
}

TEST_F(AdBridgeTest, TheGuestAgeIsPassedAsItIsAndANegativeOneWarned)
{
    AdBridge::SetGuestAge(-1);
    AdBridge::SetGuestAge(99);
    EXPECT_THAT(bridge.TakeCalls(), ElementsAre("AdBridgeSetGuestAge|-1", "AdBridgeSetGuestAge|99"));
    const std::vector<LogCapture::Entry> lines = m_Log.Take();
    ASSERT_EQ(lines.size(), 2u);
    // Both ages go through unchanged; the sign only decides whether the line is a warning or a
    // plain log.
    EXPECT_EQ(lines[0].type, kLogTypeWarning);
    EXPECT_THAT(lines[0].message, HasSubstr("-1"));
    EXPECT_EQ(lines[1].type, kLogTypeLog);
    EXPECT_THAT(lines[1].message, HasSubstr("99"));
}

TEST_F(AdBridgeTest, BorrowedAnswersAreCopiedIntoScriptTexts)
{
    EXPECT_EQ(brisol::StringToUTF8(AdBridge::GetAutomaticSegmentationKeywords().Get()), "age:18,payer:1");
    EXPECT_EQ(brisol::StringToUTF8(AdBridge::GetIDFA().Get()), "RECORDED-IDFA");
    EXPECT_TRUE(AdBridge::CheckRewardedVideoParentalGateAnswer(Text("7")));
    // A null answer is handed on as null and comes back false; it is not turned into an empty text
    // first.
    EXPECT_FALSE(AdBridge::CheckRewardedVideoParentalGateAnswer(brisol::Ref<brisol::String>()));
    EXPECT_THAT(bridge.CallsOf("AdBridgeCheckRewardedVideoParentalGateAnswer"), ElementsAre("7", "<null>"));
}

// Each level lets through the messages at or below it; 0 none at all.
TEST_F(AdBridgeTest, TheLogLevelChoosesTheLinesWritten)
{
    struct Case
    {
        int32_t level;
        std::vector<LogType> written;
    };
    const Case cases[] = {{0, {}},
                          {1, {kLogTypeError}},
                          {2, {kLogTypeError, kLogTypeWarning}},
                          {3, {kLogTypeError, kLogTypeWarning, kLogTypeLog}}};
    for (const Case& c : cases)
    {
        AdBridgeLog::SetLevel(c.level);
        // Drops what was logged up to here, so the next Take holds just the three messages below.
        m_Log.Take();
        AdBridge::LogError("e");
        AdBridge::LogWarning("w");
        AdBridge::LogInfo("i");
        std::vector<LogType> written;
        for (const LogCapture::Entry& entry : m_Log.Take())
            written.push_back(entry.type);
        // Compares order as well as content. At level 2 the error and the warning are written in
        // the order they were logged, and the info line is missing.
        EXPECT_EQ(written, c.written) << "level " << c.level;
        EXPECT_EQ(AdBridgeLog::GetLevel(), c.level);
    }
}

// The native library's lines run from 10 to 50 and print at or above its
// threshold: None must silence it, not leave every line on.
TEST_F(AdBridgeTest, SettingTheLevelMovesTheNativeThresholdOntoTheNativeScale)
{
    // The four levels give 60, 50, 40 and 30, ten less for each step up. Levels outside the range
    // are held to its ends, so -4 counts as 0 and gives 60, and 9 counts as 3 and gives 30.
    for (const int32_t level : {0, 1, 2, 3})
        AdBridgeLog::SetLevel(level);
    EXPECT_THAT(bridge.CallsOf("AdBridgeSetLogLevel"), ElementsAre("60", "50", "40", "30"));
    EXPECT_EQ(AdBridgeLog::NativeThreshold(-4), 60);
    EXPECT_EQ(AdBridgeLog::NativeThreshold(9), 30);
}

TEST_F(AdBridgeTest, TheMusicQueryIsAskedEvenInsideTheEditor)
{
    // Changes one entry in a copy of the native table. The swap hands back the table that was
    // installed, which is kept so that it can be put back.
    publisher::PublisherBridgeTable table = publisher::NativePublisherBridgeTable();
    table.IsMusicPlayerPlaying = [] { return int32_t{1}; };
    const publisher::PublisherBridgeTable replaced = publisher::SwapPublisherBridgeTable(table);
    AdBridge::editorForTests = true;
    EXPECT_TRUE(Game::MusicPlaybackState::IsMusicPlaying());
    publisher::SwapPublisherBridgeTable(replaced);
    // The editor flag is still on here, so the changed answer comes from the table alone.
    EXPECT_FALSE(Game::MusicPlaybackState::IsMusicPlaying());
}
} // namespace
