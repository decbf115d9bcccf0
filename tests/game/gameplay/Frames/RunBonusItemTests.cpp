// The run-bonus items' claims against the state registry.

#include "game/data/StatTracker.h"
#include "game/gameplay/RunBonusItem.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/New.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;

class RunBonusItemTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        m_Registry = Make("State")->AddComponent<Game::StateRegistry>();
        Frame(0.02);
        ASSERT_EQ(Game::StateRegistry::Instance().Get(), m_Registry.Get());
        // The tests compare run statistics with exact counts, so these have to start from zero.
        Game::StatTracker::ResetRun();
    }

    Ref<Game::StateRegistry> m_Registry;
};

TEST_F(RunBonusItemTest, AClaimRaisesTheRunsExtraMultiplierByItsAmountTruncatedAndCountsStatistic17)
{
    struct Case
    {
        float amount;
        int32_t raise;
    };
    // Truncation goes toward zero: -1.5 lowers the multiplier by 1, where rounding down would take
    // 2. The raises add up over the loop, so the expected multiplier runs 2, 2, 1, 4.
    const Case cases[] = {{2.9f, 2}, {0.99f, 0}, {-1.5f, -1}, {3.0f, 3}};
    int32_t expected = 0;
    int32_t claims = 0;
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.amount);
        const Ref<Game::RunBonusItem> item = brisol::New<Game::RunBonusItem>();
        item->Value = each.amount;
        EXPECT_TRUE(item->Claim());
        expected += each.raise;
        ++claims;
        EXPECT_TRUE(item->Claimed);
        EXPECT_EQ(m_Registry->GetExtraMultiplier(), expected);
        // Both statistics count claims, not amounts: the 0.99 item raises the multiplier by
        // nothing and still adds one to each.
        EXPECT_EQ(Game::StatTracker::GetRunStat(17), claims);
        EXPECT_EQ(Game::StatTracker::GetRunStat(64), claims);
        EXPECT_FALSE(item->IsSpecialKind());
        // The reset clears only the item's claimed mark; the multiplier keeps what the claim
        // added.
        item->ResetClaim();
        EXPECT_FALSE(item->Claimed);
        EXPECT_EQ(m_Registry->GetExtraMultiplier(), expected) << "a reset takes nothing back";
    }
}

TEST_F(RunBonusItemTest, APlainBonusItemClaimsLikeAnyItemAndRaisesNothing)
{
    const Ref<Game::PlainBonusItem> item = brisol::New<Game::PlainBonusItem>();
    item->Value = 5.0f;
    EXPECT_TRUE(item->Claim());
    EXPECT_TRUE(item->Claimed);
    EXPECT_EQ(m_Registry->GetExtraMultiplier(), 0);
    // Statistic 17 stays at zero here while 64 goes up, so 64 counts claims of both item types and
    // 17 leaves out the plain one. The amount of 5 has no effect on the multiplier.
    EXPECT_EQ(Game::StatTracker::GetRunStat(17), 0);
    EXPECT_EQ(Game::StatTracker::GetRunStat(64), 1);
    EXPECT_EQ(item->TypeName->ToUTF8(), "PlainBonusItem");
}
} // namespace
