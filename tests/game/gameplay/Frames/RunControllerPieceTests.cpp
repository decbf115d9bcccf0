#include "game/data/StatTracker.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/track/PieceTraits.h"
#include "scriptapi/Object.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/gameplay/Frames/FixtureTrack.h"
#include "tests/game/gameplay/Frames/RunControllerDoubles.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace
{
using Game::GameController;
using Game::kTraitBlock;
using Game::kTraitJumpedPillars;
using Game::kTraitJumpGap;
using Game::kTraitPillars;
using Game::kTraitSlide;
using Game::kTraitSpecialZone;
using Game::kTraitTransition;
using Game::StatTracker;

// Every statistic a passed piece can count.
constexpr int32_t kPieceStatistics[] = {32, 34, 35, 36, 37, 51, 52, 62};

// The controller as the scene starts it: its Start subscribes it to the
// runner's piece changes, which the tests raise as the runner would.
class RunControllerPieceTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        controller = Make("GameController")->AddComponent<GameController>();
        controller->links = {&runner, &hud, &ui, &records};
        Frame(1.0 / 60.0);
        StatTracker::ResetRun();
    }

    void TearDown() override
    {
        if (controller)
            OrvexEngine::Object::DestroyImmediate(brisol::Ref<OrvexEngine::Object>(controller->get_gameObject().Get()));
        GameFrameTest::TearDown();
    }

    std::map<int32_t, int32_t> CountedStatistics()
    {
        std::map<int32_t, int32_t> counted;
        for (const int32_t statistic : kPieceStatistics)
            if (const int32_t value = StatTracker::GetRunStat(statistic); value != 0)
                counted[statistic] = value;
        return counted;
    }

    brisol::Ref<GameController> controller;
    FakeRunner runner;
    RecordingHud hud;
    RecordingUi ui;
    FakeRecords records;
};

// The piece left behind counts its statistics once; the two stunt pieces
// only while the runner keeps its feet.
TEST_F(RunControllerPieceTest, APassedPieceCountsItsStatisticsOnce)
{
    struct Case
    {
        std::string name;
        int id;
        std::set<int32_t> traits;
        bool fork, stumbling;
        std::map<int32_t, int32_t> counted;
    };
    const Case cases[] = {
        {"plain", 1, {}, false, false, {}},
        {"gap", 93, {kTraitJumpGap}, false, false, {{32, 1}}},
        {"slide", 50, {kTraitSlide}, false, false, {{51, 1}, {34, 1}}},
        {"pillars", 15, {kTraitPillars}, false, false, {{52, 1}}},
        {"jumped pillars", 111, {kTraitJumpedPillars}, false, false, {{62, 1}}},
        {"gap and pillars", 18, {kTraitJumpGap, kTraitJumpedPillars}, false, false, {{32, 1}, {62, 1}}},
        {"uncounted traits", 1, {kTraitBlock, kTraitTransition, kTraitSpecialZone}, false, false, {}},
        {"fork", 14, {}, true, false, {{34, 1}}},
        {"listed junction", 217, {}, false, false, {{34, 1}}},
        {"stunt 52", 52, {}, false, false, {{35, 1}}},
        {"stunt 52 stumbling", 52, {}, false, true, {}},
        {"stunt 54", 54, {}, false, false, {}},
        {"stunt 161", 161, {}, false, false, {{36, 1}}},
        {"stunt 161 stumbling", 161, {}, false, true, {}},
        {"tunnel 224 stumbling", 224, {}, false, true, {{37, 1}}},
        {"tunnel 249", 249, {}, false, false, {{37, 1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StatTracker::ResetRun();
        FixturePiece passed;
        passed.id = c.id;
        passed.traits = c.traits;
        passed.twoWay = c.fork;
        FixturePiece entered;
        runner.stumbling = c.stumbling;
        controller->refreshPieceNext = false;
        Game::RaisePieceChanged(&passed, &entered);
        EXPECT_EQ(CountedStatistics(), c.counted);
        EXPECT_TRUE(controller->refreshPieceNext);
    }
}

// The run's first piece has nothing before it, however much the piece
// entered would count.
TEST_F(RunControllerPieceTest, TheFirstPieceCountsNothing)
{
    FixturePiece entered;
    entered.id = 161;
    entered.traits = {kTraitJumpGap, kTraitSlide, kTraitPillars, kTraitJumpedPillars};
    entered.twoWay = true;
    Game::RaisePieceChanged(nullptr, &entered);
    EXPECT_EQ(CountedStatistics(), (std::map<int32_t, int32_t>{}));
    EXPECT_TRUE(controller->refreshPieceNext);
}

// The power-up button follows the piece entered: gone without one, on a
// piece that restricts power-ups and on piece 70, back on the next plain
// piece.
TEST_F(RunControllerPieceTest, ThePowerUpButtonFollowsThePieceEntered)
{
    struct Case
    {
        std::string name;
        bool present;
        int id;
        bool restricts;
        bool available;
    };
    const Case cases[] = {
        {"plain", true, 1, false, true},
        {"restricting", true, 1, true, false},
        {"plain again", true, 71, false, true},
        {"piece 70", true, 70, false, false},
        {"piece 69", true, 69, false, true},
        {"no piece", false, 1, false, false},
    };
    FixturePiece previous;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FixturePiece entered;
        entered.id = c.id;
        entered.blocking = c.restricts;
        Game::RaisePieceChanged(&previous, c.present ? &entered : nullptr);
        EXPECT_EQ(hud.powerUpButtonAvailable, c.available);
    }
}

// A destroyed controller no longer hears the runner, and nothing of the
// runner's keeps hold of it: a scene's controllers would otherwise pile up
// behind the runner's event, one for every scene loaded.
TEST_F(RunControllerPieceTest, ADestroyedControllerStopsCounting)
{
    const GameController* destroyed = controller.Get();
    OrvexEngine::Object::DestroyImmediate(brisol::Ref<OrvexEngine::Object>(controller->get_gameObject().Get()));
    const bool stillTheInstance = GameController::get_Instance().Get() == destroyed;
    EXPECT_EQ(destroyed->GetRefCount(), 1 + (stillTheInstance ? 1 : 0)) << "held by the test and the class alone";
    controller = nullptr;
    FixturePiece passed;
    passed.traits = {kTraitJumpGap};
    FixturePiece entered;
    entered.blocking = true;
    Game::RaisePieceChanged(&passed, &entered);
    EXPECT_EQ(StatTracker::GetRunStat(32), 0);
    EXPECT_TRUE(hud.powerUpButtonAvailable);
}
} // namespace
