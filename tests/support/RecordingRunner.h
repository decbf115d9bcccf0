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

// The run controller as the piece renderers ask it by name, of the device
// tier the test sets.
class TieredController : public Game::GameController
{
    BRISOL_CLASS(TieredController, Game::GameController)

public:
    int32_t GetDeviceTier() { return tier; }

    int32_t tier = 1;
};

} // namespace TrackDoubles
