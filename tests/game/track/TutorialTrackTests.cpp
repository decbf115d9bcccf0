// The tutorial's track: each step lays its sequence of pieces once the
// planned pieces run out, the pieces spawned from a sequence are marked for
// the controller, and the boost step hands the runner its boost.

#include "game/track/TrackPiece.h"
#include "tests/game/track/PieceChainFixture.h"

#include <gtest/gtest.h>

namespace
{
using Game::TrackPiece;

class TutorialTrackTest : public PieceChainTest
{
protected:
    void SetUp() override
    {
        PieceChainTest::SetUp();
        BuildWithModels(1);
        m_Controller->tutorial = true;
        m_Controller->tutorialLaidStep = 0;
    }

    brisol::Ref<TrackPiece> ExtendLast(brisol::Ref<TrackPiece> last)
    {
        last->ExtendTrack(false, m_Generator->PlannedList, 0);
        return last->Next;
    }
};

TEST_F(TutorialTrackTest, EachStepLaysItsSequenceAndTheBoostStepPlacesTheBoost)
{
    brisol::Ref<TrackPiece> start = TrackPiece::Create(43);
    ASSERT_TRUE(Exists(start));
    brisol::Ref<TrackPiece> first = start->SpawnNext(43, false);
    ASSERT_TRUE(Exists(first));
    // Nothing was planned: step 0 lays its sequence and the tutorial moves on.
    EXPECT_EQ(m_Controller->tutorialLaidStep, 1);
    EXPECT_EQ(m_Controller->tutorialPieceCount, 0);
    EXPECT_EQ(m_Generator->PlannedList->get_Count(), 19);
    EXPECT_EQ(m_Generator->PlannedList->get_Item(0), 43);
    EXPECT_FALSE(first->TutorialMarked);

    // The sequence's pieces come marked, counted, and after 81, 85 comes the
    // boost piece 86 (the follow-ups of some come between): the piece before it carries a live boost in the middle
    // of the path of the piece before that.
    brisol::Ref<TrackPiece> last = first;
    brisol::Ref<TrackPiece> holder;
    for (int spawned = 1; spawned <= 20 && holder.IsNull(); ++spawned)
    {
        brisol::Ref<TrackPiece> before = last;
        last = ExtendLast(last);
        ASSERT_TRUE(Exists(last)) << spawned;
        EXPECT_TRUE(last->TutorialMarked) << spawned;
        EXPECT_EQ(m_Controller->tutorialPieceCount, spawned);
        if (last->PieceId == 86)
            holder = before;
    }
    ASSERT_FALSE(holder.IsNull());
    brisol::Ref<Game::PooledPickup> boost;
    for (int32_t i = 0; i < holder->Pickups->get_Count(); ++i)
        if (holder->Pickups->get_Item(i)->Kind == 4)
            boost = holder->Pickups->get_Item(i);
    ASSERT_FALSE(boost.IsNull());
    EXPECT_TRUE(boost->get_gameObject()->get_activeSelf());
    const auto& path = holder->Previous->PathPoints;
    ASSERT_FALSE(path.empty());
    const OrvexEngine::Vector3 at = boost->get_transform()->get_position();
    EXPECT_NEAR(at.z, path[path.size() / 2].z, 1e-3f);
    EXPECT_NEAR(at.y, path[path.size() / 2].y + 2.75f, 1e-3f);
    // No coin lines in the tutorial's own placement.
    for (brisol::Ref<TrackPiece> piece = start; Exists(piece); piece = piece->Next)
        for (int32_t i = 0; !piece->Pickups.IsNull() && i < piece->Pickups->get_Count(); ++i)
            EXPECT_GT(piece->Pickups->get_Item(i)->Kind, 2) << "piece " << piece->PieceId;
}
} // namespace
