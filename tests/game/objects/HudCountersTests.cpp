/*
 * Checks the HUD's score, coin and gem counters on stepped frames. A stored score reaches its
 * label only on frames whose count divides by 4, so the tests either step to such a frame or call
 * the refresh method directly. Markers are placed by the number of digits, 30 units for each
 * further one. The gem count differs: setting it writes the label at once and starts a panel that
 * slides in, waits and slides out over the following frames.
 */
#include "scriptapi/Time.h"
#include "tests/game/objects/PickupFrameFixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
class HudCountersTest : public PickupFrameTest
{
protected:
    void SetUp() override
    {
        PickupFrameTest::SetUp();
        counters = m_Hud->counters;
        // Uses up a first frame, in which new counters lay their labels out aside; the other tests
        // start after that.
        Frame(0.02);
    }

    // Frames until the frame count is that remainder modulo 4.
    void FrameUntilPhase(int32_t phase)
    {
        // Steps before it tests, so at least one frame passes: called when the count already has
        // that remainder, it runs four.
        do
            Frame(1.0 / 60.0);
        while (OrvexEngine::Time::get_frameCount() % 4 != phase);
    }

    static std::string TextOf(const Ref<Toolkit::UITextLabel>& label)
    {
        // A label without text reads as an empty string, so a comparison fails plainly instead of
        // raising on a null string.
        return label->get_text().IsNull() ? "" : label->get_text()->ToUTF8();
    }

    Ref<Game::HudCounters> counters;
};

TEST_F(HudCountersTest, AScoreStoredAfterARefreshFrameShowsOnTheNextOneWithItsMarkerPlaced)
{
    // From remainder 1, the two frames of the loop have remainders 2 and 3 and still show the old
    // 0; the third divides by 4 and writes 1234. With four digits the marker stands at -650 + 3 *
    // 30 = -560.
    FrameUntilPhase(1);
    counters->set_Score(1234);
    for (int32_t frame = 0; frame < 2; ++frame)
    {
        Frame(1.0 / 60.0);
        EXPECT_EQ(TextOf(counters->ScoreLabel), "0") << OrvexEngine::Time::get_frameCount();
    }
    Frame(1.0 / 60.0);
    ASSERT_EQ(OrvexEngine::Time::get_frameCount() % 4, 0);
    EXPECT_EQ(TextOf(counters->ScoreLabel), "1234");
    EXPECT_FLOAT_EQ(counters->ScoreMarker->get_localPosition().x, -560.0f);
}

TEST_F(HudCountersTest, MarkersMoveOnlyWhenTheDigitCountChanges)
{
    // One digit puts the marker at -650, and each further one adds 30: 99 gives -620, 100 and 999
    // both give -590. Zero counts as one digit.
    const struct
    {
        int32_t score;
        float marker;
    } scores[] = {{99, -620.0f}, {100, -590.0f}, {999, -590.0f}, {0, -650.0f}, {7, -650.0f}};
    for (const auto& s : scores)
    {
        counters->set_Score(s.score);
        counters->RefreshScore();
        EXPECT_FLOAT_EQ(counters->ScoreMarker->get_localPosition().x, s.marker) << s.score;
    }
    // Only a change of digit count moves the marker: one moved by hand stays.
    counters->ScoreMarker->set_localPosition(Vector3(1.0f, 0.0f, 0.0f));
    // 8 follows 7, both of one digit, so the refresh must leave the marker at the 1.0 set by hand.
    counters->set_Score(8);
    counters->RefreshScore();
    EXPECT_FLOAT_EQ(counters->ScoreMarker->get_localPosition().x, 1.0f);
    // The coin marker starts at -610 and also moves 30 a digit, while the tail stands at 30 times
    // the digits: 12345 gives -490 and 150.
    const struct
    {
        int32_t coins;
        float marker;
        float tail;
    } coins[] = {{5, -610.0f, 30.0f}, {12345, -490.0f, 150.0f}, {0, -610.0f, 30.0f}};
    for (const auto& c : coins)
    {
        counters->set_Coins(c.coins);
        counters->RefreshCoins();
        EXPECT_FLOAT_EQ(counters->CoinMarker->get_localPosition().x, c.marker) << c.coins;
        EXPECT_FLOAT_EQ(counters->CoinTail->get_localPosition().x, c.tail) << c.coins;
    }
}

