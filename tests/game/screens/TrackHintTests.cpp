#include "game/gameplay/RunnerState.h"
#include "game/objects/TrackSign.h"
#include "game/track/TrackPiece.h"
#include "tests/game/screens/ScreensFrameFixture.h"
#include "toolkit/UITextLabel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using Game::TrackPiece;
using OrvexEngine::Vector3;
using testing::HasSubstr;

// The manager's track sign (hidden) and a runner on a chain of pieces.
class TrackHintTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        ScreensFrameTest::SetUp();
        Wake(false);
        const Ref<OrvexEngine::GameObject> signObject = Make("TrackSign");
        m_Sign = signObject->AddComponent<Game::TrackSign>();
        const Ref<OrvexEngine::GameObject> label = Make("Label");
        label->get_transform()->set_parent(signObject->get_transform());
        m_Sign->Label = label->AddComponent<Toolkit::UIGameLabel>();
        const Ref<OrvexEngine::GameObject> board = Make("Background");
        board->get_transform()->set_parent(signObject->get_transform());
        m_Sign->Background = board->get_transform();
        signObject->SetActive(false);
        m_Manager->trackHint = m_Sign;
        m_Runner = Make("Runner")->AddComponent<Game::PlayerCharacter>();
        m_Log.Take();
    }

    // A piece of that length whose path runs through the points.
    Ref<TrackPiece> Piece(float length, std::initializer_list<Vector3> points)
    {
        const Ref<TrackPiece> piece = Make("Piece")->AddComponent<TrackPiece>();
        piece->Length = length;
        piece->Waypoints = brisol::New<Game::PieceLayout::TransformList>();
        for (const Vector3& point : points)
        {
            const Ref<OrvexEngine::GameObject> marker = Make("Point");
            marker->get_transform()->set_position(point);
            piece->Waypoints->Add(marker->get_transform());
        }
        return piece;
    }

    void StandOn(const Ref<TrackPiece>& piece) { m_Runner->CurrentPiece = piece ? &piece->RunnerLink : nullptr; }

    bool SignShown() { return m_Sign->get_gameObject()->get_activeSelf(); }

    Ref<Game::TrackSign> m_Sign;
    Ref<Game::PlayerCharacter> m_Runner;
};

// The sign goes to the first piece past 30 units ahead, two units above its
// last path point, facing along the path's end, with the text.
TEST_F(TrackHintTest, TheSignFliesToTheEndOfThePieceThirtyUnitsAhead)
{
    const Ref<TrackPiece> first = Piece(20.0f, {{0, 0, 0}, {0, 0, 20}});
    const Ref<TrackPiece> second = Piece(20.0f, {{0, 0, 20}, {0, 0, 40}});
    const Ref<TrackPiece> third = Piece(20.0f, {{0, 0, 40}, {10, 0, 50}, {20, 0, 50}});
    const Ref<TrackPiece> fourth = Piece(20.0f, {{20, 0, 50}, {40, 0, 50}});
    first->Next = second;
    second->Next = third;
    third->Next = fourth;
    StandOn(first);

    m_Manager->ShowTrackHint(Text("Boost ahead"));
    for (int frame = 0; frame < 4; ++frame)
        Frame(0.05);

    ASSERT_TRUE(SignShown());
    EXPECT_EQ(m_Sign->Label->get_text()->ToUTF8(), "Boost ahead");
    const Ref<OrvexEngine::Transform> sign = m_Sign->get_transform();
    EXPECT_NEAR(sign->get_forward().x, 1.0f, 1e-4f);
    EXPECT_NEAR(sign->get_position().x, 20.0f, 1e-3f);
    EXPECT_NEAR(sign->get_position().y, 2.0f, 1e-3f);
    StandOn(nullptr);
}

// Without a piece under the runner, with a target of under two path points
// (or a destroyed one) the sign stays hidden and one warning says why; a
// ring of pieces without length ends the walk.
TEST_F(TrackHintTest, AMissingPieceOrPathLeavesTheSignHiddenWithAWarning)
{
    m_Manager->ShowTrackHint(Text("none"));
    EXPECT_FALSE(SignShown());
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), testing::ElementsAre(HasSubstr("no current piece")));

    const Ref<TrackPiece> lone = Piece(50.0f, {{0, 0, 0}});
    StandOn(lone);
    m_Manager->ShowTrackHint(Text("one point"));
    EXPECT_FALSE(SignShown());
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), testing::ElementsAre(HasSubstr("under two path points")));

    const Ref<TrackPiece> broken = Piece(50.0f, {{0, 0, 0}, {0, 0, 10}});
    OrvexEngine::Object::DestroyImmediate(
        Ref<OrvexEngine::Object>(broken->Waypoints->get_Item(1)->get_gameObject().Get()));
    StandOn(broken);
    m_Manager->ShowTrackHint(Text("destroyed point"));
    EXPECT_FALSE(SignShown());
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), testing::ElementsAre(HasSubstr("under two path points")));

    const Ref<TrackPiece> ringA = Piece(0.0f, {{0, 0, 0}, {0, 0, 5}});
    const Ref<TrackPiece> ringB = Piece(0.0f, {{0, 0, 5}, {0, 0, 10}});
    ringA->Next = ringB;
    ringB->Next = ringA;
    StandOn(ringA);
    m_Manager->ShowTrackHint(Text("ring"));
    EXPECT_TRUE(SignShown());
    ringB->Next = nullptr;
    StandOn(nullptr);
}
} // namespace
