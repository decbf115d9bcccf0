#pragma once

// The nine power-ups a character can carry, each run by its own class: the
// power-up table names the class of each row. Activation acts on the
// runner; `KeepRunning` answers each frame whether the power-up still runs
// and ends it (`Deactivate`) when it no longer does.

#include "game/gameplay/RunnerTrackPiece.h"
#include "game/services/PowerUp.h"

#include <functional>

namespace Game
{
// A boost over the registry's boost length; nothing at all in a fixed-speed
// section.
class BoostPowerUp : public PowerUp
{
    BRISOL_CLASS(BoostPowerUp, PowerUp)

public:
    void ctor();
    void Activate() override;
    bool KeepRunning() override;
};

// `Value` coins at once.
class CoinsPowerUp : public PowerUp
{
    BRISOL_CLASS(CoinsPowerUp, PowerUp)

public:
    void ctor();
    void Activate() override;
    bool KeepRunning() override;
};

// Five gems at once.
class GemsPowerUp : public PowerUp
{
    BRISOL_CLASS(GemsPowerUp, PowerUp)

public:
    void ctor();
    void Activate() override;
    bool KeepRunning() override;
};

// Time at half speed for `Value` real seconds.
class SlowTimePowerUp : public PowerUp
{
    BRISOL_CLASS(SlowTimePowerUp, PowerUp)

public:
    void ctor();
    void Activate() override;
    bool KeepRunning() override;
    // Also names its class under the type key.
    Ref<JsonObject> ToDictionary() const override;
};

// Clears the obstacles of the pieces ahead, 35 units deep.
class ClearAheadPowerUp : public PowerUp
{
    BRISOL_CLASS(ClearAheadPowerUp, PowerUp)

public:
    using PieceVisitor = std::function<void(RunnerTrackPiece*)>;

    void ctor();
    void Activate() override;
    bool KeepRunning() override { return false; }
    // From `start` on, one piece a frame, until the pieces passed reach
    // `depth` units or the track ends.
    static Ref<brisol::IEnumerator> ClearPieces(RunnerTrackPiece* start, float depth, PieceVisitor visit);
};

class MagnetPowerUp : public PowerUp
{
    BRISOL_CLASS(MagnetPowerUp, PowerUp)

public:
    void ctor();
    void Activate() override;
    bool KeepRunning() override;
};

// The hit shield.
class ShieldPowerUp : public PowerUp
{
    BRISOL_CLASS(ShieldPowerUp, PowerUp)

public:
    void ctor();
    void Activate() override;
    bool KeepRunning() override;
};

// 1000 points (times the score multiplier) at once.
class ScorePowerUp : public PowerUp
{
    BRISOL_CLASS(ScorePowerUp, PowerUp)

public:
    void ctor();
    void Activate() override;
    bool KeepRunning() override;
};

class StumbleGuardPowerUp : public PowerUp
{
    BRISOL_CLASS(StumbleGuardPowerUp, PowerUp)

public:
    void ctor();
    void Activate() override;
    bool KeepRunning() override;
};

// The message the pieces ahead get from the clearing power-up.
inline constexpr char kClearAheadMessage[] = "OnClearAhead";
} // namespace Game
