#pragma once

// The game-centre receivers on a stepped player with the native plugin's
// messages going through the engine's real queue (delivered at the next
// frame), the player's pauses recorded, and a listener that writes every
// event it hears as a line.

#include "Runtime/Mono/NativeSendMessageQueue.h"
#include "game/pluginbridges/gamecentre/GameCenterManager.h"
#include "game/pluginbridges/gamecentre/GameCenterMultiplayerManager.h"
#include "platform/foundation/EngineHooks.h"
#include "tests/game/GameCentreStandIn.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/support/TemporaryHome.h"

#include <functional>
#include <string>
#include <vector>

class GameCentreListener : public brisol::Object
{
    BRISOL_CLASS(GameCentreListener, brisol::Object)

public:
    void OnText(brisol::Ref<brisol::String> text)
    {
        // The line is written before the callback runs, so it is recorded even if the callback
        // destroys the sender.
        lines.push_back("text " + brisol::StringToUTF8(text.Get()));
        if (during)
            during();
    }
    void OnNotice() { lines.push_back("notice"); }
    void OnCount(int32_t count) { lines.push_back("count " + std::to_string(count)); }
    void OnPlayers(brisol::Ref<Game::GameCenterPlayer::RecordList> players)
    {
        lines.push_back("players " + std::to_string(players->get_Count()));
    }
    void OnScores(brisol::Ref<Game::GameCenterScore::RecordList> scores)
    {
        std::string line = "scores";
        for (int32_t index = 0; index < scores->get_Count(); ++index)
            line += " " + std::to_string(scores->get_Item(index)->value);
        lines.push_back(line);
    }

    std::vector<std::string> lines;
    // What a text handler does besides recording, while the event is raised.
    std::function<void()> during;
};

class GameCentreFrameTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        // The hooks are shared by the whole process, so they are saved before being replaced and
        // restored in TearDown.
        m_SavedHooks = foundation::GetEngineHooks();
        foundation::EngineHooks hooks;
        hooks.sendMessage = QueueNativeSendMessage;
        hooks.setPaused = [](bool paused) { Pauses().push_back(paused); };
        foundation::SetEngineHooks(hooks);
        // The record outlives a single test; without this, pauses from an earlier one would be
        // compared too.
        Pauses().clear();
        m_Holder = Make("Plugins");
        manager = m_Holder->AddComponent<Game::GameCenterManager>();
        multiplayer = Make("Matches")->AddComponent<Game::GameCenterMultiplayerManager>();
        listener = brisol::New<GameCentreListener>();
    }

    void TearDown() override
    {
        gamecentre::ResetStandIn();
        foundation::SetEngineHooks(m_SavedHooks);
        GameFrameTest::TearDown();
    }

    // Makes a new delegate on each call, always on the same listener and method.
    brisol::Ref<Game::GameCenterTextHandler> TextHandler()
    {
        return brisol::MakeDelegate<Game::GameCenterTextHandler, &GameCentreListener::OnText>(listener);
    }
    brisol::Ref<Game::GameCenterCountHandler> CountHandler()
    {
        return brisol::MakeDelegate<Game::GameCenterCountHandler, &GameCentreListener::OnCount>(listener);
    }

    // Errors and exceptions the engine logged since the last call.
    int TakeFailures()
    {
        // Take empties the log, so a second call counts new entries only. Warnings and plain
        // messages add nothing.
        int failures = 0;
        for (const LogCapture::Entry& entry : m_Log.Take())
            failures += entry.type == kLogTypeError || entry.type == kLogTypeException;
        return failures;
    }

    static std::vector<bool>& Pauses()
    {
        static std::vector<bool> pauses;
        return pauses;
    }

    // The folder must be declared before the variable that takes its path, because members are
    // built in this order and destroyed in reverse.
    TemporaryFolder m_Home;
    ScopedEnvironmentVariable m_HomeVariable{"ORVEX_HOME", m_Home.Path().c_str()};
    ScopedGameCentre gameCentre;
    foundation::EngineHooks m_SavedHooks;
    brisol::Ref<OrvexEngine::GameObject> m_Holder;
    brisol::Ref<Game::GameCenterManager> manager;
    brisol::Ref<Game::GameCenterMultiplayerManager> multiplayer;
    brisol::Ref<GameCentreListener> listener;
};
