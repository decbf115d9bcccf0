#include "game/track/TrackMarker.h"
#include "game/track/TrackPiece.h"
#include "game/track/TrackPieceRunnerLink.h"
#include "scriptapi/Random.h"
#include "tests/game/track/PieceChainFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
using Game::TrackPiece;
using OrvexEngine::Vector3;

class TrackExtensionTest : public PieceChainTest
{
protected:
    brisol::Ref<TrackPiece> First(int32_t id)
    {
        brisol::Ref<TrackPiece> piece = TrackPiece::Create(id);
        EXPECT_FALSE(piece.IsNull());
        return piece;
    }

    // Extends after the piece with the id drawn first (a planned id draws
    // nothing of the generator's own choice).
    void ExtendWith(const brisol::Ref<TrackPiece>& piece, int32_t id)
    {
        brisol::Ref<brisol::List<int32_t>> planned = brisol::New<brisol::List<int32_t>>();
        planned->Add(id);
        piece->ExtendTrack(false, planned, 0);
    }

    static float ExitYaw(const brisol::Ref<TrackPiece>& piece)
    {
        return piece->Waypoints->get_Item(piece->Waypoints->get_Count() - 1)->get_eulerAngles().y;
    }

    // An angle in degrees brought into (-180, 180].
    static float Heading(float degrees)
    {
        const float wrapped = std::fmod(degrees, 360.0f);
        return wrapped > 180.0f ? wrapped - 360.0f : wrapped <= -180.0f ? wrapped + 360.0f : wrapped;
    }

    // A track marker in every model of the switch fork.
    void MarkForkModels()
    {
        const brisol::Ref<Game::PieceDefinition> definition = m_Generator->GetPieceDefinition(55);
        ASSERT_FALSE(definition.IsNull());
        for (const brisol::Ref<brisol::String>& name : definition->Variants->get_Keys())
        {
            const brisol::Ref<brisol::String> recorded = TrackPiece::TryGetModelName(name);
            const std::string model =
                recorded.IsNull() ? Game::PieceModelNames::kDefaultPrefix + name->ToUTF8() : recorded->ToUTF8();
            brisol::Ref<OrvexEngine::Transform> prefab;
            ASSERT_TRUE(m_Models->get_Prefabs()->TryGetValue(Text(model.c_str()), prefab)) << model;
            Child(prefab->get_gameObject(), "Marker", {})->AddComponent<Game::TrackMarker>();
        }
    }

    static Vector3 ExitOf(const brisol::Ref<TrackPiece>& piece, bool branch)
    {
        const auto& exit = branch ? piece->BranchWaypoints : piece->Waypoints;
        return exit->get_Item(exit->get_Count() - 1)->get_position();
    }
};

// Every piece's entry sits on its predecessor's exit, turns included: a
// yaw handed over as radians (or not at all) would throw the chain off after
// the first turn.
TEST_F(TrackExtensionTest, FortyPiecesChainOnTheirPredecessorsExits)
{
    BuildWithModels(0);
    m_Generator->TurnsEnabled = true;
    OrvexEngine::Random::set_seed(7);
    brisol::Ref<TrackPiece> last =
        First(FindId([](const Game::PieceDefinition& d)
                     { return d.Zone == 0 && !d.Fork && !d.TurnLeft && !d.TurnRight; }));
    int32_t turns = 0;
    for (int32_t step = 0; step < 40; ++step)
    {
        last->ExtendTrack(false, m_Generator->PlannedList, 0);
        ASSERT_TRUE(Exists(last->Next)) << "step " << step;
        while (Exists(last->Next))
        {
            brisol::Ref<TrackPiece> next = last->Next;
            const Vector3 exit = ExitOf(last, false);
            const Vector3 entry = next->Waypoints->get_Item(0)->get_position();
            EXPECT_LE((entry - exit).get_magnitude(), Game::ChainingTolerance(exit))
                << "piece " << next->PieceId << " after " << last->PieceId;
            EXPECT_NEAR(Heading(next->get_transform()->get_eulerAngles().y - ExitYaw(last)), 0.0f, 1e-2f)
                << "piece " << next->PieceId << " runs on in its predecessor's exit direction";
            turns += last->HasAnyOfThreeTraits() ? 1 : 0;
            last = next;
        }
    }
    EXPECT_GT(turns, 0) << "the chain must turn to show the yaw is carried";
}

