#pragma once

// The game's root with its services on a stepped player whose local time is
// the virtual wall clock, over an empty player preferences store.

#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/services/PlayTimeClock.h"
#include "platform/brisol/DateTime.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

class BadgeFrameTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        GameFrameTest::SetUp();
        brisol::SetWallClockSource(&foundation::GetWallClockTime);
        ClearPreferences();
    }
    void TearDown() override
    {
        brisol::SetWallClockSource(nullptr);
        ClearPreferences();
        GameFrameTest::TearDown();
    }

    static void ClearPreferences()
    {
        foundation::UserDefaults& store = foundation::UserDefaults::Standard();
        for (const auto& [key, value] : store.GetDictionaryRepresentation())
            store.RemoveObject(key);
    }

    // A root object with the registry's services, started by one frame.
    void StartServices()
    {
        m_Root = Make("GameRoot");
        m_Root->AddComponent<Game::ServiceRegistry>();
        Frame(0.02);
        clock = Game::ServiceRegistry::Get<Game::PlayTimeClock>();
        store = Game::ServiceRegistry::Get<Game::SaveDataStore>();
    }

    // As the next run of the game finds its services.
    void Restart()
    {
        OrvexEngine::Object::DestroyImmediate(brisol::Ref<OrvexEngine::Object>(m_Root.Get()));
        brisol::ResetClassStatics();
        Game::GameConfig::Sources sources;
        sources.baseText = "";
        sources.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(sources);
        StartServices();
    }

    brisol::Ref<Game::PlayTimeClock> clock;
    brisol::Ref<Game::SaveDataStore> store;

private:
    brisol::Ref<OrvexEngine::GameObject> m_Root;
};
