#include "game/track/PieceTraits.h"
#include "game/track/TrackPiece.h"
#include "game/track/TrackPieceRunnerLink.h"
#include "tests/game/track/TrackFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using namespace Game;

class PieceTraitTest : public TrackTest
{
};

// The runner sees, under the names it asks by, exactly the traits the piece
// tables write by number on the piece's row. Every row starts drawable, so
// the two drawable traits are left out of the comparison.
TEST_F(PieceTraitTest, TheRunnerSeesTheTraitsOfThePieceRow)
{
    struct Case
    {
        const char* name;
        int32_t environment;
        int32_t id;
        std::set<int32_t> traits;
    };
    const Case cases[] = {
        {"slide with a gap", 0, 18, {kTraitSlide, kTraitJumpGap}},
        {"level run start", 0, 12, {kTraitLevelFacing}},
        {"pillars", 1, 15, {kTraitPillars}},
        {"jumped pillars on a bend", 1, 111, {kTraitJumpedPillars}},
        {"plain straight", 1, 9, {}},
        {"transition", 1, 281, {kTraitTransition}},
        {"special zone", 1, 70, {kTraitSpecialZone}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Build(c.environment);
        const brisol::Ref<TrackPiece> piece = NewPiece(c.id);
        ASSERT_FALSE(piece->Definition.IsNull());
        const RunnerTrackPiece* link = TrackPieceRunnerLink::Of(piece);
        ASSERT_NE(link, nullptr);
        for (int32_t trait = 0; trait < kTraitDrawable; ++trait)
            EXPECT_EQ(link->HasTrait(trait), c.traits.count(trait) > 0) << "trait " << trait;
        EXPECT_EQ(link->IsActionBlocking(), c.traits.count(kTraitTransition) > 0);
        EXPECT_EQ(link->IsLevelFacing(), c.traits.count(kTraitLevelFacing) > 0);
    }
}

// A piece not yet given its definition has no trait at all, not even the
// ones every row starts with.
TEST_F(PieceTraitTest, APieceWithoutADefinitionHasNoTrait)
{
    Build(1);
    const brisol::Ref<TrackPiece> piece = NewPiece(9);
    piece->Definition = nullptr;
    const RunnerTrackPiece* link = TrackPieceRunnerLink::Of(piece);
    ASSERT_NE(link, nullptr);
    for (int32_t trait = 0; trait < kTraitCount; ++trait)
        EXPECT_FALSE(link->HasTrait(trait)) << "trait " << trait;
}
} // namespace
