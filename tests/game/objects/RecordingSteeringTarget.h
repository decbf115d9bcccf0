/*
 * Stands in for a run: queries answer from public fields that a test sets directly, and commands
 * append a line of text to one list. No command changes a field, so the state stays as the test
 * left it however many calls arrive. A test then reads the list for the order of calls or counts
 * one exact line.
 */
#pragma once

// A run that records what the control schemes ask of it, with the states a
// test sets (not paused, a current piece, far from any turn).

#include "game/gameplay/SteeringTarget.h"

#include <string>
#include <vector>

class RecordingSteeringTarget : public Game::SteeringTarget
{
public:
    bool paused = false;
    bool inputBlocked = false;
    bool runOver = false;
    bool hasPiece = true;
    bool nearTurn = false;
    bool steeringSection = false;
    bool laneChangeBlocked = false;
    float stepTimer = 0.0f;
    float stepInterval = 1.0f;
    // In the order of the calls, and not cleared here, so a test that looks at one phase alone has
    // to empty it first.
    std::vector<std::string> calls;

    bool IsPaused() override { return paused; }
    bool IsInputBlocked() override { return inputBlocked; }
    bool IsRunOver() override { return runOver; }
    void StopCameraAnimation() override { calls.push_back("StopCameraAnimation"); }
    void TryActivatePowerUp() override { calls.push_back("TryActivatePowerUp"); }
    bool HasCurrentPiece() override { return hasPiece; }
    bool IsNearNextTurn() override { return nearTurn; }
    bool IsOnSteeringSection() override { return steeringSection; }
    bool IsLaneChangeBlocked() override { return laneChangeBlocked; }
    // The argument becomes part of the line, for example "StartStep -1" for side -1.
    void StartStep(int side) override { calls.push_back("StartStep " + std::to_string(side)); }
    // The arguments are dropped, so a test can tell that the call came but not with what values.
    void StepFollowUp(float, bool) override { calls.push_back("StepFollowUp"); }
    float GetStepTimer() override { return stepTimer; }
    float GetStepInterval() override { return stepInterval; }
    void AddGems(int amount) override { calls.push_back("AddGems " + std::to_string(amount)); }
    void AddRunCoins(int amount) override { calls.push_back("AddRunCoins " + std::to_string(amount)); }
    void ChargePowerMeter(int amount) override
    {
        calls.push_back("ChargePowerMeter " + std::to_string(amount));
    }
    // The text is appended to a string and so must not be null.
    void ShowTrackSign(const char* text) override { calls.push_back(std::string("ShowTrackSign ") + text); }
    void PopIndicator() override { calls.push_back("PopIndicator"); }
    void ShowMessage(const char*) override { calls.push_back("ShowMessage"); }
    void IncrementPickupCounters() override { calls.push_back("IncrementPickupCounters"); }

    // Compares whole lines: "AddGems 5" does not count "AddGems 50", and "AddGems" alone matches
    // no gem call.
    int CountOf(const std::string& call) const
    {
        int count = 0;
        for (const std::string& made : calls)
            count += made == call ? 1 : 0;
        return count;
    }
};