TEST_F(HudCountersTest, AResetWritesZeroOnTheNextRefreshFrame)
{
    counters->set_Score(500);
    counters->RefreshScore();
    counters->ResetCounters();
    // The reset alone is not read here; the label and marker are due on the refresh frame this
    // runs to.
    FrameUntilPhase(0);
    EXPECT_EQ(TextOf(counters->ScoreLabel), "0");
    EXPECT_FLOAT_EQ(counters->ScoreMarker->get_localPosition().x, -650.0f);
}

TEST_F(HudCountersTest, AGemCountSlidesThePanelInHoldsItAndSlidesItOut)
{
    // The panel stops at -90 plus 30 a digit: -60 for 0, -30 for 12 and 0 for 150, so longer
    // numbers bring more of it into view.
    for (const auto& [gems, shownX] : {std::pair{0, -60.0f}, {12, -30.0f}, {150, 0.0f}})
    {
        counters->SetGems(gems);
        EXPECT_EQ(TextOf(counters->GemLabel), std::to_string(gems));
        // The checks fall at 32, 132 and 192 frames of 1/60 s, about 0.53, 2.2 and 3.2 s after the
        // count was set: slid in, still held, and back out at -164. Each pass thus begins with the
        // panel out.
        for (int frame = 0; frame < 32; ++frame)
            Frame(1.0 / 60.0);
        EXPECT_NEAR(counters->GemPanel->get_localPosition().x, shownX, 0.02f) << gems;
        for (int frame = 0; frame < 100; ++frame)
            Frame(1.0 / 60.0);
        EXPECT_NEAR(counters->GemPanel->get_localPosition().x, shownX, 0.02f) << gems << " holds";
        for (int frame = 0; frame < 60; ++frame)
            Frame(1.0 / 60.0);
        EXPECT_FLOAT_EQ(counters->GemPanel->get_localPosition().x, -164.0f) << gems;
        EXPECT_FLOAT_EQ(counters->GemPanel->get_localPosition().z, -1.0f) << gems;
    }
}

TEST_F(HudCountersTest, TheFirstFrameLaysTheLabelsOutAsideAndTheSecondShowsZero)
{
    const Ref<Game::HudCounters> fresh = MakeCounters();
    // A position other than zero shows that the layout frame shifts the counters by 500, from 10
    // to 510, and that the next frame restores the stored place and not the origin.
    fresh->get_transform()->set_localPosition(Vector3(10.0f, 20.0f, 0.0f));
    Frame(1.0 / 60.0);
    EXPECT_EQ(TextOf(fresh->CoinLabel), "101010101");
    EXPECT_FLOAT_EQ(fresh->get_transform()->get_localPosition().x, 510.0f);
    Frame(1.0 / 60.0);
    EXPECT_EQ(TextOf(fresh->GemLabel), "0");
    EXPECT_FLOAT_EQ(fresh->get_transform()->get_localPosition().x, 10.0f);
}

TEST_F(HudCountersTest, ABurstPlaysOnlyTheEffectsPresent)
{
    // Only this one effect is assigned by the test, and it must be playing straight after the
    // call, with no frame run.
    counters->BurstEffectB = Make("Burst")->AddComponent<OrvexEngine::ParticleSystem>();
    counters->PlayBurst();
    EXPECT_TRUE(counters->BurstEffectB->get_isPlaying());
}
} // namespace

namespace
{
TEST_F(HudCountersTest, ExtremeCountsPlaceTheMarkersByTheirDigits)
{
    // INT32_MAX has ten digits, so -650 + 9 * 30 = -380. Negative values take the one-digit place
    // however long their text is: INT32_MIN stays at -650 while its label shows all of the number.
    const struct
    {
        int32_t value;
        float marker;
    } cases[] = {{INT32_MAX, -380.0f}, {-5, -650.0f}, {INT32_MIN, -650.0f}, {1, -650.0f}};
    for (const auto& c : cases)
    {
        counters->set_Score(c.value);
        counters->RefreshScore();
        EXPECT_FLOAT_EQ(counters->ScoreMarker->get_localPosition().x, c.marker) << c.value;
        EXPECT_EQ(TextOf(counters->ScoreLabel), std::to_string(c.value));
    }
}
} // namespace
