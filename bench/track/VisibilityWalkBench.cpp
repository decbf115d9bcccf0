// VisibilityWalk: the walk a frame runs from the runner's piece over a chain
// of 60 pieces with forks, every piece in reach and already active, 1,000
// walks per iteration. ours: TrackPiece.UpdateVisibility. baseline: the
// same recursion, distance and turn tests over plain records of positions,
// radii, traits and links.

#include "game/common/GameClasses.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/RunController.h"
#include "game/track/PieceLayout.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/support/FrameFixture.h"
#include "tests/support/RecordingRunner.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using brisol::Ref;
using Game::TrackPiece;
using OrvexEngine::Vector3;

constexpr int kWalks = 1000;
// Branch pieces count too: 52 on the main chain and two behind each of the four forks, at indices
// 5, 17, 29 and 41.
constexpr int kPieces = 60;
// The farthest piece lies at z = 510, far inside this distance, so the distance test hides
// nothing.
constexpr float kViewDistance = 10000.0f;

// The chain's kinds: straights with a fork every twelfth piece, whose
// branch holds two pieces; a turn after each fork on its main side cancels
// the fork's count, so every piece is tested.
char KindAt(int index)
{
    if (index % 12 == 5)
        return 'F';
    if (index % 12 == 6)
        return 'R';
    return 'S';
}

// A plain twin of one TrackPiece. The links are indices into the records vector, and -1 means
// there is no neighbour.
struct Record
{
    Vector3 position;
    float radius;
    bool turnLeft, turnRight, fork, trait9, active;
    int previous = -1, next = -1, branch = -1;
};

// Builds the chain twice, as pieces and as records. Add appends to both vectors, so index i names
// the same piece in each.
class WalkScene : public FrameFixture
{
public:
    WalkScene()
    {
        brisol::RegisterClasses<TrackDoubles::RecordingRunner>();
        OrvexEngine::RegisterScriptAPIClasses();
        Game::RegisterGameClasses();
        SetUp();
        Game::GameConfig::Sources sources;
        sources.baseText = "";
        sources.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(sources);
        Ref<OrvexEngine::GameObject> world = brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("World"));
        runner = world->AddComponent<TrackDoubles::RecordingRunner>();
        // The baseline is handed the same constant as its viewDistance.
        world->AddComponent<Game::GameController>()->detailRangeB = kViewDistance;
        Ref<Game::CameraRig> rig =
            brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("Rig"))->AddComponent<Game::CameraRig>();
        rig->set_enabled(false);
        Game::CameraRig::SetInstance(rig);
        Ref<TrackPiece> last;
        size_t lastRecord = 0;
        // The bound counts pieces made and not indices, because a fork adds three pieces in one
        // pass.
        for (int index = 0; static_cast<int>(pieces.size()) < kPieces; ++index)
        {
            const char kind = KindAt(index);
            Ref<TrackPiece> piece = Add(kind, static_cast<float>(index) * 10.0f);
            // Taken before any branch is added. After a fork, the last record is the end of its
            // branch, so the next main piece must be linked through lastRecord.
            const size_t record = records.size() - 1;
            if (!last.IsNull())
            {
                last->Next = piece;
                piece->Previous = last;
                Link(lastRecord, record, false);
            }
            last = piece;
            lastRecord = record;
            if (kind != 'F')
                continue;
            // The walk enters a branch with one turn subtracted, and this left turn adds it back,
            // so the branch is tested as well. For the fork at z = 50 the two pieces lie at 55 and
            // 65.
            Ref<TrackPiece> branchFirst = Add('L', piece->Position.z + 5.0f);
            Ref<TrackPiece> branchSecond = Add('S', piece->Position.z + 15.0f);
            piece->Branch = branchFirst;
            branchFirst->Previous = piece;
            branchFirst->Next = branchSecond;
            branchSecond->Previous = branchFirst;
            Link(record, records.size() - 2, true);
            Link(records.size() - 2, records.size() - 1, false);
        }
        runner->SetCurrentPiece(pieces.front());
    }
    ~WalkScene() override
    {
        pieces.clear();
        runner = nullptr;
        brisol::ResetClassStatics();
        TearDown();
    }
    void TestBody() override {}

    Ref<TrackPiece> Add(char kind, float z)
    {
        Ref<TrackPiece> piece =
            brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("Piece"))->AddComponent<TrackPiece>();
        piece->Definition = brisol::New<Game::PieceDefinition>();
        piece->Definition->TurnLeft = kind == 'L';
        piece->Definition->TurnRight = kind == 'R';
        piece->Definition->Fork = kind == 'F';
        piece->Layout = piece->get_gameObject()->AddComponent<Game::PieceLayout>();
        piece->Layout->Radius = 20.0f;
        piece->Position = Vector3(kind == 'L' ? -5.0f : 0.0f, 0.0f, z);
        pieces.push_back(piece);
        // Filled in the order of Record's fields. The last two values turn trait9 off and active
        // on, so the bend test stays false and touched is not raised.
        records.push_back({piece->Position, piece->Layout->Radius, kind == 'L', kind == 'R', kind == 'F', false,
                           true});
        return piece;
    }

    // Sets both directions of a link, and the flag selects whether the forward one is next or
    // branch.
    void Link(size_t from, size_t to, bool branch)
    {
        (branch ? records[from].branch : records[from].next) = static_cast<int>(to);
        records[to].previous = static_cast<int>(from);
    }

    Ref<TrackDoubles::RecordingRunner> runner;
    std::vector<Ref<TrackPiece>> pieces;
    std::vector<Record> records;
};