// A piece's path is built once its successor is in place, the chain's
// first piece (which has no predecessor) included: a runner starting on a
// piece without a path finds no segment to follow.
TEST_F(TrackExtensionTest, EveryPieceWithASuccessorHasItsPathTheFirstIncluded)
{
    BuildWithModels(0);
    const int32_t straight =
        FindId([](const Game::PieceDefinition& d) { return d.Zone == 0 && !d.Fork && !d.TurnLeft && !d.TurnRight; });
    const brisol::Ref<TrackPiece> first = First(straight);
    brisol::Ref<TrackPiece> last = first;
    for (int32_t step = 0; step < 3; ++step)
    {
        ExtendWith(last, straight);
        ASSERT_TRUE(Exists(last->Next)) << "step " << step;
        while (Exists(last->Next))
            last = last->Next;
    }
    int32_t index = 0;
    for (brisol::Ref<TrackPiece> piece = first; piece.Get() != last.Get(); piece = piece->Next, ++index)
    {
        EXPECT_FALSE(piece->PathDirty) << "piece " << index;
        EXPECT_GE(piece->PathPoints.size(), 2u) << "piece " << index;
    }
    EXPECT_TRUE(last->PathDirty) << "the last piece waits for its successor";
}

TEST_F(TrackExtensionTest, AForkSpawnsBothExitsAndPassingItReleasesTheUntakenChainCountingItOnce)
{
    BuildWithModels(0);
    const int32_t forkId =
        FindId([](const Game::PieceDefinition& d) { return d.Fork && !d.Trait(12) && d.Zone == 0; });
    ASSERT_GE(forkId, 0);
    brisol::Ref<TrackPiece> start = First(m_Generator->GetPieceDefinition(forkId)->BranchPieceId);
    ExtendWith(start, forkId);
    brisol::Ref<TrackPiece> fork = start->Next;
    ASSERT_TRUE(Exists(fork));
    ASSERT_TRUE(Exists(fork->Next));
    ASSERT_TRUE(Exists(fork->Branch));
    EXPECT_EQ(fork->Next->Side, 1);
    EXPECT_EQ(fork->Branch->Side, -1);
    EXPECT_LE((fork->Branch->Waypoints->get_Item(0)->get_position() - ExitOf(fork, true)).get_magnitude(),
              Game::ChainingTolerance(ExitOf(fork, true)));

    // A second fork further down the untaken side, a third on the taken one.
    ExtendWith(fork->Next, forkId);
    brisol::Ref<TrackPiece> deeper = fork->Next->Next;
    ASSERT_TRUE(Exists(deeper));
    ExtendWith(fork->Branch, forkId);
    EXPECT_EQ(m_Generator->LiveForks, 3);

    brisol::Ref<OrvexEngine::GameObject> untaken = fork->Next->get_gameObject();
    brisol::Ref<OrvexEngine::GameObject> deepest = deeper->Next->get_gameObject();
    fork->Next->ReleaseChain();
    fork->Next = nullptr;
    EXPECT_EQ(m_Generator->LiveForks, 2) << "the released chain's fork";
    EXPECT_FALSE(untaken->get_activeSelf());
    EXPECT_FALSE(deepest->get_activeSelf()) << "released several deep";

    // The runner leaves the fork, then the passed fork is released: one fork
    // less, the one ahead on the taken side still counted; then that side.
    fork->ReleaseForkCount();
    fork->Branch->Previous = nullptr;
    brisol::Ref<TrackPiece> taken = fork->Branch;
    fork->Branch = nullptr;
    fork->ReleaseContent();
    fork->Despawn();
    EXPECT_FALSE(fork->get_gameObject()->get_activeSelf());
    EXPECT_EQ(m_Generator->LiveForks, 1);
    taken->ReleaseChain();
    EXPECT_EQ(m_Generator->LiveForks, 0);
}

