#include "game/gameplay/RunController.h"
#include "game/track/RunQueries.h"
#include "game/track/TrackPiece.h"
#include "tests/game/track/PieceChainFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Game::TrackPiece;

class TrackSetUpFrameTest : public PieceChainTest
{
protected:
    std::vector<int32_t> ChainIds()
    {
        std::vector<int32_t> ids;
        for (brisol::Ref<TrackPiece> piece = m_Controller->startPiece; Exists(piece); piece = piece->Next)
            ids.push_back(piece->PieceId);
        return ids;
    }
};

// The run's track starts from piece 10 at the origin, followed by the
// environment's first piece.
TEST_F(TrackSetUpFrameTest, FirstPiecesAreTheStartAndTheEnvironmentsFirst)
{
    UseEnvironment(1);
    BuildWithModels(1);
    m_Controller->PlaceFirstPieces();
    ASSERT_TRUE(Exists(m_Controller->startPiece));
    EXPECT_EQ(m_Controller->startPiece->get_transform()->get_position(), OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
    const std::vector<int32_t> ids = ChainIds();
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(ids[0], 10);
    EXPECT_EQ(ids[1], 6);

    // Placing again keeps the start piece; removing it sends it back.
    const brisol::Ref<TrackPiece> start = m_Controller->startPiece;
    m_Controller->RemoveStartPiece();
    EXPECT_TRUE(m_Controller->startPiece.IsNull());
    EXPECT_FALSE(start->get_gameObject()->get_activeSelf());
}

// A scripted start plans the track itself: no first piece is queued.
TEST_F(TrackSetUpFrameTest, AScriptedStartQueuesNoFirstPiece)
{
    UseEnvironment(1);
    BuildWithModels(1);
    m_Generator->ScriptedSource = m_World->AddComponent<Game::ScriptedTrack>();
    m_Controller->PlaceFirstPieces();
    EXPECT_EQ(ChainIds(), (std::vector<int32_t>{10}));
}
} // namespace
