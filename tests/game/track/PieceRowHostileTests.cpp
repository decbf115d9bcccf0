// Table rows with the typing faults a hand-kept table collects: each raises
// at build time instead of turning into a silent 0, a NaN weight or variant
// names past the alphabet.
#include "game/track/PieceRowParser.h"
#include "tests/game/track/TrackFixture.h"

#include <gtest/gtest.h>

namespace
{
using Game::PieceRow;

class PieceRowHostileTest : public TrackTest
{
};

PieceRow Row(const char* links, const char* leadIns, const char* variants)
{
    return PieceRow{7, 0, 0, "", links, 0, 1.0f, leadIns, "", variants};
}

TEST_F(PieceRowHostileTest, MalformedNumbersCountsAndWeightsRaise)
{
    struct Case
    {
        const char* links;
        const char* leadIns;
        const char* variants;
    };
    const Case faults[] = {
        {"branch x", "", "1"},           {"min 2x", "", "1"},          {"max 99999999999", "", "1"},
        {"", "12 abc", "1"},             {"", "", "27"},               {"", "", "3x"},
        {"", "", "1000000000"},          {"", "", "0.5 nan"},          {"", "", "0.5 -1.0"},
        {"", "", "inf 0.5"},             {"", "", "0.5 1.5y"},         {"", "", "0"},
    };
    for (const Case& c : faults)
        EXPECT_THROW(Game::DefinitionFromRow(Row(c.links, c.leadIns, c.variants), 0), brisol::ScriptException)
            << "links \"" << c.links << "\", lead-ins \"" << c.leadIns << "\", variants \"" << c.variants << "\"";

    const brisol::Ref<Game::PieceDefinition> d = Game::DefinitionFromRow(Row("branch -3 min 2", "4 5", "26"), 0);
    EXPECT_EQ(d->BranchPieceId, -3);
    EXPECT_EQ(d->RunMinCount, 2);
    EXPECT_EQ(d->LeadInIds->get_Count(), 2);
    EXPECT_EQ(d->Variants->get_Count(), 26);
    EXPECT_EQ(Game::DefinitionFromRow(Row("", "", "0.25 1 0"), 0)->Variants->get_Count(), 3);
}
} // namespace
