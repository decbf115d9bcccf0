// Near the next turn a sideways swipe steps without its follow-up: the
// piece asks the run controller's warning distance, and the controller
// answers the control schemes from the runner's piece and position.

#include "game/gameplay/SteeringTarget.h"
#include "game/track/TrackPiece.h"
#include "scriptapi/Transform.h"
#include "tests/game/track/TrackFixture.h"

#include <gtest/gtest.h>

namespace
{
using OrvexEngine::Vector3;

class TurnWarningTest : public TrackTest
{
};

TEST_F(TurnWarningTest, WithinTheControllersDistanceOfTheNextTurnsMiddle)
{
    Game::TrackGenerator& generator = Build(0);
    int32_t turn = -1;
    generator.Definitions->ForEach([&](int32_t id, const brisol::Ref<Game::PieceDefinition>& d)
                                   { if (turn < 0 && d->TurnLeft && !d->Fork) turn = id; });
    ASSERT_GE(turn, 0);
    brisol::Ref<Game::TrackPiece> straight = NewPiece(9);
    brisol::Ref<Game::TrackPiece> turning = NewPiece(turn);
    straight->Next = turning;
    turning->PathPoints = {{0, 0, 10}, {0, 0, 20}, {0, 0, 30}};

    EXPECT_EQ(m_Controller->get_TurnWarningDistance(), Game::GameController::kDefaultTurnWarningDistance);
    m_Controller->turnWarningDistance = 15.0f;
    EXPECT_TRUE(straight->IsNearNextTurn(Vector3(0, 0, 5.1f)));
    EXPECT_FALSE(straight->IsNearNextTurn(Vector3(0, 0, 4.9f)));
    EXPECT_TRUE(turning->IsNearNextTurn(Vector3(0, 0, 20)));

    // The schemes ask the controller, which asks the runner's piece.
    m_Controller->ConnectRunParts();
    Game::SteeringTarget& target = *m_Controller;
    EXPECT_FALSE(target.IsNearNextTurn()) << "no piece yet";
    m_Runner->CurrentPiece = &straight->RunnerLink;
    m_Runner->get_transform()->set_position(Vector3(0, 0, 6));
    EXPECT_TRUE(target.IsNearNextTurn());
    m_Runner->get_transform()->set_position(Vector3(0, 0, 0));
    EXPECT_FALSE(target.IsNearNextTurn());

    // No turn ahead, or no warning distance: never near.
    m_Controller->turnWarningDistance = 0.0f;
    EXPECT_FALSE(straight->IsNearNextTurn(Vector3(0, 0, 20)));
    m_Controller->turnWarningDistance = 15.0f;
    straight->Next = nullptr;
    EXPECT_FALSE(straight->IsNearNextTurn(Vector3(0, 0, 5.1f)));
    m_Runner->CurrentPiece = nullptr;
}
} // namespace