TEST_F(TrackExtensionTest, ARunStartQueuesItsMiddlePiecesAndItsEnd)
{
    BuildWithModels(0);
    const int32_t runStart = FindId([](const Game::PieceDefinition& d) { return d.Role == 1; });
    ASSERT_GE(runStart, 0);
    Game::PieceDefinition& d = *m_Generator->GetPieceDefinition(runStart);
    d.RunMinCount = 2;
    d.RunMaxCount = 4;
    std::set<int32_t> lengths;
    for (int32_t round = 0; round < 40; ++round)
    {
        brisol::Ref<TrackPiece> start = First(d.RunMiddleId);
        ExtendWith(start, runStart);
        ASSERT_TRUE(Exists(start->Next));
        brisol::Ref<brisol::List<int32_t>> queue = start->Next->PlannedIds;
        ASSERT_FALSE(queue.IsNull());
        lengths.insert(queue->get_Count());
        EXPECT_EQ(queue->get_Item(queue->get_Count() - 1), d.RunEndId);
        for (int32_t i = 0; i + 1 < queue->get_Count(); ++i)
            EXPECT_EQ(queue->get_Item(i), d.RunMiddleId);
        start->ReleaseChain();
    }
    EXPECT_EQ(lengths, (std::set<int32_t>{3, 4, 5}));
}

// Mended: an id the current table lacks comes without a model and would
// misplace all later pieces: it is skipped with a warning.
TEST_F(TrackExtensionTest, PlannedIdsTheTableLacksAreSkippedWithAWarning)
{
    BuildWithModels(0);
    ASSERT_TRUE(m_Generator->GetPieceDefinition(203).IsNull());
    const int32_t straight =
        FindId([](const Game::PieceDefinition& d)
               { return d.Id < 200 && d.Zone == 0 && !Game::TrackGenerator::IsTurnOrFork(&d); });
    brisol::Ref<TrackPiece> start = First(straight);
    start->PlannedIds = brisol::New<brisol::List<int32_t>>();
    start->PlannedIds->Add(203);
    start->PlannedIds->Add(straight);
    start->PlannedIds->Add(straight);
    start->ExtendTrack(false, m_Generator->PlannedList, 0);
    ASSERT_TRUE(Exists(start->Next));
    EXPECT_EQ(start->Next->PieceId, straight);
    ASSERT_FALSE(start->Next->PlannedIds.IsNull());
    EXPECT_EQ(start->Next->PlannedIds->get_Count(), 1);
    bool warned = false;
    for (const std::string& warning : Warnings())
        warned = warned || warning.find("203") != std::string::npos;
    EXPECT_TRUE(warned);
}

// The runner's spawn with a plan: the new piece hangs on the branch exit and
// carries exactly the ids it was given, in place of any plan of its own.
TEST_F(TrackExtensionTest, ASpawnForTheRunnerCarriesItsPlan)
{
    BuildWithModels(0);
    const int32_t straight =
        FindId([](const Game::PieceDefinition& d)
               { return d.Id < 200 && d.Zone == 0 && !Game::TrackGenerator::IsTurnOrFork(&d); });
    brisol::Ref<TrackPiece> start = First(straight);
    Game::RunnerTrackPiece* link = Game::TrackPieceRunnerLink::Of(start);
    ASSERT_NE(link, nullptr);
    link->SpawnNextPlanned(straight, {straight, 7, straight});
    ASSERT_TRUE(Exists(start->Branch));
    const brisol::Ref<brisol::List<int32_t>> planned = start->Branch->PlannedIds;
    ASSERT_FALSE(planned.IsNull());
    ASSERT_EQ(planned->get_Count(), 3);
    EXPECT_EQ(planned->get_Item(1), 7);
}

// The switch fork's marker names the exit that leads on to the target
// environment; the value runs down that side until the transition's end.
TEST_F(TrackExtensionTest, TheSwitchForkHandsItsTargetToTheMarkedExitOnly)
{
    BuildWithModels(0);
    ASSERT_FALSE(m_Generator->GetPieceDefinition(55).IsNull());
    const int32_t straight =
        FindId([](const Game::PieceDefinition& d)
               { return d.Id < 200 && d.Zone == 0 && !Game::TrackGenerator::IsTurnOrFork(&d); });
    struct Case
    {
        bool flag;
        int32_t mainValue;
        int32_t branchValue;
    };
    for (const Case c : {Case{true, 3, -1}, Case{false, -1, 3}})
    {
        brisol::Ref<TrackPiece> fork = First(55);
        brisol::Ref<Game::TrackMarker> marker =
            Child(fork->get_gameObject(), "Marker", {})->AddComponent<Game::TrackMarker>();
        marker->Flag = c.flag;
        marker->TargetEnvironment = 3;
        brisol::Ref<TrackPiece> main = fork->SpawnNext(straight, false);
        brisol::Ref<TrackPiece> branch = fork->SpawnNext(straight, true);
        EXPECT_EQ(main->CarriedValue, c.mainValue) << c.flag;
        EXPECT_EQ(branch->CarriedValue, c.branchValue) << c.flag;
        brisol::Ref<TrackPiece> marked = c.flag ? main : branch;
        EXPECT_EQ(marked->SpawnNext(straight, false)->CarriedValue, 3) << "handed down the chain";
        if (!m_Generator->GetPieceDefinition(281).IsNull())
        {
            EXPECT_EQ(marked->SpawnNext(281, false)->CarriedValue, -1) << "the transition's end takes it";
        }
        fork->ReleaseChain();
    }
}

