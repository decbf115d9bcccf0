/*
 * Builds the piece tables through the shared fixture and checks their contents: totals per
 * environment, the effect of device tier and config switches, links between rows, and the rules
 * for adding, registering and removing pieces. Config text and the controller's tier are set
 * before Build, because the table takes its rows from them while it is built. Count walks a
 * finished table once and sums it into a TableCounts, which is compared field by field with
 * hand-written numbers. The last test leaves the generator aside and covers the predefined piece
 * sequences.
 */
#include "game/track/PieceSequences.h"
#include "tests/game/track/TrackFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{
using Game::PieceDefinition;
using Game::TrackGenerator;

// Totals for one table, used both for the measured values and for the expected ones. The expected
// rows are filled by position, so adding or moving a field here shifts the meaning of the numbers
// in the cases below.
struct TableCounts
{
    // Here zone9 takes each row whose zone is not 0, 1 or 2, so the four zone counts add up to
    // rows: for environment 0, 25 + 9 + 14 + 0 = 48.
    int rows = 0, variants = 0, zone0 = 0, zone1 = 0, zone2 = 0, zone9 = 0;
    int hazards = 0, bends = 0, turns = 0, forks = 0, topDifficulty = 0;
    int followUps = 0, leadIns = 0, runStarts = 0;
    // The range starts inverted so that the first weight counted replaces both ends; a table with
    // no counted row would keep 1e9 and 0.
    float lightest = 1e9f, heaviest = 0.0f;
};

// Fills the totals in a single pass over the definitions. Conditions are added as 0 or 1, so those
// fields count rows, while variants adds up list lengths and topDifficulty keeps a maximum.
TableCounts Count(TrackGenerator& generator)
{
    TableCounts c;
    generator.Definitions->ForEach(
        [&](int32_t, const brisol::Ref<PieceDefinition>& d)
        {
            ++c.rows;
            c.variants += d->Variants->get_Count();
            (d->Zone == 0 ? c.zone0 : d->Zone == 1 ? c.zone1 : d->Zone == 2 ? c.zone2 : c.zone9) += 1;
            c.hazards += TrackGenerator::IsHazard(d.Get());
            c.bends += TrackGenerator::IsBend(d.Get());
            c.forks += d->Fork;
            // A fork that also turns is counted under forks alone, and a row turning both ways
            // still adds one.
            c.turns += (d->TurnLeft || d->TurnRight) && !d->Fork;
            c.topDifficulty = std::max(c.topDifficulty, d->Difficulty);
            // A row counts once however many ids its list holds.
            c.followUps += d->FollowUpIds->get_Count() > 0;
            c.leadIns += d->LeadInIds->get_Count() > 0;
            c.runStarts += d->Role == 1;
            if (d->Id != 68)
            {
                c.lightest = std::min(c.lightest, d->Weight);
                c.heaviest = std::max(c.heaviest, d->Weight);
            }
        });
    return c;
}

class PieceTableTest : public TrackTest
{
protected:
    // Turns off the transition and special zone tables, leaving the environment's own rows. It has
    // to run before Build; with the switches on, environment 2 holds 77 rows instead of 69.
    void EnvironmentRowsOnly()
    {
        LoadBaseConfig("track.transition_table = false\ntrack.special_zone = false\n");
    }
};

