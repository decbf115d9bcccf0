#pragma once

// The menu screens under a woken UI manager: title, hub, status bar, the
// hub's destinations, the dialogs and the run HUD, with a player record and
// a run controller that only answers its state (disabled, so a run view
// starts no run).

#include "game/gameplay/RunController.h"
#include "game/screens/ChallengeScreen.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/ContentListScreen.h"
#include "game/screens/HubScreen.h"
#include "game/screens/LeaderboardScreen.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/OptionsScreen.h"
#include "game/screens/RunHud.h"
#include "game/screens/StatsScreen.h"
#include "game/screens/StatusBar.h"
#include "game/screens/StoreTabScreen.h"
#include "game/screens/TitleScreen.h"
#include "game/services/StateRegistry.h"
#include "platform/foundation/Bundle.h"
#include "tests/game/screens/ScreensFrameFixture.h"
#include "tests/support/TemporaryHome.h"

#include <cstdio>
#include <fstream>

class MenuScreensTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        // The record saves with the application's version.
        std::ofstream(m_Bundle / "Info.txt") << "CFBundleVersion = 1.4.2\n";
        const char* arguments[] = {"test", "--bundle", m_Bundle.Path().c_str()};
        foundation::SetProcessArguments(3, arguments);
        ScreensFrameTest::SetUp();
        Make("State")->AddComponent<Game::StateRegistry>()->GetPlayerRecord();
        m_Controller = Make("Controller")->AddComponent<Game::GameController>();
        m_Controller->set_enabled(false);
        m_Bar = AddPart<Game::StatusBar>("Bar");
        m_Title = AddPart<Game::TitleScreen>("Title");
        m_Hub = AddPart<Game::HubScreen>("Hub");
        m_Store = AddPart<Game::StoreTabScreen>("Store");
        m_Challenges = AddPart<Game::ChallengeScreen>("Challenges");
        m_Leaderboard = AddPart<Game::LeaderboardScreen>("Leaderboard");
        m_Stats = AddPart<Game::StatsScreen>("Stats");
        m_Options = AddPart<Game::OptionsScreen>("Options");
        m_Content = AddPart<Game::ContentListScreen>("Content");
        m_Message = AddPart<Game::MessagePopup>("Message");
        m_Dialog = AddPart<Game::ConfirmDialog>("Dialog");
        m_RunHud = AddPart<Game::RunHud>("RunHud");
        BeforeWake();
        Wake(true);
        m_Log.Take();
    }

    void TearDown() override
    {
        // The next test's record starts fresh.
        if (const Ref<Game::StateRegistry> state = Game::StateRegistry::Instance())
        {
            std::remove(state->GetSavePathA().c_str());
            std::remove(state->GetSavePathB().c_str());
        }
        ScreensFrameTest::TearDown();
        const char* arguments[] = {"test"};
        foundation::SetProcessArguments(1, arguments);
    }

    // Fills in what the parts read as they wake.
    virtual void BeforeWake() {}

    template <typename T>
    static bool Shown(const Ref<T>& part)
    {
        return part->get_gameObject()->get_activeSelf();
    }

    TemporaryFolder m_Bundle;
    Ref<Game::GameController> m_Controller;
    Ref<Game::StatusBar> m_Bar;
    Ref<Game::TitleScreen> m_Title;
    Ref<Game::HubScreen> m_Hub;
    Ref<Game::StoreTabScreen> m_Store;
    Ref<Game::ChallengeScreen> m_Challenges;
    Ref<Game::LeaderboardScreen> m_Leaderboard;
    Ref<Game::StatsScreen> m_Stats;
    Ref<Game::OptionsScreen> m_Options;
    Ref<Game::ContentListScreen> m_Content;
    Ref<Game::MessagePopup> m_Message;
    Ref<Game::ConfirmDialog> m_Dialog;
    Ref<Game::RunHud> m_RunHud;
};
