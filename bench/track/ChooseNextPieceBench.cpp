// ChooseNextPieces: 10,000 next-piece selections over environment 3's
// table, from eight pieces of varied track counters (zones, turn and hazard
// distances, a due switch fork) with a recording runner. ours:
// TrackGenerator.ChooseNextPieces. baseline: the same pacing rules as plain
// loops over a std::vector of row structs copied from the table, then one
// weighted draw.

#include "game/common/GameClasses.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/Environment.h"
#include "game/gameplay/RunController.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Random.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/support/FrameFixture.h"
#include "tests/support/RecordingRunner.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
using brisol::Ref;
using Game::TrackGenerator;
using Game::TrackPiece;

// One timed iteration covers this many selections, so the reported milliseconds are for the whole
// batch and not for a single choice.
constexpr int kDraws = 10000;

// One source piece to choose from. TrackScene copies a row into a TrackPiece and BaselineChoose
// reads it directly, so both cases start from the same state.
struct Counters
{
    int32_t id;
    float sinceTurn, sinceHazard, sinceZone, segment;
    int32_t hazardRun, side;
};
// The loops index this table with a literal 8, so a row added or removed needs that number changed
// too. The last row, with segment 950 and sinceTurn 100, passes the switch fork's distance test,
// and its sinceZone of 50 keeps zone entry closed, which that branch needs.
constexpr Counters kPieces[] = {
    {0, 40, 50, 100, 100, 0, 0},    {0, 70, 10, 150, 300, 1, 1},   {201, 20, 45, 260, 500, 0, 0},
    {183, 80, 60, 300, 200, 0, -1}, {183, 40, 30, 360, 600, 1, 0}, {243, 90, 90, 130, 700, 0, 0},
    {243, 10, 5, 230, 800, 2, 0},   {0, 100, 100, 50, 950, 0, 0},
};

class TrackScene : public FrameFixture
{
public:
    TrackScene()
    {
        brisol::RegisterClasses<TrackDoubles::RecordingRunner>();
        OrvexEngine::RegisterScriptAPIClasses();
        Game::RegisterGameClasses();
        SetUp();
        Game::GameConfig::Sources sources;
        sources.baseText = "";
        sources.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(sources);
        Ref<OrvexEngine::GameObject> world =
            brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("World"));
        Ref<Game::EnvironmentManager> manager = world->AddComponent<Game::EnvironmentManager>();
        Game::EnvironmentManager::SetInstance(manager);
        // Indices 0 to 4 are filled, so the lookup of 3 below finds an entry.
        for (int32_t index = 0; index < 5; ++index)
        {
            Ref<Game::EnvironmentDefinition> environment = brisol::New<Game::EnvironmentDefinition>();
            environment->index = index;
            manager->availableByIndex->Add(index, environment);
        }
        manager->current = manager->availableByIndex->get_Item(3);
        world->AddComponent<TrackDoubles::RecordingRunner>();
        world->AddComponent<Game::GameController>();
        generator = world->AddComponent<TrackGenerator>();
        generator->TurnsEnabled = generator->HazardsEnabled = generator->TurnAfterHazard = true;
        // Has its counterpart in the baseline as the literal 4 in the difficulty test, so change
        // both together.
        generator->Level = 4;
        generator->CloseHazardChance = 0.3f;
        for (const Counters& c : kPieces)
        {
            Ref<TrackPiece> piece = brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("Piece"))
                                        ->AddComponent<TrackPiece>();
            piece->PieceId = c.id;
            piece->Definition = generator->GetPieceDefinition(c.id);
            piece->DistanceSinceTurn = c.sinceTurn;
            piece->DistanceSinceHazard = c.sinceHazard;
            piece->DistanceSinceZoneChange = c.sinceZone;
            // The table has one segment value and it fills both this counter and SegmentDistance.
            piece->DistanceSinceSpecial = c.segment;
            piece->SegmentDistance = c.segment;
            piece->HazardRunLength = c.hazardRun;
            piece->Side = c.side;
            pieces.push_back(piece);
        }
        planned = brisol::New<TrackGenerator::IdList>();
    }
    ~TrackScene() override
    {
        // Members are destroyed after this body has run. The references are therefore dropped by
        // hand, before the class statics are reset and the fixture is torn down.
        pieces.clear();
        planned = nullptr;
        generator = nullptr;
        brisol::ResetClassStatics();
        TearDown();
    }
    void TestBody() override {}

    Ref<TrackGenerator> generator;
    std::vector<Ref<TrackPiece>> pieces;
    Ref<TrackGenerator::IdList> planned;
};