// Every environment's table against its count table: rows, variants, rows
// per zone, and the trait counts; the special fork's configured weight is
// left out of the weight range.
TEST_F(PieceTableTest, EachEnvironmentMatchesItsCounts)
{
    struct Case
    {
        int environment;
        TableCounts expected;
    };
    // Read in field order, environment 0 has 48 rows with 72 variants, zones 25, 9, 14 and 0, 22
    // hazards, no bends, 4 turns, 4 forks, top difficulty 3, 6 rows with follow-ups, 9 with
    // lead-ins, 5 run starts, and weights from 0.1 to 1.0.
    const Case cases[] = {
        {0, {48, 72, 25, 9, 14, 0, 22, 0, 4, 4, 3, 6, 9, 5, 0.1f, 1.0f}},
        {1, {86, 94, 44, 30, 11, 1, 41, 12, 14, 5, 6, 23, 8, 4, 0.0f, 2.0f}},
        {2, {69, 72, 10, 35, 23, 1, 37, 3, 10, 5, 6, 24, 1, 0, 0.0f, 1.5f}},
        {3, {107, 111, 45, 24, 37, 1, 56, 39, 18, 5, 6, 33, 13, 4, 0.0f, 1.5f}},
        {4, {86, 101, 34, 29, 22, 1, 43, 4, 12, 5, 6, 37, 15, 2, 0.0f, 3.0f}},
    };
    EnvironmentRowsOnly();
    // On tier 1 no heavy rows are dropped, so environment 3 shows its full 107.
    m_Controller->tierCache = 1;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.environment);
        const TableCounts c = Count(Build(test.environment));
        const TableCounts& e = test.expected;
        EXPECT_EQ(c.rows, e.rows);
        EXPECT_EQ(c.variants, e.variants);
        EXPECT_EQ(c.zone0, e.zone0);
        EXPECT_EQ(c.zone1, e.zone1);
        EXPECT_EQ(c.zone2, e.zone2);
        EXPECT_EQ(c.zone9, e.zone9);
        EXPECT_EQ(c.hazards, e.hazards);
        EXPECT_EQ(c.bends, e.bends);
        EXPECT_EQ(c.turns, e.turns);
        EXPECT_EQ(c.forks, e.forks);
        EXPECT_EQ(c.topDifficulty, e.topDifficulty);
        EXPECT_EQ(c.followUps, e.followUps);
        EXPECT_EQ(c.leadIns, e.leadIns);
        EXPECT_EQ(c.runStarts, e.runStarts);
        EXPECT_FLOAT_EQ(c.lightest, e.lightest);
        EXPECT_FLOAT_EQ(c.heaviest, e.heaviest);
        // The candidate buffer has one slot per registered row, so its length must move with the
        // table.
        EXPECT_EQ(m_Generator->CandidateBuffer->GetLength(), static_cast<size_t>(c.rows));
        // This holds because the special tables are off: their rows 282 and 283 carry environments
        // -1 and 10.
        m_Generator->Definitions->ForEach([&](int32_t, const brisol::Ref<PieceDefinition>& d)
                                          { EXPECT_EQ(d->Environment, test.environment) << d->Id; });
    }
}

// Environment 3 has 107 rows in full and 101 once the six listed ids are dropped. Each id is
// checked as well, since the count alone would also pass if six other rows were missing.
TEST_F(PieceTableTest, LowTierDevicesLoseTheSixHeavyRowsOfEnvironmentThree)
{
    EnvironmentRowsOnly();
    for (const int tier : {0, 1, 2, 3, 4})
    {
        m_Controller->tierCache = m_Controller->tier = tier;
        // The tier numbers are not in order of strength: 0, 2 and 3 lose the rows, while 1 and 4
        // keep them.
        const bool low = tier == 0 || tier == 2 || tier == 3;
        TrackGenerator& generator = Build(3);
        EXPECT_EQ(generator.Definitions->get_Count(), low ? 101 : 107) << "tier " << tier;
        for (const int id : {202, 51, 217, 204, 205, 236})
            EXPECT_EQ(generator.Definitions->ContainsKey(id), !low) << id << " on tier " << tier;
    }
}

// Starts from the fixture's own config, where both special tables and the special fork are on,
// then reloads the config to show what each fork key does.
TEST_F(PieceTableTest, SwitchesAddTheSpecialTablesAndTheSpecialFork)
{
    m_Controller->tierCache = 1;
    TrackGenerator& generator = Build(2);
    EXPECT_EQ(generator.Definitions->get_Count(), 69 + 8);
    for (const int id : {281, 282, 283, 284, 69, 70, 72, 73})
        EXPECT_TRUE(generator.Definitions->ContainsKey(id)) << id;
    EXPECT_EQ(generator.GetPieceDefinition(281)->Environment, 2);
    EXPECT_EQ(generator.GetPieceDefinition(282)->Environment, -1);
    EXPECT_EQ(generator.GetPieceDefinition(283)->Environment, 10);
    EXPECT_FLOAT_EQ(generator.GetPieceDefinition(68)->Weight, 16.0f);

    // Switching the fork off wins over a configured weight: row 68 is missing although a weight is
    // given.
    LoadBaseConfig("track.special_fork = false\ntrack.special_fork_weight = 2.5\n");
    for (const int environment : {1, 2, 3, 4})
        EXPECT_FALSE(Build(environment).Definitions->ContainsKey(68)) << environment;
    // A load replaces the earlier text instead of adding to it, so the fork is back without being
    // switched on again. The weight key reaches environment 4, while environment 3 keeps its 8.
    LoadBaseConfig("track.special_fork_weight = 2.5\n");
    EXPECT_FLOAT_EQ(Build(4).GetPieceDefinition(68)->Weight, 2.5f) << "environments 1 and 4 share the key";
    EXPECT_FLOAT_EQ(Build(3).GetPieceDefinition(68)->Weight, 8.0f);
}

