// Run-bonus item amounts no sane catalogue holds: not a number, infinite or
// beyond the 32-bit range the multiplier keeps.

#include "game/gameplay/RunBonusItem.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/New.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace
{
using brisol::Ref;

class RunBonusItemHostileTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        m_Registry = Make("State")->AddComponent<Game::StateRegistry>();
        Frame(0.02);
        // Claim is given no registry, so the tests rely on the shared instance being the one they
        // read. A fatal failure here keeps the test body from running.
        ASSERT_EQ(Game::StateRegistry::Instance().Get(), m_Registry.Get());
    }

    // Uses a new item for each amount, and expects the claim to succeed even when the amount is
    // unusable.
    void Claim(float amount)
    {
        const Ref<Game::RunBonusItem> item = brisol::New<Game::RunBonusItem>();
        item->Value = amount;
        EXPECT_TRUE(item->Claim());
    }

    Ref<Game::StateRegistry> m_Registry;
};

TEST_F(RunBonusItemHostileTest, AnAmountOutOfRangeRaisesTheMultiplierToItsBoundAndNeverWraps)
{
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
    struct Case
    {
        const char* name;
        int32_t start;
        float amount;
        int32_t after;
    };
    // Not a number leaves the 5 as it was. 3.0e9 does not fit 32 bits by itself, while 2.0e9 does
    // and only passes the range once added to kMost - 1, so both the conversion and the sum have
    // to be bounded.
    const Case cases[] = {
        {"not a number", 5, std::numeric_limits<float>::quiet_NaN(), 5},
        {"infinite", 5, std::numeric_limits<float>::infinity(), kMost},
        {"minus infinite", -5, -std::numeric_limits<float>::infinity(), kLeast},
        {"past the range", 0, 3.0e9f, kMost},
        {"below the range", 0, -3.0e9f, kLeast},
        {"a sum past the range", kMost - 1, 2.0e9f, kMost},
        {"a sum below the range", kLeast + 1, -2.0e9f, kLeast},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Sets the start outright, so no case builds on the multiplier left by the one before.
        m_Registry->SetExtraMultiplier(c.start);
        Claim(c.amount);
        EXPECT_EQ(m_Registry->GetExtraMultiplier(), c.after);
    }
}
} // namespace
