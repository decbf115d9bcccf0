/*
 * Lays track from the generator's own answers and checks that each draw keeps the pacing rules,
 * that a seed repeats its sequence, and how planned lists, scripted sources, a lack of candidates
 * and a lack of runner are handled. The long runs go through a simulated chain that feeds each
 * chosen id back as the next piece to draw from, carrying distance counters and the left/right
 * balance forward. The remaining tests call the selection directly on one fixed piece. The random
 * source is global, so seeding comes after set-up and right before the draws.
 */
#include "scriptapi/Random.h"
#include "tests/game/track/TrackFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Game::PieceDefinition;
using Game::TrackGenerator;
using Game::TrackPiece;

// Added to every distance counter for each piece laid: after a turn the counters read 0, 10, 20 on
// the turn and the two plain pieces behind it.
constexpr float kPieceLength = 10.0f;

// A chain laid piece by piece from the selection's answers, each carrying
// the track length counters on as the track does; a fork is passed on its
// main side, a turn moves the balance.
class SimulatedChain
{
public:
    // Test and generator are held by reference, so both must outlive the chain.
    SimulatedChain(TrackTest& test, TrackGenerator& generator, int32_t firstId)
        : m_Test(test), m_Generator(generator), m_Current(test.NewPiece(firstId))
    {
    }

    // One draw; the next piece is laid and the runner put on it.
    int32_t Step(brisol::Ref<TrackGenerator::IdList> planned, TrackDoubles::RecordingRunner& runner)
    {
        // The runner stands on the piece being drawn from; it reaches the newly laid piece only
        // when the next step begins.
        runner.SetCurrentPiece(m_Current);
        const int32_t id = m_Generator.ChooseNextPieces(m_Current, planned, m_Balance);
        Lay(id);
        return id;
    }

    brisol::Ref<TrackPiece> Current() const { return m_Current; }
    int32_t Balance() const { return m_Balance; }

private:
    void Lay(int32_t id)
    {
        // A reference into the current piece, so every counter has to be copied before that piece
        // is destroyed and replaced at the end.
        const TrackPiece& previous = *m_Current;
        brisol::Ref<TrackPiece> next = m_Test.NewPiece(id);
        const PieceDefinition* d = next->Definition.Get();
        next->DistanceSinceTurn = previous.DistanceSinceTurn + kPieceLength;
        next->DistanceSinceHazard = previous.DistanceSinceHazard + kPieceLength;
        next->DistanceSinceZoneChange = previous.DistanceSinceZoneChange + kPieceLength;
        next->DistanceSinceSpecial = previous.DistanceSinceSpecial + kPieceLength;
        next->SegmentDistance = previous.SegmentDistance + kPieceLength;
        // Counts hazards in a row: plain, hazard, hazard, plain gives 0, 1, 2, 0.
        next->HazardRunLength = 0;
        // Resets come after the additions, so the turn itself carries 0 rather than 10.
        if (TrackGenerator::IsTurnOrFork(d))
            next->DistanceSinceTurn = 0.0f;
        if (TrackGenerator::IsHazard(d))
        {
            next->DistanceSinceHazard = 0.0f;
            next->HazardRunLength = previous.HazardRunLength + 1;
        }
        if (d != nullptr && (d->Role == 6 || d->Role == 7))
            next->DistanceSinceZoneChange = 0.0f;
        if (id == 68)
            next->DistanceSinceSpecial = 0.0f;
        // The replay test treats 55 as the switch fork. Clearing the segment distance here is what
        // makes the next one wait for the full switch fork spacing again.
        if (id == 55)
            next->SegmentDistance = 0.0f;
        if (d != nullptr && d->Fork)
            next->Side = 1;
        // Positive means more lefts than rights: left, left, right ends at 1. Forks are left out
        // of the balance even when they carry a turn flag.
        if (d != nullptr && d->TurnLeft && !d->Fork)
            ++m_Balance;
        if (d != nullptr && d->TurnRight && !d->Fork)
            --m_Balance;
        // Passed pieces go, as they go back to their pool on the track.
        OrvexEngine::Object::DestroyImmediate(m_Current->get_gameObject());
        m_Current = next;
    }

    TrackTest& m_Test;
    TrackGenerator& m_Generator;
    brisol::Ref<TrackPiece> m_Current;
    int32_t m_Balance = 0;
};