// The baseline's row: the fields the rules read, copied from the table.
struct Row
{
    int32_t id, environment, zone, role, difficulty;
    bool turnLeft, turnRight, bendLeft, bendRight, fork, hazard, drawable, underBoost, special;
    float weight;
};

std::vector<Row> Rows(TrackGenerator& generator)
{
    std::vector<Row> rows;
    generator.Definitions->ForEach(
        [&](int32_t, const Ref<Game::PieceDefinition>& d)
        {
            // The row is filled by position, so this list must follow the order of Row's
            // declarations. Two swapped bools would still compile and would change the rules
            // without any error.
            rows.push_back({d->Id, d->Environment, d->Zone, d->Role, d->Difficulty, d->TurnLeft, d->TurnRight,
                            d->BendLeft, d->BendRight, d->Fork, TrackGenerator::IsHazard(d.Get()),
                            d->Trait(19), d->Trait(20), d->Trait(12), d->Weight});
        });
    return rows;
}

// With 0 live forks and a limit of 1, the fork limit in the candidate loop rejects no row.
constexpr int32_t kLiveForks = 0;
constexpr int32_t kMaxLiveForks = 1;

// Works out what is allowed, then what is due, filters the rows into buffer and makes one weighted
// draw. The buffer must hold at least rows.size() pointers, because the writes into it are not
// bounds checked.
int32_t BaselineChoose(const std::vector<Row>& rows, std::vector<const Row*>& buffer, const Counters& p,
                       const Row& d, int32_t turnBalance, std::mt19937& random)
{
    const bool dTurn = d.turnLeft || d.turnRight || d.fork;
    bool hazardAllowed = p.sinceTurn >= 5 && p.hazardRun < 2;
    // The number is drawn only when the last hazard is closer than 20, since && stops early. Of
    // the values 1 to 999, the 300 up to 300 leave hazards allowed, which is about 0.3.
    if (p.sinceHazard < 20 && static_cast<float>(std::uniform_int_distribution<int>(1, 999)(random)) > 300.0f)
        hazardAllowed = false;
    if (dTurn)
        hazardAllowed = false;
    // Turns may follow hazards (TurnAfterHazard) in both cases.
    bool turnAllowed = p.sinceTurn >= 30;
    // A bend raises the required distance from 30 to 60: a sinceTurn of 40 allows a turn after a
    // straight piece but not after a bend.
    if ((d.bendLeft || d.bendRight) && p.sinceTurn < 60)
        turnAllowed = false;
    const float z = p.sinceZone;
    const bool entryAllowed = d.zone == 0 && z > 200;
    const bool exitAllowed =
        (d.zone == 1 && z > 250) || (d.zone == 2 && z > 120) || (d.zone == 9 && z > 10000);
    // The balance runs from -3 to 3 here. At 3 the left side is closed, at -3 the right side, so
    // the two are not closed together.
    bool leftAllowed = turnBalance<3, rightAllowed = turnBalance> - 3;
    bool turnDue = false, hazardDue = false, switchForkDue = false;
    if (d.zone == 0 && !entryAllowed)
    {
        turnDue = turnAllowed && p.sinceTurn >= 60;
        hazardDue = hazardAllowed && p.sinceHazard >= 40;
        if (p.segment >= 900 && p.sinceTurn > 30)
            switchForkDue = true;
        // The switch fork overrides the other due pieces. It also reopens turns and both sides,
        // because a balance of 3 or -3 would otherwise reject the fork row and leave nothing to
        // draw.
        if (switchForkDue)
        {
            turnDue = hazardDue = false;
            turnAllowed = leftAllowed = rightAllowed = true;
        }
        // With both still set, the filter would accept only a piece that is turn and hazard at
        // once. A coin flip clears one of them: 0 drops the turn, 1 the hazard.
        if (turnDue && hazardDue)
            (std::uniform_int_distribution<int>(0, 1)(random) == 0 ? turnDue : hazardDue) = false;
    }
    // An exit is allowed before it is forced: in zone 1 a distance of 300 permits it, while 360
    // leaves role 7 as the one accepted role.
    const bool exitDue = !(turnDue || hazardDue || switchForkDue || !exitAllowed) &&
                         ((d.zone == 0 && z > 350) || (d.zone == 1 && z > 350) || (d.zone == 2 && z > 220));
    size_t count = 0;
    float total = 0.0f;
    for (const Row& c : rows)
    {
        const bool turn = c.turnLeft || c.turnRight || c.fork;
        if (!c.drawable || c.environment != d.environment)
            continue;
        if (!c.special && c.fork && c.id != 55 && kLiveForks >= kMaxLiveForks)
            continue;
        // Within the zone, any role may follow unless the source has role 7. Across zones, role 6
        // needs an open entry, and zone 0 can be reached only from a role 7 piece.
        if (c.zone == d.zone ? d.role == 7 : !((c.role == 6 && entryAllowed) || (c.zone == 0 && d.role == 7)))
            continue;
        if (c.id == 68 && p.segment < 900)
            continue;
        if ((!entryAllowed && c.role == 6) || (!exitAllowed && c.role == 7))
            continue;
        if (exitDue ? c.role != 7 : (c.role == 2 || c.role == 3))
            continue;
        if (c.difficulty > 4 || (!turnAllowed && turn))
            continue;
        if (!leftAllowed && (c.turnLeft || c.fork || c.bendLeft))
            continue;
        // With the right side closed, the side test is skipped, so plain left turns stay
        // available.
        if (!rightAllowed ? (c.turnRight || c.fork || c.bendRight) : (p.side == 1 && c.turnLeft && !c.fork))
            continue;
        if (leftAllowed && p.side == -1 && c.turnRight && !c.fork)
            continue;
        if (!hazardAllowed && c.hazard)
            continue;
        if (c.role == 4 || (turnDue && !turn) || (hazardDue && !c.hazard) || (switchForkDue && c.id != 55))
            continue;
        // Together with the test above, id 55 is chosen exactly when the switch fork is due and
        // not otherwise.
        if (c.id == 55 && !switchForkDue)
            continue;
        // The buffer is overwritten from the start on each call, and entries past count are left
        // over and not read.
        buffer[count++] = &c;
        total += c.weight;
    }
    // When no row passes, the source piece's own id is the answer and no weighted draw is made.
    if (count == 0)
        return p.id;
    // Weights are subtracted until r falls inside one. With weights 2, 1, 1 and r = 2.5, the first
    // leaves 0.5, which is below 1, so the second row is picked.
    float r = std::uniform_real_distribution<float>(0.0f, total)(random);
    // Stays at the first candidate if float rounding carries r past the last weight.
    size_t picked = 0;
    for (size_t i = 0; i < count; ++i)
    {
        if (r < buffer[i]->weight)
        {
            picked = i;
            break;
        }
        r -= buffer[i]->weight;
    }
    return buffer[picked]->id;
}

