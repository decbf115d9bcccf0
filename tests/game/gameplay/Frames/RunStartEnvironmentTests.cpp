// A run's start enters the environment it starts in: the runner's list of
// environments entered and the first-entry statistic count it once, as a
// switch into it would.

#include "game/data/StatTracker.h"
#include "game/gameplay/Environment.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/gameplay/Frames/RunControllerDoubles.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::GameController;

// The controller is driven through doubles, but the entered environments are read from a real
// PlayerCharacter placed in the same scene.
class RunStartEnvironmentTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        controller = Make("GameController")->AddComponent<GameController>();
        // Set before the first frame, so that frame already runs against the doubles; the links
        // point at members of this fixture.
        controller->links = {&runner, &hud, &ui, &records};
        character = Make("Runner")->AddComponent<Game::PlayerCharacter>();
        Frame(1.0 / 60.0);
    }

    // A negative index means no current environment: -1 makes no manager at all, while 3 makes one
    // whose current definition has index 3.
    void StartIn(int32_t environment)
    {
        if (environment >= 0)
        {
            const Ref<Game::EnvironmentManager> manager =
                Make("Environments")->AddComponent<Game::EnvironmentManager>();
            manager->current = brisol::New<Game::EnvironmentDefinition>();
            manager->current->index = environment;
        }
        // No frame follows these two calls, so what the tests read must have happened within them.
        controller->PrepareRun();
        controller->StartRun();
    }

    Ref<GameController> controller;
    Ref<Game::PlayerCharacter> character;
    FakeRunner runner;
    RecordingHud hud;
    RecordingUi ui;
    FakeRecords records;
};

TEST_F(RunStartEnvironmentTest, TheEnvironmentARunStartsInIsEnteredOnce)
{
    StartIn(3);
    // Comparing the whole list also catches a repeat: {3, 3} would fail.
    EXPECT_EQ(character->EnvironmentsEntered, (std::vector<int32_t>{3}));
    EXPECT_EQ(Game::StatTracker::GetRunStat(24), 1);
}

TEST_F(RunStartEnvironmentTest, WithoutACurrentEnvironmentNothingIsEntered)
{
    StartIn(-1);
    EXPECT_TRUE(character->EnvironmentsEntered.empty());
    EXPECT_EQ(Game::StatTracker::GetRunStat(24), 0);
}
} // namespace
