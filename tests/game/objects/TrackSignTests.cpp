/*
 * Checks a sign beside the track: how its board is sized and shifted to fit the label, and how it
 * is shown and hidden over time. Place does its work at once, while PlaceRoutine and PassRoutine
 * are coroutines that only move on as frames are stepped. The last test lets the two overlap.
 */
#include "game/objects/TrackSign.h"
#include "tests/game/objects/PickupFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
class TrackSignTest : public PickupFrameTest
{
protected:
    // Label and board are wired by hand, since Place reads the label's scale and writes the
    // board's.
    Ref<Game::TrackSign> NewSign()
    {
        Ref<OrvexEngine::GameObject> holder = Make("TrackSign");
        Ref<Game::TrackSign> sign = holder->AddComponent<Game::TrackSign>();
        sign->Label = Under(holder, "Text")->AddComponent<Toolkit::UIGameLabel>();
        sign->Background = Under(holder, "Board")->get_transform();
        return sign;
    }
};

TEST_F(TrackSignTest, TheBoardFollowsTheTextWidthAndShiftsLeftOfThePoint)
{
    const Ref<Game::TrackSign> sign = NewSign();
    const Vector3 point(3.0f, 0.0f, 40.0f);
    const struct
    {
        float labelScale;
        // The board is 0.1 plus 0.0007 for each unit of label scale: 1000 gives 0.8, an empty
        // label 0.1, and 4000 / 7 gives 0.5.
        float board;
    } cases[] = {{1000.0f, 0.8f}, {0.0f, 0.1f}, {4000.0f / 7.0f, 0.5f}};
    for (const auto& c : cases)
    {
        sign->Label->get_transform()->set_localScale(Vector3(c.labelScale, 1.0f, 1.0f));
        sign->Place(point, Vector3(0.0f, 0.0f, 1.0f));
        EXPECT_NEAR(sign->Background->get_localScale().x, c.board, 1e-5f) << c.labelScale;
        // Facing back along the track, the sign's right axis is -x.
        const Vector3 at = sign->get_transform()->get_position();
        // The shift is the board's width less 0.5. A board of 0.8 puts x at 3.3, one of 0.1 at
        // 2.6, and one of 0.5 leaves it at 3.
        EXPECT_NEAR(at.x, point.x + (c.board - 0.5f), 1e-4f) << c.labelScale;
        EXPECT_NEAR(at.y, 2.0f, 1e-5f) << c.labelScale;
        EXPECT_NEAR(at.z, point.z, 1e-4f) << c.labelScale;
    }
}

TEST_F(TrackSignTest, ThePlacingWaitsForTheLabelAndThePassHidesTheSign)
{
    const Ref<Game::TrackSign> sign = NewSign();
    sign->SetText(Text("Sale ahead"));
    EXPECT_TRUE(sign->StyleApplied);
    EXPECT_EQ(sign->Label->get_text()->ToUTF8(), "Sale ahead");
    m_Screens->StartCoroutine(sign->PlaceRoutine(Vector3(0.0f, 0.0f, 30.0f), Vector3(0.0f, 0.0f, 1.0f)));
    // Starting the routine must not place the sign yet; it is still at height 0 and is raised to 2
    // in a later frame.
    EXPECT_NEAR(sign->get_transform()->get_position().y, 0.0f, 1e-5f);
    for (int frame = 0; frame < 5; ++frame)
        Frame(0.05);
    EXPECT_NEAR(sign->get_transform()->get_position().y, 2.0f, 1e-5f);
    sign->StartCoroutine(sign->PassRoutine());
    // Twelve frames make 1.2 s, enough to outlast the pass.
    for (int frame = 0; frame < 12; ++frame)
        Frame(0.1);
    EXPECT_FALSE(sign->get_gameObject()->get_activeSelf());
}
// The pass used to hide the sign a second after it left view whatever came
// meanwhile: a message placed in that second was taken down at once.
TEST_F(TrackSignTest, ASignPlacedAgainDuringThePassStaysUp)
{
    const Ref<Game::TrackSign> sign = NewSign();
    sign->SetText(Text("First"));
    sign->Place(Vector3(0.0f, 0.0f, 30.0f), Vector3(0.0f, 0.0f, 1.0f));
    sign->StartCoroutine(sign->PassRoutine());
    Frame(0.5);
    sign->SetText(Text("Second"));
    m_Screens->StartCoroutine(sign->PlaceRoutine(Vector3(0.0f, 0.0f, 90.0f), Vector3(0.0f, 0.0f, 1.0f)));
    // Half a second of the pass has gone by, so these 1.2 s run well beyond its end, where a hide
    // left over from the first message would strike.
    for (int frame = 0; frame < 12; ++frame)
        Frame(0.1);
    EXPECT_TRUE(sign->get_gameObject()->get_activeSelf());
    EXPECT_NEAR(sign->get_transform()->get_position().z, 90.0f, 1e-4f);
}
} // namespace