// The fork's marker is set up at each use of its model, a reused one too: the
// exit on the marked side carries the target, never the zero of a marker
// left as it was made, and the next fork offers another target.
TEST_F(TrackExtensionTest, ASpawnedSwitchForkCarriesItsMarkersTarget)
{
    BuildWithModels(0);
    MarkForkModels();
    const int32_t straight =
        FindId([](const Game::PieceDefinition& d)
               { return d.Id < 200 && d.Zone == 0 && !Game::TrackGenerator::IsTurnOrFork(&d); });
    Game::TrackMarker::SetLastTarget(-1);
    int32_t previous = -1;
    for (int round = 0; round < 4; ++round)
    {
        brisol::Ref<TrackPiece> fork = First(55);
        const brisol::Ref<Game::TrackMarker> marker =
            fork->get_gameObject()->GetComponentInChildren<Game::TrackMarker>(true);
        ASSERT_FALSE(marker.IsNull());
        EXPECT_NE(marker->TargetEnvironment, 0) << "round " << round << ": the current environment";
        EXPECT_NE(marker->TargetEnvironment, previous) << "round " << round;
        previous = marker->TargetEnvironment;
        const brisol::Ref<TrackPiece> main = fork->SpawnNext(straight, false);
        const brisol::Ref<TrackPiece> branch = fork->SpawnNext(straight, true);
        EXPECT_EQ((marker->Flag ? main : branch)->CarriedValue, marker->TargetEnvironment) << round;
        EXPECT_EQ((marker->Flag ? branch : main)->CarriedValue, -1) << round;
        fork->ReleaseChain();
    }
}

// Mended: a marker with no environment manager or no current environment
// to choose by keeps its target rather than failing, which would leave its
// fork half set up (no layout, no path).
TEST_F(TrackExtensionTest, AForkWithoutEnvironmentsIsStillSetUpWhole)
{
    BuildWithModels(0);
    MarkForkModels();
    for (const bool noManager : {false, true})
    {
        if (noManager)
            Game::EnvironmentManager::SetInstance(nullptr);
        else
            m_Manager->current = nullptr;
        brisol::Ref<TrackPiece> fork = First(55);
        EXPECT_FALSE(fork->Layout.IsNull()) << noManager;
        EXPECT_GE(fork->Waypoints->get_Count(), 2) << noManager;
        EXPECT_EQ(fork->get_gameObject()->GetComponentInChildren<Game::TrackMarker>(true)->TargetEnvironment, 1)
            << noManager;
        fork->ReleaseChain();
    }
    Game::EnvironmentManager::SetInstance(m_Manager);
}

} // namespace

namespace
{
// A chain far longer than any run's goes back without exhausting the stack,
// and links that loop back release each piece once.
TEST_F(TrackExtensionTest, ReleasingALongOrLoopingChainReleasesEachPieceOnce)
{
    BuildWithModels(0);
    constexpr int kPieces = 100000;
    std::vector<brisol::Ref<TrackPiece>> chain;
    chain.reserve(kPieces);
    for (int i = 0; i < kPieces; ++i)
    {
        chain.push_back(NewPiece(9));
        if (i > 0)
        {
            chain[static_cast<size_t>(i) - 1]->Next = chain.back();
            chain.back()->Previous = chain[static_cast<size_t>(i) - 1];
        }
    }
    chain.back()->Next = chain.front();
    chain[kPieces / 2]->Branch = chain[10];
    chain.front()->ReleaseChain();
    for (const int i : {0, 10, kPieces / 2, kPieces - 1})
    {
        EXPECT_TRUE(chain[static_cast<size_t>(i)]->Next.IsNull()) << i;
        EXPECT_TRUE(chain[static_cast<size_t>(i)]->Branch.IsNull()) << i;
    }
}
} // namespace