// Ids named by the environment rows' lists resolve in the same table, apart
// from the special tables' ids and environment 0's fork lead-in, which names
// environment 3.
TEST_F(PieceTableTest, ListedIdsNameRowsOfTheirTable)
{
    m_Controller->tierCache = 1;
    // These ids may be absent from a table that names them, except in environment 3, where they
    // must resolve too.
    const std::set<int> elsewhere = {69, 73, 201, 203};
    for (int environment = 0; environment < 5; ++environment)
    {
        TrackGenerator& generator = Build(environment);
        generator.Definitions->ForEach(
            [&](int32_t id, const brisol::Ref<PieceDefinition>& d)
            {
                // Rows of the special tables are not checked themselves. The return ends the work
                // for this row; the walk goes on with the next.
                if (id >= 281 || (id >= 69 && id <= 73))
                    return;
                for (auto* list : {d->LeadInIds.Get(), d->FollowUpIds.Get()})
                {
                    for (int32_t i = 0; i < list->get_Count(); ++i)
                    {
                        const int32_t named = list->get_Item(i);
                        if (!elsewhere.count(named) || environment == 3)
                        {
                            EXPECT_TRUE(generator.Definitions->ContainsKey(named))
                                << "environment " << environment << " row " << id << " names " << named;
                        }
                    }
                }
                // A run start must lead to a middle row of role 2 and an end row of role 3, and
                // its length range must not be inverted.
                if (d->Role == 1)
                {
                    EXPECT_EQ(generator.GetPieceDefinition(d->RunMiddleId)->Role, 2) << id;
                    EXPECT_EQ(generator.GetPieceDefinition(d->RunEndId)->Role, 3) << id;
                    EXPECT_LE(d->RunMinCount, d->RunMaxCount) << id;
                }
            });
    }
}

// Adding a new name with weight 0 resets every variant to an equal share, so 0.65 followed by 0
// gives 0.5 and 0.5. Giving a known name the weight 0 changes that entry alone.
TEST_F(PieceTableTest, VariantWeightsEvenOutOnAZeroWeight)
{
    brisol::Ref<PieceDefinition> d = brisol::New<PieceDefinition>();
    d->AddVariant("a", 0.0f);
    d->AddVariant("b", 0.0f);
    d->AddVariant("c", 0.0f);
    for (const char* name : {"a", "b", "c"})
        EXPECT_FLOAT_EQ(d->Variants->get_Item(Text(name)), 1.0f / 3.0f);

    brisol::Ref<PieceDefinition> e = brisol::New<PieceDefinition>();
    e->AddVariant("a", 0.65f);
    e->AddVariant("b", 0.0f);
    EXPECT_FLOAT_EQ(e->Variants->get_Item(Text("a")), 0.5f);
    EXPECT_FLOAT_EQ(e->Variants->get_Item(Text("b")), 0.5f);
    e->AddVariant("a", 0.0f);
    EXPECT_FLOAT_EQ(e->Variants->get_Item(Text("a")), 0.0f) << "a known name only takes the weight";
    EXPECT_FLOAT_EQ(e->Variants->get_Item(Text("b")), 0.5f);

    // Nonzero weights are kept as written and not scaled to a sum of 1: these two add up to 1.1.
    const brisol::Ref<PieceDefinition> row38 = Build(0).GetPieceDefinition(38);
    EXPECT_FLOAT_EQ(row38->Variants->get_Item(Text("t0_38a")), 0.65f);
    EXPECT_FLOAT_EQ(row38->Variants->get_Item(Text("t0_38b")), 0.45f);
}