void ChooseNextPieceOurs(benchmark::State& state)
{
    TrackScene scene;
    // Seeded once per run and not per iteration, so later iterations continue the sequence. The
    // baseline has its own generator, so the two cases need not pick the same ids.
    OrvexEngine::Random::set_seed(5);
    for (auto _ : state)
    {
        int32_t sum = 0;
        // 8 and 7 share no factor, so 56 draws go through every pairing of piece and balance: draw
        // 0 is piece 0 with -3, draw 55 is piece 7 with 3, and draw 56 starts over.
        for (int draw = 0; draw < kDraws; ++draw)
            sum += scene.generator->ChooseNextPieces(scene.pieces[draw % 8], scene.planned, draw % 7 - 3);
        benchmark::DoNotOptimize(sum);
    }
}

void ChooseNextPieceBaseline(benchmark::State& state)
{
    TrackScene scene;
    const std::vector<Row> rows = Rows(*scene.generator);
    // Sized for the case where every row passes, so no call allocates.
    std::vector<const Row*> buffer(rows.size());
    // Must stay parallel to kPieces, as both are indexed by draw % 8. That holds as long as each
    // id occurs exactly once in the table.
    std::vector<Row> definitions;
    for (const Counters& c : kPieces)
    {
        for (const Row& row : rows)
        {
            if (row.id == c.id)
                definitions.push_back(row);
        }
    }
    std::mt19937 random(5);
    for (auto _ : state)
    {
        int32_t sum = 0;
        for (int draw = 0; draw < kDraws; ++draw)
            sum +=
                BaselineChoose(rows, buffer, kPieces[draw % 8], definitions[draw % 8], draw % 7 - 3, random);
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(ChooseNextPieceOurs)->Name("ChooseNextPiece/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(ChooseNextPieceBaseline)->Name("ChooseNextPiece/baseline")->Unit(benchmark::kMillisecond);

} // namespace