class SelectionReplayTest : public TrackTest
{
protected:
    // Both turns and hazards are switched on so that their rules get exercised; the level is also
    // the difficulty ceiling the replay checks against.
    TrackGenerator& Ready(int32_t environment)
    {
        m_Controller->tierCache = 1;
        TrackGenerator& generator = Build(environment);
        generator.TurnsEnabled = true;
        generator.HazardsEnabled = true;
        generator.Level = 4;
        generator.CloseHazardChance = 0.3f;
        generator.TurnAfterHazard = true;
        return generator;
    }

    std::vector<int32_t> Replay(int32_t environment, int32_t seed, int draws)
    {
        TrackGenerator& generator = Ready(environment);
        SimulatedChain chain(*this, generator, 0);
        brisol::Ref<TrackGenerator::IdList> planned = brisol::New<TrackGenerator::IdList>();
        // Seeded once the generator and first piece exist, so random numbers used by set-up cannot
        // shift the draws.
        OrvexEngine::Random::set_seed(seed);
        std::vector<int32_t> ids;
        for (int draw = 0; draw < draws; ++draw)
            ids.push_back(chain.Step(planned, *m_Runner));
        return ids;
    }
};

// Ten thousand draws over a chain of environment 1: every answer keeps the
// pacing rules the selection promises, judged from the piece it followed.
TEST_F(SelectionReplayTest, TenThousandDrawsKeepThePacingRules)
{
    TrackGenerator& generator = Ready(1);
    SimulatedChain chain(*this, generator, 9);
    brisol::Ref<TrackGenerator::IdList> planned = brisol::New<TrackGenerator::IdList>();
    OrvexEngine::Random::set_seed(56);
    const Game::EnvironmentDefinition& zones = *m_Manager->current;
    int switchForks = 0, zoneOneExits = 0, repeats = 0, turns = 0, hazards = 0;
    for (int draw = 0; draw < 10000; ++draw)
    {
        // Piece, definition and balance are taken before the step, because the step destroys the
        // piece's object and moves the balance. With a balance of 3, a right turn leaves 2, and
        // judging by that would skip the check below.
        const brisol::Ref<TrackPiece> from = chain.Current();
        const PieceDefinition& d = *from->Definition;
        const int32_t balance = chain.Balance();
        const int32_t id = chain.Step(planned, *m_Runner);
        SCOPED_TRACE(testing::Message() << "draw " << draw << " after " << from->PieceId << " gave " << id);
        const brisol::Ref<PieceDefinition> c = generator.GetPieceDefinition(id);
        ASSERT_FALSE(c.IsNull());
        if (id == from->PieceId)
            ++repeats;
        EXPECT_EQ(c->Environment, d.Environment);
        EXPECT_LE(c->Difficulty, generator.Level);
        EXPECT_TRUE(c->Trait(19));
        // The switch fork, when due, may go either way whatever the balance.
        if (balance >= 3 && id != 55)
        {
            EXPECT_FALSE(TrackGenerator::GoesLeft(c.Get()) || c->BendLeft);
        }
        if (balance <= -3 && id != 55)
        {
            EXPECT_FALSE(TrackGenerator::GoesRight(c.Get()) || c->BendRight);
        }
        if (TrackGenerator::IsHazard(c.Get()))
        {
            ++hazards;
            // Distances are those of the piece drawn from, not of the hazard just laid, whose
            // counters already include its own length.
            EXPECT_GE(from->DistanceSinceTurn, generator.HazardAfterTurnDistance);
            EXPECT_FALSE(TrackGenerator::IsTurnOrFork(&d));
        }
        if (TrackGenerator::IsTurnOrFork(c.Get()))
        {
            ++turns;
            EXPECT_GE(from->DistanceSinceTurn, generator.MinTurnSpacing);
        }
        const bool switchForkDue = d.Zone == 0 &&
                                   from->DistanceSinceZoneChange <= zones.distance1 &&
                                   from->SegmentDistance >= generator.SwitchForkSpacing &&
                                   from->DistanceSinceTurn > generator.MinTurnSpacing;
        // Checked both ways: the switch fork must come whenever it is due and must not come
        // otherwise.
        EXPECT_EQ(id == 55, switchForkDue);
        switchForks += id == 55;
        if (d.Zone == 1 && from->DistanceSinceZoneChange > zones.distance4 && !switchForkDue)
        {
            EXPECT_EQ(c->Role, 7);
            ++zoneOneExits;
        }
    }
    // The rules above sit behind conditions and would pass unseen if those cases never arose, so
    // each kind must turn up often enough. The last limit keeps immediate repeats under half of
    // the draws.
    EXPECT_GT(switchForks, 10);
    EXPECT_GT(zoneOneExits, 0);
    EXPECT_GT(turns, 100);
    EXPECT_GT(hazards, 100);
    EXPECT_LT(repeats, 5000);
}

