// A piece container going back to the track pool and out again holds only
// the model of its new piece: the model it showed before waits in the model
// pool, not under the container, which the track pool switches on again
// with everything under it.
#include "game/track/TrackPiece.h"
#include "tests/game/track/PieceChainFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Game::TrackPiece;

class PieceModelReuseTest : public PieceChainTest
{
protected:
    void SetUp() override
    {
        PieceChainTest::SetUp();
        BuildWithModels(0);
    }

    // The names of the objects right under the piece: its models.
    static std::vector<std::string> Children(const brisol::Ref<TrackPiece>& piece)
    {
        std::vector<std::string> names;
        const brisol::Ref<OrvexEngine::Transform> holder = piece->get_transform();
        for (int32_t i = 0; i < holder->get_childCount(); ++i)
            names.push_back(holder->GetChild(i)->get_name()->ToUTF8());
        return names;
    }
};

TEST_F(PieceModelReuseTest, AReusedContainerShowsOnlyItsNewPiecesModel)
{
    const int32_t turn = FindId([](const Game::PieceDefinition& d) { return d.TurnLeft && !d.Fork; });
    const int32_t straight = FindId([](const Game::PieceDefinition& d)
                                    { return !d.TurnLeft && !d.TurnRight && !d.Fork; });
    ASSERT_GE(turn, 0);
    ASSERT_GE(straight, 0);

    const brisol::Ref<TrackPiece> first = TrackPiece::Create(turn);
    ASSERT_FALSE(first.IsNull());
    const std::vector<std::string> turnModel = Children(first);
    ASSERT_EQ(turnModel.size(), 1u);
    first->ReleaseAlone();

    // The pool hands the same container out again, now for a straight.
    const brisol::Ref<TrackPiece> second = TrackPiece::Create(straight);
    ASSERT_EQ(second.Get(), first.Get());
    const std::vector<std::string> straightModel = Children(second);
    ASSERT_EQ(straightModel.size(), 1u) << "the turn's model stayed under its old container";
    EXPECT_NE(straightModel[0], turnModel[0]);

    // The turn's model, taken again by another container, is that one's only.
    const brisol::Ref<TrackPiece> third = TrackPiece::Create(turn);
    ASSERT_FALSE(third.IsNull());
    EXPECT_EQ(Children(third), turnModel);
    EXPECT_EQ(Children(second), straightModel);
}
} // namespace
