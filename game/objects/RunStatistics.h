#pragma once

// RunStatistics: numbers about the current run for the diagnostic report:
// the time played, the pieces entered and the time between them, the
// pickups spawned by kind. Class-wide only; every recording call does
// nothing while recording is off, so nothing outside a run is counted.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Game
{
struct RunStatsSnapshot
{
    float ActiveTime = 0.0f;
    int32_t PieceCount = 0;
    std::vector<float> PieceIntervals;
    int32_t Kind0Count = 0;
    int32_t Kind1Count = 0;
    int32_t Kind2Count = 0;
    // No caller counts these; kept for the report's layout.
    int32_t SpareCount = 0;
    int32_t OtherPickupCount = 0;
    std::map<int32_t, int32_t> OtherPickupsByKind;
    int32_t SpecialPieceCount = 0;
    std::map<int32_t, int32_t> SpecialPiecesByKind;
    std::vector<float> SpecialPieceIntervals;

    int32_t TotalCoins() const { return Kind0Count + Kind1Count + Kind2Count; }
};

class RunStatistics
{
public:
    // Times are the engine's game time.
    static void Reset();
    static void BeginRecording();
    static void EndRecording();
    static bool IsRecording();

    static void RecordPiece();
    static void RecordSpecialPiece(int32_t kind);
    static void CountKind0();
    static void CountKind1();
    static void CountKind2();
    static void CountSpare();
    static void RecordOtherPickup(int32_t kind);

    static RunStatsSnapshot GetSnapshot();
    // NaN before any piece, as a division by no pieces gives.
    static float MeanPieceInterval();
    static std::string BuildReport();
    static std::string BuildReportLine();
};
} // namespace Game
