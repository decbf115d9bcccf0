#pragma once

#include "game/data/StateRecord.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/RunTuning.h"
#include "game/services/StateRegistry.h"
#include "game/services/UpgradeDefinition.h"
#include "scriptapi/PlayerPrefs.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/gameplay/Frames/RunControllerDoubles.h"

#include <gtest/gtest.h>

// A controller started in a scene with the player's state registry and no
// records link of the test's own: the controller reaches the registry and
// the stat tracker through the link it makes for itself. The tutorial is
// done, so every run is an ordinary one.
class RunRecordsFrameTest : public GameFrameTest
{
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int32_t kRunsBeforeTheScene = 7;

    void SetUp() override
    {
        GameFrameTest::SetUp();
        OrvexEngine::PlayerPrefs::SetInt(Text(Game::GameController::kTutorialStateKey), 2);
        registry = Make("State")->AddComponent<Game::StateRegistry>();
        tuning = Make("Tuning")->AddComponent<Game::RunTuning>();
        // Runs started before this scene: the controller's start hands the
        // count to the ad targeting.
        registry->GetPlayerRecord()->RunsStarted = kRunsBeforeTheScene;
        controller = Make("GameController")->AddComponent<Game::GameController>();
        controller->links.runner = &runner;
        controller->links.hud = &hud;
        controller->links.ui = &ui;
        Frame(kFrame);
    }

    // An owned upgrade at level 1 whose effect replaces, or (scaling) adds
    // the base times, the value of a registry statistic.
    void OwnUpgrade(int32_t id, Game::UpgradeStat stat, Game::EffectMode mode, double value)
    {
        const brisol::Ref<Game::UpgradeDefinition> upgrade = brisol::New<Game::UpgradeDefinition>();
        upgrade->Id = id;
        upgrade->StatKind = stat;
        upgrade->Mode = mode;
        upgrade->Values.fill(value);
        Game::UpgradeDefinition::Definitions()->Add(upgrade);
        const brisol::Ref<Game::StateRecord> player = registry->GetPlayerRecord();
        while (player->UpgradeLevels->get_Count() <= id)
            player->UpgradeLevels->Add(0);
        player->UpgradeLevels->set_Item(id, 1);
    }

    void StartRunning()
    {
        controller->PrepareRun();
        controller->StartRun();
        Frame(kFrame);
    }

    void DieAndEndTheRun()
    {
        runner.dead = true;
        for (int32_t frames = 0; frames < 100 && !controller->runOverHandled; ++frames)
            Frame(kFrame);
        ASSERT_TRUE(controller->runOverHandled);
        runner.dead = false;
    }

    brisol::Ref<Game::StateRegistry> registry;
    brisol::Ref<Game::RunTuning> tuning;
    brisol::Ref<Game::GameController> controller;
    FakeRunner runner;
    RecordingHud hud;
    RecordingUi ui;
};
