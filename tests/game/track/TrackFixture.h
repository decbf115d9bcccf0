#pragma once

// A world with the five environments, the recording runner, a controller of
// a chosen device tier and a track generator whose table is built for the
// environment the test asks for.

#include "game/gameplay/Environment.h"
#include "game/track/RunQueries.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Transform.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "game/gameplay/RunController.h"
#include "tests/support/RecordingRunner.h"

class TrackTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<TrackDoubles::RecordingRunner, TrackDoubles::TieredController>();
        GameFrameTest::SetUp();
        m_World = brisol::New<OrvexEngine::GameObject>(Text("World"));
        m_Manager = m_World->AddComponent<Game::EnvironmentManager>();
        Game::EnvironmentManager::SetInstance(m_Manager);
        for (int32_t index = 0; index < 5; ++index)
        {
            brisol::Ref<Game::EnvironmentDefinition> environment = brisol::New<Game::EnvironmentDefinition>();
            environment->index = index;
            m_Manager->availableByIndex->Add(index, environment);
        }
        m_Runner = m_World->AddComponent<TrackDoubles::RecordingRunner>();
        m_Controller = m_World->AddComponent<TrackDoubles::TieredController>();
        UseEnvironment(0);
        m_Generator = m_World->AddComponent<Game::TrackGenerator>();
        // The world has no environment catalogue; the manager's complaint
        // about it is not what the track's tests watch.
        m_Log.Take();
    }

    void LoadBaseConfig(const std::string& text)
    {
        Game::GameConfig::Sources sources;
        sources.baseText = text;
        sources.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(sources);
    }

    std::vector<std::string> Warnings() { return MessagesOfType(kLogTypeWarning); }

public:
    void UseEnvironment(int32_t index)
    {
        m_Manager->current = m_Manager->availableByIndex->get_Item(index);
    }

    // The generator's table for an environment, built afresh.
    Game::TrackGenerator& Build(int32_t environment)
    {
        UseEnvironment(environment);
        m_Generator->Init();
        return *m_Generator;
    }

    brisol::Ref<Game::TrackPiece> NewPiece(int32_t id)
    {
        brisol::Ref<Game::TrackPiece> piece =
            brisol::New<OrvexEngine::GameObject>(Text("Piece"))->AddComponent<Game::TrackPiece>();
        piece->PieceId = id;
        piece->Definition = m_Generator->GetPieceDefinition(id);
        return piece;
    }

protected:
    brisol::Ref<OrvexEngine::GameObject> m_World;
    brisol::Ref<Game::EnvironmentManager> m_Manager;
    brisol::Ref<TrackDoubles::RecordingRunner> m_Runner;
    brisol::Ref<TrackDoubles::TieredController> m_Controller;
    brisol::Ref<Game::TrackGenerator> m_Generator;
};
