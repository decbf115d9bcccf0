#pragma once

// The game's console on the stepped player beside the UI manager and the
// player's record: lines run as the console runs them, and the console's
// text read back.

#include "game/hud/DebugConsole.h"
#include "game/hud/GameDebugConsole.h"
#include "game/services/StateRegistry.h"
#include "tests/game/screens/ScreensFrameFixture.h"

#include <string>

class CommandsFrameTest : public ScreensFrameTest
{
protected:
    void SetUp() override
    {
        ScreensFrameTest::SetUp();
        m_Registry = Make("State")->AddComponent<Game::StateRegistry>();
        m_Player = m_Registry->GetPlayerRecord();
        Game::GameDebugConsole::Initialize();
    }

    static void Run(const std::string& line) { Game::DebugConsole::Execute(Text(line)); }

    static std::string ConsoleText()
    {
        const Ref<brisol::String> text = Game::DebugConsole::get_consoleText();
        return text ? text->ToUTF8() : std::string();
    }

    Ref<Game::StateRegistry> m_Registry;
    Ref<Game::StateRecord> m_Player;
};
