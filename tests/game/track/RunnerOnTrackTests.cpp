// The real runner and run controller on the track's own pieces: the run's
// first pieces come from the pools, the runner starts on the start piece,
// follows piece after piece, extends the track ahead of itself and sends the
// pieces it passed back to their pool.

#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/services/GameplayQueries.h"
#include "game/track/RunQueries.h"
#include "game/track/TrackPiece.h"
#include "game/track/TrackPieceRunnerLink.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Transform.h"
#include "tests/game/track/PieceChainFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Game::PlayerCharacter;
using Game::TrackPiece;

constexpr double kFrame = 1.0 / 60.0;

class RunnerOnTrackTest : public PieceChainTest
{
protected:
    void SetUp() override
    {
        PieceChainTest::SetUp();
        // The run's own runner in place of the recording one.
        OrvexEngine::Object::DestroyImmediate(m_Runner);
        m_Player = Make("Runner")->AddComponent<PlayerCharacter>();
        BuildWithModels(1);
        Frame(kFrame);
        // A player past the tutorial: the run is an ordinary one.
        OrvexEngine::PlayerPrefs::SetInt(TutorialStateKey(), 2);
    }

    void TearDown() override
    {
        OrvexEngine::PlayerPrefs::DeleteKey(TutorialStateKey());
        PieceChainTest::TearDown();
    }

    static brisol::Ref<brisol::String> TutorialStateKey()
    {
        return brisol::NewStringFromUTF8(Game::GameController::kTutorialStateKey);
    }

    void StartRun(float speed)
    {
        m_Controller->PrepareRun();
        m_Controller->StartRun();
        m_Player->SetSpeed(speed);
    }

    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Frame(kFrame);
    }

    TrackPiece* Current() { return Game::TrackPieceRunnerLink::PieceOf(m_Player->CurrentPiece); }

    float LengthAhead()
    {
        float length = 0.0f;
        for (brisol::Ref<TrackPiece> piece(Current()); Exists(piece); piece = piece->Next)
            length += piece->Length;
        return length;
    }

    brisol::Ref<PlayerCharacter> m_Player;
};

TEST_F(RunnerOnTrackTest, TheRunnerFollowsThePiecesAndPassedOnesGoBackToThePool)
{
    // Pooled objects come back as new pieces: what was entered is noted as
    // it was entered.
    std::vector<int32_t> ids, serials;
    const int handler = PlayerCharacter::AddPieceChanged(
        [&](Game::RunnerTrackPiece*, Game::RunnerTrackPiece* current)
        {
            TrackPiece* piece = Game::TrackPieceRunnerLink::PieceOf(current);
            ids.push_back(piece == nullptr ? -1 : piece->PieceId);
            serials.push_back(piece == nullptr ? -1 : piece->SerialNumber);
        });
    StartRun(12.0f);
    const brisol::Ref<TrackPiece> start = m_Controller->startPiece;
    ASSERT_TRUE(Exists(start));
    Step(1);
    EXPECT_EQ(Current(), start.Get());

    Step(360);
    PlayerCharacter::RemovePieceChanged(handler);
    // Seventy-odd units of ten-unit pieces: the runner is several pieces on,
    // standing on the path of the piece it is on.
    ASSERT_NE(Current(), nullptr);
    ASSERT_GE(ids.size(), 6u);
    EXPECT_EQ(ids[0], 10);
    EXPECT_EQ(ids[1], 6);
    for (size_t i = 1; i < serials.size(); ++i)
        EXPECT_GT(serials[i], serials[i - 1]) << "entered " << i << " is a piece spawned after the one before";
    EXPECT_GT(m_Player->get_transform()->get_position().z, 60.0f);
    ASSERT_GE(Current()->PathPoints.size(), 2u);
    EXPECT_NEAR(m_Player->get_transform()->get_position().x, Current()->PathPoints[0].x, 1e-3f);
    // The track reaches at least the runner's look-ahead past its piece.
    EXPECT_GE(LengthAhead(), m_Player->lookAhead);

    // Out of the pool are only the kept passed pieces and those from the
    // runner's piece on; the others went back and came out again as new ones.
    EXPECT_LE(m_Player->passedPieces.size(), static_cast<size_t>(m_Player->passedPiecesKept));
    size_t ahead = 0;
    for (brisol::Ref<TrackPiece> piece(Current()); Exists(piece); piece = piece->Next)
        ++ahead;
    const brisol::Ref<ScriptLibs::PrefabPool> pieces = m_Track->prefabPools->get_Item(0);
    EXPECT_EQ(static_cast<size_t>(pieces->spawnedInstances->get_Count()), m_Player->passedPieces.size() + ahead);
    EXPECT_LT(pieces->get_TotalCount(), Current()->SerialNumber - serials[0] + 1);

    // What the track asks of the runner by name answers its real state.
    namespace Q = Game::GameplayQueries;
    const auto runner = Q::FindComponent(Q::kPlayerCharacterClass);
    ASSERT_EQ(runner.Get(), static_cast<OrvexEngine::MonoBehaviour*>(m_Player.Get()));
    EXPECT_EQ(Q::Member(runner, "get_CurrentPiece").Get(), static_cast<brisol::Object*>(Current()));
    EXPECT_FALSE(Q::Bool(runner, "get_IsLongBoost"));
    m_Player->IsLongBoost = true;
    m_Player->SpecialSequenceCount = 3;
    EXPECT_TRUE(Q::Bool(runner, "get_IsLongBoost"));
    EXPECT_EQ(Q::Int(runner, "get_SpecialSequenceCount"), 3);
    m_Player->Setup();
    EXPECT_FALSE(m_Player->IsLongBoost);
    EXPECT_EQ(Q::Member(runner, "get_CurrentPiece").Get(), nullptr);
}

