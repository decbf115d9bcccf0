// The end of a failed section: at every piece change the runner has the
// current piece spawn the section's exit piece, planned to be followed by the
// environment's run of end pieces, named in the environment's data.

#include "tests/game/gameplay/Frames/HazardFrameFixture.h"

#include "game/common/PieceIdNames.h"
#include "game/gameplay/EnvironmentDefinition.h"
#include "game/gameplay/EnvironmentManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using Game::EnvironmentDefinition;
using Game::EnvironmentManager;

class RunnerSectionEndTest : public HazardFrameTest
{
protected:
    void SetUp() override
    {
        HazardFrameTest::SetUp();
        StartOn(track[0], 12.0f);
        Step();
        manager = Make("Environments")->AddComponent<EnvironmentManager>();
        EnvironmentManager::SetInstance(manager);
        manager->current = brisol::New<EnvironmentDefinition>();
        MessagesOfType(kLogTypeWarning);
    }

    void TearDown() override
    {
        EnvironmentManager::SetInstance(nullptr);
        HazardFrameTest::TearDown();
    }

    void SetEndPieces(const char* name, int32_t count)
    {
        manager->current->text39 = brisol::NewStringFromUTF8(name);
        manager->current->count40 = count;
    }

    FixtureTrack track{8, 40.0f, 8};
    brisol::Ref<EnvironmentManager> manager;
};

TEST_F(RunnerSectionEndTest, AFailedSectionSpawnsItsExitWithTheEndPiecesPlanned)
{
    SetEndPieces("12", 3);
    runner->SectionFailed = true;
    runner->SetCurrentPiece(track[1]);
    ASSERT_EQ(track[1]->spawns.size(), 1u);
    EXPECT_EQ(track[1]->spawns[0].id, 71);
    EXPECT_EQ(track[1]->spawns[0].plannedIds, (std::vector<int>{12, 12, 12}));
    EXPECT_TRUE(runner->SectionEndSpawned);
    EXPECT_TRUE(MessagesOfType(kLogTypeWarning).empty());
}

TEST_F(RunnerSectionEndTest, WithoutAFailedSectionNothingIsSpawned)
{
    SetEndPieces("12", 3);
    runner->SetCurrentPiece(track[1]);
    EXPECT_TRUE(track[1]->spawns.empty());
    EXPECT_FALSE(runner->SectionEndSpawned);
}

// A name that is no piece id plans no end pieces and says so once.
TEST_F(RunnerSectionEndTest, ANameThatIsNoPieceIdPlansNothing)
{
    runner->SectionFailed = true;
    for (const char* name : {"", "Tunnel", "-3", " 12", "12x", "99999999999"})
    {
        SetEndPieces(name, 4);
        track[1]->spawns.clear();
        runner->SetCurrentPiece(track[1]);
        ASSERT_EQ(track[1]->spawns.size(), 1u) << name;
        EXPECT_TRUE(track[1]->spawns[0].plannedIds.empty()) << name;
        EXPECT_EQ(MessagesOfType(kLogTypeWarning).size(), 1u) << name;
    }
}

// The change of piece still goes on to its end: the passed pieces go back to
// their pools as on any change.
TEST_F(RunnerSectionEndTest, AfterABadNameThePassedPiecesStillGoBackToTheirPools)
{
    SetEndPieces("Tunnel", 4);
    runner->SectionFailed = true;
    for (int i = 1; i < 4; ++i)
        runner->SetCurrentPiece(track[i]);
    EXPECT_EQ(track[0]->returns, 1);
    EXPECT_EQ(track[3], runner->CurrentPiece);
}

// The repeat count comes from data: a huge one must not become a huge plan.
TEST_F(RunnerSectionEndTest, AHugeRepeatCountIsHeldToABoundedPlan)
{
    SetEndPieces("12", 2147483647);
    runner->SectionFailed = true;
    runner->SetCurrentPiece(track[1]);
    ASSERT_EQ(track[1]->spawns.size(), 1u);
    EXPECT_LE(track[1]->spawns[0].plannedIds.size(), 64u);
    EXPECT_FALSE(track[1]->spawns[0].plannedIds.empty());
}

TEST(PieceIdByName, ReadsDigitsOnly)
{
    EXPECT_EQ(Game::PieceIdByName("71"), std::optional<int32_t>(71));
    EXPECT_EQ(Game::PieceIdByName("0"), std::optional<int32_t>(0));
    for (const char* bad : {"", "+1", "-1", "1 ", "0x10", "2147483648"})
        EXPECT_EQ(Game::PieceIdByName(bad), std::nullopt) << bad;
}
} // namespace
