#pragma once

// The game's components on a stepped, headless player, with the engine log
// captured and an empty configuration store.

#include "Runtime/Physics/PhysicsClassList.h"
#include "game/common/GameClasses.h"
#include "game/data/GameConfig.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/support/FrameFixture.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

class GameFrameTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        Game::RegisterGameClasses();
        // As the player does: the runner's trigger message takes a collider.
        RegisterPhysicsClasses();
        FrameFixture::SetUp();
        Game::GameConfig::Sources sources;
        sources.baseText = "";
        sources.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(sources);
        m_Log.Take();
    }

    void TearDown() override
    {
        // Class-wide state (the registry's services, the tables) starts anew
        // in every test, as in every run of the game.
        brisol::ResetClassStatics();
        FrameFixture::TearDown();
    }

    brisol::Ref<OrvexEngine::GameObject> Make(const char* name)
    {
        return brisol::New<OrvexEngine::GameObject>(Text(name));
    }

    std::vector<std::string> MessagesOfType(LogType type)
    {
        std::vector<std::string> messages;
        for (const LogCapture::Entry& entry : m_Log.Take())
        {
            if (entry.type == type)
                messages.push_back(entry.message);
        }
        return messages;
    }

    static brisol::Ref<brisol::String> Text(const char* text) { return brisol::NewStringFromUTF8(text); }
    static brisol::Ref<brisol::String> Text(const std::string& text) { return Text(text.c_str()); }

    LogCapture m_Log;
};
