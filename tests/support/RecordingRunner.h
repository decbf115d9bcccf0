#pragma once

// The run's runner and controller as the track asks them by name: a runner
// whose state flags and current piece the test sets, recording the pieces it
// was put on in order, and the controller's device tier.

#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/track/MaterialSet.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/MonoBehaviour.h"

#include <array>
#include <vector>

namespace TrackDoubles
{
using brisol::Ref;

class RecordingRunner : public Game::PlayerCharacter
{
    BRISOL_CLASS(RecordingRunner, Game::PlayerCharacter)

public:
    bool get_HasDistanceMultiplier() { return distanceMultiplier; }
    bool get_IsBoosted() { return boosted; }
    bool get_IsLongBoost() { return longBoost; }
    Ref<Game::TrackPiece> get_CurrentPiece() { return currentPiece; }

    void SetCurrentPiece(Ref<Game::TrackPiece> piece)
    {
        currentPiece = piece;
        visited.push_back(piece.IsNull() ? Game::kNoPieceId : piece->PieceId);
    }

    bool distanceMultiplier = false;
    bool boosted = false;
    bool longBoost = false;
    Ref<Game::TrackPiece> currentPiece;
    std::vector<int32_t> visited;
};

// The run controller as the piece renderers ask it by name: the device tier,
// the turn warning distance and the six material sets, set by the test.
class TieredController : public Game::GameController
{
    BRISOL_CLASS(TieredController, Game::GameController)

public:
    int32_t GetDeviceTier() { return tier; }
    float get_TurnWarningDistance() { return turnWarningDistance; }
    // The six material sets by kind (Game::MaterialSetKind).
    Ref<Game::MaterialSet> GetMaterialSet(int32_t kind)
    {
        return kind >= 0 && kind < 6 ? materialSets[static_cast<size_t>(kind)] : nullptr;
    }

    int32_t tier = 1;
    float turnWarningDistance = 0.0f;
    std::array<Ref<Game::MaterialSet>, 6> materialSets;
};

} // namespace TrackDoubles
