// The engine maker's network's stand-in SDK: what can be shown, answers a
// turn later for the zone of that moment, and a reset dropping answers due.

#include "platform/foundation/RunLoop.h"
#include "platform/sdk/engineads/EngineAds.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;

class HeardDelegate : public engineads::Delegate
{
public:
    void VideoCompleted(const std::string& item, bool skipped) override
    {
        heard.push_back("completed " + item + (skipped ? " skipped" : ""));
    }
    void WillShow() override { heard.push_back("willShow"); }
    void DidShow() override { heard.push_back("didShow"); }
    void WillHide() override { heard.push_back("willHide"); }
    void DidHide() override { heard.push_back("didHide"); }
    void WillLeaveApplication() override { heard.push_back("leave"); }
    void FetchCompleted() override { heard.push_back("fetched"); }
    void FetchFailed() override { heard.push_back("fetchFailed"); }
    std::vector<std::string> heard;
};

class EngineAdsTest : public ::testing::Test
{
protected:
    EngineAdsTest()
    {
        engineads::Reset();
        EXPECT_TRUE(
            engineads::LoadCatalogue(std::string(ORVEX_TEST_FIXTURES) + "/adnexa/engine-ads-catalogue.txt"));
    }
    ~EngineAdsTest() override { engineads::Reset(); }
    static void NextTurn() { foundation::RunLoop::Main().RunTurn(); }

    std::shared_ptr<HeardDelegate> delegate = std::make_shared<HeardDelegate>();
};

TEST_F(EngineAdsTest, TheVersionIsItsDigits)
{
    EXPECT_EQ(engineads::SDKVersion(), "1506");
}

TEST_F(EngineAdsTest, NothingShowsBeforeTheStartOrForAZoneWithoutAVideo)
{
    EXPECT_FALSE(engineads::CanShow());
    EXPECT_FALSE(engineads::Show(std::nullopt));
    engineads::Start("game", delegate);
    engineads::SetZone("missing");
    NextTurn();
    EXPECT_TRUE(delegate->heard.empty()) << "the fetch answers for the zone set by then";
    EXPECT_FALSE(engineads::CanShow());
    EXPECT_TRUE(engineads::CanShowAds());
    engineads::SetZone("bonus");
    EXPECT_TRUE(engineads::Show(std::nullopt));
    EXPECT_FALSE(engineads::CanShowAds()) << "one video at a time";
    NextTurn();
    engineads::Trigger(engineads::Happening::VideoCompleted);
    engineads::Trigger(engineads::Happening::Hidden);
    EXPECT_THAT(delegate->heard, ElementsAre("willShow", "didShow", "completed gems", "willHide", "didHide"));
    EXPECT_TRUE(engineads::CanShowAds());
}

TEST_F(EngineAdsTest, AFailedShowAnswersWithTheFetchFailureAndLeavesTheSDKFree)
{
    engineads::Start("game", delegate);
    NextTurn();
    engineads::FailNextShow();
    EXPECT_TRUE(engineads::Show(std::nullopt));
    NextTurn();
    EXPECT_THAT(delegate->heard, ElementsAre("fetched", "fetchFailed"));
    EXPECT_TRUE(engineads::CanShowAds());
}

TEST_F(EngineAdsTest, AResetDropsTheAnswersStillDue)
{
    engineads::Start("game", delegate);
    engineads::Reset();
    EXPECT_TRUE(
        engineads::LoadCatalogue(std::string(ORVEX_TEST_FIXTURES) + "/adnexa/engine-ads-catalogue.txt"));
    engineads::Start("game", delegate);
    NextTurn();
    EXPECT_THAT(delegate->heard, ElementsAre("fetched")) << "only the second start's";
}
} // namespace