// The track asks the run's runner, the one that published itself when it
// woke last, not whichever runner a search of the scene meets first.
TEST_F(RunnerOnTrackTest, TheTrackAsksTheRunsRunnerNotTheFirstRunnerOfTheScene)
{
    m_Player->SpecialSequenceCount = 5;
    EXPECT_EQ(Game::RunQueries::SpecialSequenceCount(), 5);
    const brisol::Ref<PlayerCharacter> published = Make("PublishedRunner")->AddComponent<PlayerCharacter>();
    published->SpecialSequenceCount = 2;
    EXPECT_EQ(Game::RunQueries::SpecialSequenceCount(), 2);
}
} // namespace

namespace
{
// The controller's first piece moves on as passed pieces go back, and a new
// run sends the whole last track back before it lays its own.
TEST_F(RunnerOnTrackTest, ANewRunSendsTheLastTrackBackWhole)
{
    StartRun(12.0f);
    Step(300);
    ASSERT_NE(Current(), nullptr);
    const brisol::Ref<TrackPiece> first = m_Controller->startPiece;
    ASSERT_TRUE(Exists(first));
    EXPECT_TRUE(first->get_gameObject()->get_activeSelf());
    ASSERT_FALSE(m_Player->passedPieces.empty());
    EXPECT_EQ(first.Get(), Game::TrackPieceRunnerLink::PieceOf(m_Player->passedPieces.front()));

    StartRun(12.0f);
    const brisol::Ref<ScriptLibs::PrefabPool> pieces = m_Track->prefabPools->get_Item(0);
    size_t chain = 0;
    for (brisol::Ref<TrackPiece> piece = m_Controller->startPiece; Exists(piece); piece = piece->Next)
        ++chain;
    EXPECT_EQ(m_Controller->startPiece->PieceId, 10);
    EXPECT_EQ(static_cast<size_t>(pieces->spawnedInstances->get_Count()), chain) << "nothing of the last track is out";
    EXPECT_EQ(m_Generator->LiveForks, 0);
}
} // namespace

namespace
{
// The runner keeps to a fork's main exit: once it is past the fork the
// branch goes back with all spawned after it, and the fork no longer counts
// among the live ones.
TEST_F(RunnerOnTrackTest, PassingAForkSendsTheUntakenExitBackAndCountsTheForkDown)
{
    BuildWithModels(0);
    const int32_t forkId =
        FindId([](const Game::PieceDefinition& d) { return d.Fork && !d.Trait(12) && d.Zone == 0; });
    ASSERT_GE(forkId, 0);
    m_Controller->PrepareRun();
    m_Generator->PlannedList->Add(forkId);
    m_Controller->StartRun();
    m_Player->SetSpeed(12.0f);
    const brisol::Ref<TrackPiece> fork = m_Controller->startPiece->Next;
    ASSERT_TRUE(Exists(fork));
    ASSERT_EQ(fork->PieceId, forkId);
    ASSERT_TRUE(Exists(fork->Next));
    ASSERT_TRUE(Exists(fork->Branch));
    EXPECT_EQ(m_Generator->LiveForks, 1);
    const TrackPiece* taken = fork->Next.Get();
    const int32_t branchSerial = fork->Branch->SerialNumber;

    for (int frame = 0; frame < 600 && Current() != taken; ++frame)
        Step(1);
    ASSERT_EQ(Current(), taken);
    Step(1);
    EXPECT_EQ(m_Generator->LiveForks, 0);
    const brisol::Ref<ScriptLibs::PrefabPool> pieces = m_Track->prefabPools->get_Item(0);
    for (int32_t i = 0; i < pieces->spawnedInstances->get_Count(); ++i)
        EXPECT_NE(pieces->spawnedInstances->get_Item(i)->GetComponent<TrackPiece>()->SerialNumber, branchSerial)
            << "the branch is back in the pool";
}
} // namespace
