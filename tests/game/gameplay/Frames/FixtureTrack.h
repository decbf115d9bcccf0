/*
 * Gives the runner a track made of plain fields that a test sets and counters that it reads back.
 * FixtureTrack builds the pieces in order, links each to its successor and owns them. The runner
 * sees them through the RunnerTrackPiece interface: it reads paths, links and turn flags from
 * them, and what it reports back is stored or counted without changing the track.
 */
#pragma once

// A track of straight pieces for the runner: each piece's path is a
// polyline of evenly spaced points along +z, linked to the next piece; the
// pieces record what the runner tells them and whether they went back to
// their pool.

#include "game/gameplay/RunnerTrackPiece.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class FixturePiece : public Game::RunnerTrackPiece
{
public:
    // Pieces share id 1 unless a test sets another; the name, built from the index, tells them
    // apart.
    int Id() const override { return id; }
    std::string Name() const override { return "piece" + std::to_string(index); }
    const std::vector<Vector3>& PathPoints() const override { return points; }
    const std::vector<Vector3>& AlternatePoints() const override { return alternate; }
    bool UsesAlternatePath() const override { return useAlternate; }
    void SetUsesAlternatePath(bool value) override { useAlternate = value; }
    RunnerTrackPiece* Next() const override { return next; }
    RunnerTrackPiece* Branch() const override { return branch; }
    float Length() const override { return length; }
    int LayoutCountA() const override { return 1; }
    int LayoutCountB() const override { return 1; }
    bool IsTurnPiece() const override { return turn; }
    // A two-way turn answers yes to both sides even with leftTurn and rightTurn false. IsTurnPiece
    // reads only its own flag, so a test has to set turn as well.
    bool IsLeftTurn() const override { return leftTurn || twoWay; }
    bool IsRightTurn() const override { return rightTurn || twoWay; }
    bool IsTwoWayTurn() const override { return twoWay; }
    bool IsLaneShiftLeft() const override { return false; }
    bool IsLaneShiftRight() const override { return false; }
    bool IsLevelFacing() const override { return false; }
    bool IsActionBlocking() const override { return blocking; }
    bool HasTrait(int32_t trait) const override { return traits.count(trait) > 0; }
    bool Flag() const override { return false; }
    void SetLaneMarker(int) override {}
    void ExtendTrack(int) override { ++extendCalls; }
    // Copies the planned ids, so the record outlives the caller's list.
    void SpawnNextPlanned(int spawnedId, const std::vector<int>& plannedIds) override
    {
        spawns.push_back({spawnedId, plannedIds});
    }
    // The conditional picks which counter to raise: true counts an entry, false a departure.
    void SetOccupied(bool entered) override { (entered ? entered_ : left) += 1; }
    void SetReachedNode(int node) override { reachedNode = node; }
    void SetNode(int) override {}
    void RebuildPath() override { ++rebuilds; }
    bool IsInUse() const override { return inUse; }
    void Release() override { ++releases; }
    // Only counts the call; inUse and the links stay as they were, so a returned piece can still
    // be inspected.
    void ReturnToPool() override { ++returns; }
    void RecycleBranch() override { ++recycledBranches; }

    int id = 1;
    int index = 0;
    std::vector<Vector3> points;
    std::vector<Vector3> alternate;
    bool useAlternate = false;
    // Not owned: the pointer is valid only while the track holding the piece lives.
    FixturePiece* next = nullptr;
    FixturePiece* branch = nullptr;
    float length = 0.0f;
    bool turn = false;
    bool leftTurn = false;
    bool rightTurn = false;
    bool twoWay = false;
    bool blocking = false;
    std::set<int32_t> traits;
    bool inUse = false;
    int extendCalls = 0;
    int entered_ = 0;
    int left = 0;
    // -1 means no node was reported yet, since 0 is a real point index.
    int reachedNode = -1;
    int rebuilds = 0;
    int releases = 0;
    int returns = 0;
    int recycledBranches = 0;
    struct Spawn
    {
        int id;
        std::vector<int> plannedIds;
    };
    std::vector<Spawn> spawns;
};

// `count` pieces of `length` units with `segments` segments each, starting
// at the origin.
class FixtureTrack
{
public:
    // Needs segments above zero, as it divides by it. With length 10 and 5 segments, piece 1 gets
    // six points at z = 10, 12, 14, 16, 18 and 20; the first coincides with the last point of
    // piece 0.
    FixtureTrack(int count, float length, int segments)
    {
        for (int i = 0; i < count; ++i)
        {
            auto piece = std::make_unique<FixturePiece>();
            piece->index = i;
            piece->length = length;
            for (int s = 0; s <= segments; ++s)
                piece->points.emplace_back(0.0f, 0.0f, length * static_cast<float>(i) + length * s / segments);
            // Links backwards once the successor exists, so the last piece keeps a null next,
            // which ends the track.
            if (!pieces.empty())
                pieces.back()->next = piece.get();
            // Moving the owner leaves the piece at its address, so the links stay valid when the
            // vector grows.
            pieces.push_back(std::move(piece));
        }
    }

    FixturePiece* operator[](size_t index) { return pieces[index].get(); }

    std::vector<std::unique_ptr<FixturePiece>> pieces;
};