TEST_F(PieceTableTest, ANewDefinitionHasTheDefaults)
{
    const brisol::Ref<PieceDefinition> d = brisol::New<PieceDefinition>();
    EXPECT_EQ(d->Id, 289);
    EXPECT_EQ(d->Role, 8);
    EXPECT_EQ(d->BranchPieceId, 9);
    EXPECT_EQ(d->SpecialBranchPieceId, 69);
    EXPECT_EQ(d->RunMiddleId, 289);
    EXPECT_EQ(d->RunEndId, 289);
    EXPECT_FLOAT_EQ(d->Weight, 1.0f);
    // Traits 19 and 20 are set on a new definition and the others are clear.
    for (int trait = 0; trait < Game::kTraitCount; ++trait)
        EXPECT_EQ(d->Trait(trait), trait == 19 || trait == 20) << trait;
    // A null definition is accepted and counts as no hazard.
    EXPECT_FALSE(TrackGenerator::IsHazard(nullptr));
    EXPECT_EQ(TrackGenerator::ChooseModelName(d), nullptr) << "no variants, no name";
    EXPECT_EQ(d->LastVariantIndex, 0);
}

TEST_F(PieceTableTest, ASecondRowOfAnIdIsLoggedAndLeftOut)
{
    TrackGenerator& generator = Build(0);
    const int32_t before = generator.Definitions->get_Count();
    brisol::Ref<PieceDefinition> twin = brisol::New<PieceDefinition>();
    // Id 9 is already in environment 0's table with zone 0, so the twin's zone 2 shows which of
    // the two rows was kept.
    twin->Id = 9;
    twin->Zone = 2;
    // Empties the log first, so the single warning expected below comes from Register.
    m_Log.Take();
    generator.Register(twin);
    EXPECT_EQ(generator.Definitions->get_Count(), before);
    EXPECT_EQ(generator.GetPieceDefinition(9)->Zone, 0);
    ASSERT_EQ(Warnings().size(), 1u);
}

TEST_F(PieceTableTest, RemovedPiecesShrinkTheCandidateBuffer)
{
    TrackGenerator& generator = Build(0);
    const int32_t before = generator.Definitions->get_Count();
    brisol::Ref<TrackGenerator::IdList> ids = brisol::New<TrackGenerator::IdList>();
    ids->Add(9);
    // Id 250 is not in this table and is skipped, which is why two ids lower the count by one.
    ids->Add(250);
    generator.RemovePieces(ids);
    EXPECT_EQ(generator.Definitions->get_Count(), before - 1);
    EXPECT_EQ(generator.CandidateBuffer->GetLength(), static_cast<size_t>(before - 1));
    EXPECT_EQ(generator.GetAllPieceIds()->get_Count(), before - 1);
    // There is no environment 7; asking for it must leave the buffer at the reduced length.
    generator.BuildPieceTable(7);
    EXPECT_EQ(generator.CandidateBuffer->GetLength(), static_cast<size_t>(before - 1));
}

// Sequence 2 does not exist and adds nothing, while sequence 1 appends three ids behind the 7
// already in the list, giving four. PickRandom fills the list for environment 2, zone 0, and
// leaves it empty for the other pairs tried.
TEST_F(PieceTableTest, SequencesFitOnlyEnvironmentTwoZoneZero)
{
    using Game::PieceSequences;
    brisol::Ref<PieceSequences::IdList> list = brisol::New<PieceSequences::IdList>();
    list->Add(7);
    PieceSequences::AppendSequence(2, list);
    EXPECT_EQ(list->get_Count(), 1);
    PieceSequences::AppendSequence(1, list);
    ASSERT_EQ(list->get_Count(), 4);
    EXPECT_EQ(list->get_Item(3), 9);
    for (const auto& [environment, zone] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 0}})
    {
        brisol::Ref<PieceSequences::IdList> none = brisol::New<PieceSequences::IdList>();
        PieceSequences::PickRandom(environment, zone, 9, none);
        EXPECT_EQ(none->get_Count(), 0);
    }
    // The pick is random, so it is repeated to give each sequence offered at level 0 a chance to
    // come up.
    for (int draw = 0; draw < 50; ++draw)
    {
        brisol::Ref<PieceSequences::IdList> some = brisol::New<PieceSequences::IdList>();
        PieceSequences::PickRandom(2, 0, 0, some);
        EXPECT_GT(some->get_Count(), 0) << "level 0 offers only defined sequences";
    }
    EXPECT_EQ(PieceSequences::GetTable()->get_Count(), 13);
}

} // namespace