TEST_F(SelectionReplayTest, ASeedReplaysTheSameTrack)
{
    const std::vector<int32_t> first = Replay(3, 7, 2000);
    const std::vector<int32_t> second = Replay(3, 7, 2000);
    EXPECT_EQ(first, second);
    // Another seed must differ, or a generator that ignored the seed would pass too.
    EXPECT_NE(first, Replay(3, 8, 2000));
}

// Mended: a planned id the table lacks (environment 0's switch fork leads in
// with environment 3's pieces) is left out with a warning rather than laid
// as a piece without model or waypoints; the next planned id follows, and
// still no random number is drawn.
TEST_F(SelectionReplayTest, APlannedIdIsTakenWithoutADrawAndUndefinedOnesAreLeftOut)
{
    TrackGenerator& generator = Ready(0);
    brisol::Ref<TrackPiece> piece = NewPiece(9);
    brisol::Ref<TrackGenerator::IdList> planned = brisol::New<TrackGenerator::IdList>();
    planned->Add(201);
    planned->Add(203);
    planned->Add(7);
    planned->Add(9);
    OrvexEngine::Random::set_seed(3);
    // The first value after seed 3 is noted and the seed set again; reading the same value after
    // the selection shows that it consumed none.
    const float expected = OrvexEngine::Random::get_value();
    OrvexEngine::Random::set_seed(3);
    m_Log.Take();
    // 201 and 203 are dropped with a warning each, 7 is returned, and only 9 stays planned.
    EXPECT_EQ(generator.ChooseNextPieces(piece, planned, 0), 7);
    EXPECT_EQ(planned->get_Count(), 1);
    EXPECT_EQ(Warnings().size(), 2u);
    EXPECT_FLOAT_EQ(OrvexEngine::Random::get_value(), expected);
}

TEST_F(SelectionReplayTest, AScriptedSourceRefillsThePlannedListInACycle)
{
    TrackGenerator& generator = Ready(0);
    brisol::Ref<Game::ScriptedTrack> script = m_World->AddComponent<Game::ScriptedTrack>();
    script->PieceIds = brisol::New<TrackGenerator::IdList>();
    script->PieceIds->Add(7);
    script->PieceIds->Add(11);
    generator.ScriptedSource = script;
    brisol::Ref<TrackPiece> piece = NewPiece(9);
    brisol::Ref<TrackGenerator::IdList> planned = brisol::New<TrackGenerator::IdList>();
    std::vector<int32_t> ids;
    // Five draws from two ids take the script through its end twice, with the current piece
    // unchanged throughout.
    for (int i = 0; i < 5; ++i)
        ids.push_back(generator.ChooseNextPieces(piece, planned, 0));
    EXPECT_EQ(ids, (std::vector<int32_t>{7, 11, 7, 11, 7}));
}

// With nothing allowed the piece repeats itself, with one warning.
TEST_F(SelectionReplayTest, NoCandidateRepeatsTheCurrentPiece)
{
    TrackGenerator& generator = Ready(0);
    // Candidates may not exceed the level in difficulty, so -1 rules out even those of difficulty
    // 0.
    generator.Level = -1;
    brisol::Ref<TrackPiece> piece = NewPiece(43);
    m_Log.Take();
    EXPECT_EQ(generator.ChooseNextPieces(piece, brisol::New<TrackGenerator::IdList>(), 0), 43);
    EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(SelectionReplayTest, WithoutARunnerTheSelectionFails)
{
    TrackGenerator& generator = Ready(0);
    brisol::Ref<TrackPiece> piece = NewPiece(9);
    // Removed only after the generator is built, so the throw comes from the selection and not
    // from set-up.
    OrvexEngine::Object::DestroyImmediate(m_Runner);
    EXPECT_ANY_THROW(generator.ChooseNextPieces(piece, brisol::New<TrackGenerator::IdList>(), 0));
}

} // namespace
