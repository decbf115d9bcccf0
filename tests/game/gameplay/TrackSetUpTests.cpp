/*
 * Checks three track rules as plain function calls, with no scene or fixture: the opening piece of
 * an environment, the statistics a passed piece counts, and when the power-up button is available.
 */
#include "game/gameplay/TrackSetUp.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace Game::TrackSetUp;

TEST(TrackSetUpTest, EachEnvironmentBeginsWithItsOwnPiece)
{
    EXPECT_EQ(FirstPieceForEnvironment(0), -1);
    EXPECT_EQ(FirstPieceForEnvironment(1), 6);
    EXPECT_EQ(FirstPieceForEnvironment(2), 7);
    EXPECT_EQ(FirstPieceForEnvironment(3), 8);
    EXPECT_EQ(FirstPieceForEnvironment(4), 9);
    // Numbers on either side of 1 to 4 give -1, as 0 does.
    EXPECT_EQ(FirstPieceForEnvironment(5), -1);
    EXPECT_EQ(FirstPieceForEnvironment(-1), -1);
}

TEST(TrackSetUpTest, PassedPiecesCountTheirStatistics)
{
    struct Case
    {
        PassedPiece piece;
        bool stumbling;
        std::vector<int32_t> statistics;
    };
    // Id 1 alone counts nothing in the first case, so the five statistics expected for this piece
    // come from its flags. Their order matters too, as the vectors are compared element by
    // element.
    PassedPiece traits;
    traits.definitionId = 1;
    traits.jumpGap = traits.slide = traits.pillars = traits.jumpedPillars = traits.junction = true;
    // Stumbling drops the statistic of pieces 52 and 161, but piece 249 still counts 37.
    const Case cases[] = {
        {{1}, false, {}},
        {traits, false, {32, 51, 52, 62, 34}},
        {{217}, false, {34}},
        {{52}, false, {35}},
        {{52}, true, {}},
        {{161}, false, {36}},
        {{161}, true, {}},
        {{249}, true, {37}},
        {{54}, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.piece.definitionId);
        EXPECT_EQ(PassedPieceStatistics(c.piece, c.stumbling), c.statistics);
    }
}

TEST(TrackSetUpTest, PowerUpButtonNeedsAPieceThatAllowsIt)
{
    // Each refusal below changes one argument of this accepted call.
    EXPECT_TRUE(PowerUpButtonAvailable(true, false, 71));
    EXPECT_FALSE(PowerUpButtonAvailable(true, false, 70));
    EXPECT_FALSE(PowerUpButtonAvailable(true, true, 71));
    EXPECT_FALSE(PowerUpButtonAvailable(false, false, 71));
}
} // namespace
