/*
 * Collects counts and timings of a run in one shared record and formats them as text.
 * BeginRecording and EndRecording bracket the stretches that count; outside them the record and
 * count calls do nothing. The record carries over from one stretch to the next until Reset clears
 * it.
 */
#include "game/objects/RunStatistics.h"

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/NumberFormat.h"
#include "scriptapi/Time.h"

#include <array>

namespace Game
{
namespace
{
// recordingStart and lastPieceEvent are clock readings, not durations, and mean something only
// while recording is on.
struct Recorder
{
    RunStatsSnapshot record;
    // The lists exist only after the first reset.
    bool everReset = false;
    bool recording = false;
    float recordingStart = 0.0f;
    float lastPieceEvent = 0.0f;
};

brisol::ClassStatic<Recorder> s_Recorder(Recorder{});

Recorder& State()
{
    return *s_Recorder;
}

float Now()
{
    return OrvexEngine::Time::get_time();
}

void MarkPieceEvent(std::vector<float>& intervals)
{
    // Ordinary and special pieces share lastPieceEvent, so an interval runs from the previous
    // piece of either sort. With an ordinary piece at 10, a special one at 12 and an ordinary one
    // at 15, the last interval is 3, not 5.
    const float now = Now();
    intervals.push_back(now - State().lastPieceEvent);
    State().lastPieceEvent = now;
}

void CountIf(int32_t& counter)
{
    if (State().recording)
        ++counter;
}

// Paired with ReportValues by position, so a change to the order or number of entries must be made
// in both.
constexpr std::array<const char*, 10> kLabels = {
    "Active time: ",     " Pieces: ",  " Mean piece interval: ",
    " Coins: ",          " Coins 5: ", " Coins 10: ",
    " Coins 15: ",       " Spare: ",   " Others: ",
    " Special pieces: ",
};
constexpr char kLineSeparator[] = ";";

std::array<std::string, 10> ReportValues()
{
    const RunStatsSnapshot& r = State().record;
    const auto whole = [](int32_t value) { return brisol::FormatInteger(value, "", 32); };
    return {brisol::FormatFloat(r.ActiveTime, ""),
            whole(r.PieceCount),
            brisol::FormatFloat(RunStatistics::MeanPieceInterval(), ""),
            whole(r.TotalCoins()),
            whole(r.Kind0Count),
            whole(r.Kind1Count),
            whole(r.Kind2Count),
            whole(r.SpareCount),
            whole(r.OtherPickupCount),
            whole(r.SpecialPieceCount)};
}
} // namespace

void RunStatistics::Reset()
{
    // Only the record is cleared; the recording state and its clock readings stay as they are.
    State().record = RunStatsSnapshot{};
    State().everReset = true;
}

void RunStatistics::BeginRecording()
{
    // A repeated call must not move recordingStart, or the time since the first call would be
    // lost.
    if (State().recording)
        return;
    if (!State().everReset)
        Reset();
    State().recording = true;
    // The piece clock restarts as well, so a break between two stretches does not count as a piece
    // interval.
    State().recordingStart = State().lastPieceEvent = Now();
}

void RunStatistics::EndRecording()
{
    if (!State().recording)
        return;
    State().recording = false;
    // Time is added per stretch: 30 seconds and later 20 give 50. A snapshot taken while recording
    // does not yet hold the running stretch.
    State().record.ActiveTime += Now() - State().recordingStart;
}

bool RunStatistics::IsRecording()
{
    return State().recording;
}

void RunStatistics::RecordPiece()
{
    if (!State().recording)
        return;
    ++State().record.PieceCount;
    MarkPieceEvent(State().record.PieceIntervals);
}

void RunStatistics::RecordSpecialPiece(int32_t kind)
{
    if (!State().recording)
        return;
    // The tally by kind and the total are kept separately and must rise together.
    ++State().record.SpecialPiecesByKind[kind];
    ++State().record.SpecialPieceCount;
    MarkPieceEvent(State().record.SpecialPieceIntervals);
}

void RunStatistics::RecordOtherPickup(int32_t kind)
{
    if (!State().recording)
        return;
    ++State().record.OtherPickupsByKind[kind];
    ++State().record.OtherPickupCount;
}

void RunStatistics::CountKind0()
{
    CountIf(State().record.Kind0Count);
}
void RunStatistics::CountKind1()
{
    CountIf(State().record.Kind1Count);
}
void RunStatistics::CountKind2()
{
    CountIf(State().record.Kind2Count);
}
void RunStatistics::CountSpare()
{
    CountIf(State().record.SpareCount);
}

RunStatsSnapshot RunStatistics::GetSnapshot()
{
    // Returned by value, so the caller's copy does not change when recording goes on.
    return State().record;
}

float RunStatistics::MeanPieceInterval()
{
    const std::vector<float>& intervals = State().record.PieceIntervals;
    float sum = 0.0f;
    for (float interval : intervals)
        sum += interval;
    return sum / static_cast<float>(intervals.size());
}

std::string RunStatistics::BuildReport()
{
    const std::array<std::string, 10> values = ReportValues();
    std::string report;
    for (size_t i = 0; i < values.size(); ++i)
        report += kLabels[i] + values[i];
    return report;
}

std::string RunStatistics::BuildReportLine()
{
    const std::array<std::string, 10> values = ReportValues();
    // The first value stands outside the loop so that separators come only between values: ten
    // values, nine separators, no labels.
    std::string line = values[0];
    for (size_t i = 1; i < values.size(); ++i)
        line += kLineSeparator + values[i];
    return line;
}
} // namespace Game
