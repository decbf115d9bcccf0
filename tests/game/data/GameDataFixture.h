#pragma once

// The scripting runtime with the engine's and the game's script classes, a
// capture of the engine log, and an empty configuration store (no resources,
// no local file) unless a test loads its own texts.

#include "game/common/GameClasses.h"
#include "game/data/GameConfig.h"
#include "game/data/JsonTree.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <string>
#include <vector>

class GameDataTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        Game::RegisterGameClasses();
        ScriptedSceneTest::SetUp();
        LoadConfig({});
        m_Log.Take();
    }

    void TearDown() override
    {
        brisol::ResetClassStatics();
        ScriptedSceneTest::TearDown();
    }

    // The store as the game would fill it from these texts.
    void LoadConfig(Game::GameConfig::Sources sources)
    {
        if (!sources.baseText)
            sources.baseText = "";
        if (!sources.jsonAssetText)
            sources.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(sources);
    }

    void LoadBaseConfig(const std::string& text)
    {
        Game::GameConfig::Sources sources;
        sources.baseText = text;
        LoadConfig(sources);
    }

    std::vector<std::string> Warnings()
    {
        std::vector<std::string> warnings;
        for (const LogCapture::Entry& entry : m_Log.Take())
        {
            if (entry.type == kLogTypeWarning)
                warnings.push_back(entry.message);
        }
        return warnings;
    }

    static brisol::Ref<brisol::String> Text(const char* text) { return brisol::NewStringFromUTF8(text); }
    static brisol::Ref<brisol::String> Text(const std::string& text) { return Text(text.c_str()); }

    LogCapture m_Log;
};
