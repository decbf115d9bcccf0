#pragma once

// What a run of the built game scene needs before its first run that the
// scene does not carry yet, for the tests that play it through bilm's
// shell: the registry's own speed words as the run reads them, environment 1
// as the current one and its piece models in the model pool. The player has
// done the tutorial, so the run is an ordinary one.

#include "game/gameplay/Environment.h"
#include "game/gameplay/RunController.h"
#include "game/services/StateRegistry.h"
#include "game/track/TrackPiece.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/PlayerPrefs.h"
#include "tests/support/RegistryRecords.h"

inline void PrepareFirstSceneRun()
{
    if (!Game::EnvironmentManager::Instance())
    {
        const brisol::Ref<OrvexEngine::GameObject> holder =
            brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("Environments"));
        const brisol::Ref<Game::EnvironmentManager> manager = holder->AddComponent<Game::EnvironmentManager>();
        manager->current = brisol::New<Game::EnvironmentDefinition>();
        manager->current->index = 1;
    }
    Game::TrackPiece::BuildModelRegistry();
    Game::TrackPiece::PreloadModels();
    constexpr int32_t kTutorialDone = 2;
    OrvexEngine::PlayerPrefs::SetInt(brisol::NewStringFromUTF8(Game::GameController::kTutorialStateKey),
                                     kTutorialDone);
}