struct BaselineWalk
{
    // A reference and not a copy, so the scene must outlive the walker.
    const std::vector<Record>& records;
    Vector3 camera;
    float viewDistance;
    int current;
    int touched = 0;

    // Handles one record, then recurses into next and branch. The turn count and forceHidden are
    // passed by value, so what happens on one side of a fork does not reach the other.
    void Visit(int index, bool visible, bool rootSide, int turns, bool forceHidden, int depth)
    {
        const Record& r = records[static_cast<size_t>(index)];
        // The current piece is shown without the distance and turn tests. A forceHidden it was
        // given still passes on to its successors.
        bool shown = index == current;
        if (!shown && !forceHidden)
        {
            // Squared lengths are compared, which saves a square root for each piece.
            const float reach = r.radius + viewDistance;
            if ((camera - r.position).get_sqrMagnitude() > reach * reach)
            {
                forceHidden = true;
            }
            else
            {
                shown = visible;
                const bool turnTrait = r.turnLeft || r.turnRight || r.fork;
                const bool bends = depth > 3 && r.trait9 && r.previous >= 0 &&
                                   records[static_cast<size_t>(r.previous)].trait9;
                if (shown && (turnTrait || bends) && !r.fork && !rootSide)
                {
                    if (r.turnLeft)
                        turns += 1;
                    if (r.turnRight)
                        turns -= 1;
                }
                // Two net turns to one side hide what follows, while this piece keeps its state.
                // Left, left gives 1, 2 and hides the rest; left, right gives 1, 0 and does not.
                if (turns >= 2 || turns <= -2)
                    forceHidden = true;
            }
        }
        if (!r.active)
            ++touched;
        // A fork counts as +1 towards next and -1 towards branch. From 0, the right turn on the
        // main side brings +1 back to 0. The root's own fork is not counted.
        const bool fork = r.fork && !rootSide;
        if (r.next >= 0)
            Visit(r.next, shown, false, fork ? turns + 1 : turns, forceHidden, depth + 1);
        if (r.branch >= 0)
            Visit(r.branch, shown, false, fork ? turns - 1 : turns, forceHidden, depth + 1);
    }
};

void VisibilityWalkOurs(benchmark::State& state)
{
    WalkScene scene;
    // Refers to an element of the vector, which must not grow while the walks run.
    const Ref<TrackPiece>& root = scene.pieces.front();
    for (auto _ : state)
    {
        for (int walk = 0; walk < kWalks; ++walk)
            root->UpdateVisibility(true, true, 0, false, 0);
        benchmark::DoNotOptimize(root->VisibleState);
    }
}

void VisibilityWalkBaseline(benchmark::State& state)
{
    WalkScene scene;
    BaselineWalk walker{scene.records, Vector3(0, 0, 0), kViewDistance, 0};
    for (auto _ : state)
    {
        // Starts with the same argument values as the call on the root piece in the other case.
        for (int walk = 0; walk < kWalks; ++walk)
            walker.Visit(0, true, true, 0, false, 0);
        benchmark::DoNotOptimize(walker.touched);
    }
}

BENCHMARK(VisibilityWalkOurs)->Name("VisibilityWalk/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(VisibilityWalkBaseline)->Name("VisibilityWalk/baseline")->Unit(benchmark::kMillisecond);

} // namespace
