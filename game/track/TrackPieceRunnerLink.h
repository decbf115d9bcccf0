#pragma once

// A track piece as the runner follows it: the runner's piece interface
// answered from a TrackPiece's own state. The piece keeps fields of the
// interface's names (Next, Branch, Length, PathPoints), so it is adapted here
// rather than implementing the interface itself; each piece carries one.

#include "game/gameplay/RunnerTrackPiece.h"
#include "platform/brisol/Ref.h"

namespace Game
{
class TrackPiece;

class TrackPieceRunnerLink final : public RunnerTrackPiece
{
public:
    explicit TrackPieceRunnerLink(TrackPiece* piece) : m_Piece(piece) {}

    // The link of a live piece; null for a missing or destroyed one.
    static RunnerTrackPiece* Of(const brisol::Ref<TrackPiece>& piece);
    // The track piece behind the runner's piece; null for none, for a piece
    // of another kind of track and for a destroyed piece.
    static TrackPiece* PieceOf(const RunnerTrackPiece* piece);

    int Id() const override;
    std::string Name() const override;
    const std::vector<Vector3>& PathPoints() const override;
    const std::vector<Vector3>& AlternatePoints() const override;
    bool UsesAlternatePath() const override;
    void SetUsesAlternatePath(bool value) override;
    RunnerTrackPiece* Next() const override;
    RunnerTrackPiece* Branch() const override;
    float Length() const override;
    int LayoutCountA() const override;
    int LayoutCountB() const override;
    bool IsTurnPiece() const override;
    bool IsLeftTurn() const override;
    bool IsRightTurn() const override;
    bool IsTwoWayTurn() const override;
    bool IsLaneShiftLeft() const override;
    bool IsLaneShiftRight() const override;
    bool IsLevelFacing() const override;
    bool IsActionBlocking() const override;
    bool HasTrait(int32_t trait) const override;
    bool Flag() const override;
    void SetLaneMarker(int marker) override;
    void ExtendTrack(int laneCode) override;
    void SpawnNextPlanned(int id, const std::vector<int>& plannedIds) override;
    void SetOccupied(bool entered) override;
    void SetReachedNode(int index) override;
    void SetNode(int index) override;
    void RebuildPath() override;
    bool IsInUse() const override;
    void Release() override;
    void ReturnToPool() override;
    void RecycleBranch() override;

private:
    TrackPiece* m_Piece;
};
} // namespace Game
