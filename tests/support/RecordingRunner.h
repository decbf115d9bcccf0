#pragma once

// The run's runner and controller as the track asks them by name: a runner
// whose boost and distance multiplier the test sets and whose current piece
// it puts it on, recording the pieces in order, and the controller's device
// tier.

#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/track/MaterialSet.h"
#include "game/track/TrackPiece.h"
#include "game/track/TrackPieceRunnerLink.h"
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

    // The runner's own current piece, without the piece change it makes.
    void SetCurrentPiece(Ref<Game::TrackPiece> piece)
    {
        held = piece;
        CurrentPiece = Game::TrackPieceRunnerLink::Of(piece);
        visited.push_back(piece.IsNull() ? Game::kNoPieceId : piece->PieceId);
    }

    bool distanceMultiplier = false;
    bool boosted = false;
    std::vector<int32_t> visited;
    // Keeps the piece the runner only points to alive while it is current.
    Ref<Game::TrackPiece> held;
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
