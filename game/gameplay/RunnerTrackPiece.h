#pragma once

// What the runner asks of a track piece: its path polylines, its links and
// traits, and the notices the runner gives it while passing. The track's
// pieces implement it; the runner never owns a piece (the track recycles
// them into its pools).

#include "scriptapi/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Game
{
class RunnerTrackPiece
{
public:
    using Vector3 = OrvexEngine::Vector3;
    virtual ~RunnerTrackPiece() = default;

    virtual int Id() const = 0;
    virtual std::string Name() const = 0;
    virtual const std::vector<Vector3>& PathPoints() const = 0;
    virtual const std::vector<Vector3>& AlternatePoints() const = 0;
    virtual bool UsesAlternatePath() const = 0;
    virtual void SetUsesAlternatePath(bool value) = 0;
    virtual RunnerTrackPiece* Next() const = 0;
    virtual RunnerTrackPiece* Branch() const = 0;
    virtual float Length() const = 0;
    // The two spawn counts of its layout, taken off the extension's budgets.
    virtual int LayoutCountA() const = 0;
    virtual int LayoutCountB() const = 0;

    // Traits of the piece's definition (false without one).
    virtual bool IsTurnPiece() const = 0;
    virtual bool IsLeftTurn() const = 0;
    virtual bool IsRightTurn() const = 0;
    virtual bool IsTwoWayTurn() const = 0;
    virtual bool IsLaneShiftLeft() const = 0;
    virtual bool IsLaneShiftRight() const = 0;
    virtual bool IsLevelFacing() const = 0;
    virtual bool IsActionBlocking() const = 0;
    // Trait `trait` of the definition's trait block, by the track's own
    // numbering (game/track/PieceTraits.h).
    virtual bool HasTrait(int32_t trait) const = 0;
    // The piece's own flag (a lifted stretch the runner does not follow in
    // height).
    virtual bool Flag() const = 0;

    virtual void SetLaneMarker(int marker) = 0;
    // Spawns the next planned piece after this one (lane code of the walk).
    virtual void ExtendTrack(int laneCode) = 0;
    // Spawns piece `id` after this one as the start of a branch, the new
    // piece to place `plannedIds` after itself in place of its own plan.
    virtual void SpawnNextPlanned(int id, const std::vector<int>& plannedIds) = 0;
    virtual void SetOccupied(bool entered) = 0;
    virtual void SetReachedNode(int index) = 0;
    virtual void SetNode(int index) = 0;
    virtual void RebuildPath() = 0;
    virtual bool IsInUse() const = 0;
    virtual void Release() = 0;
    virtual void ReturnToPool() = 0;
    // Sends the successor the runner did not take back to the pool, with
    // every piece spawned after it.
    virtual void RecycleBranch() = 0;
};
} // namespace Game
