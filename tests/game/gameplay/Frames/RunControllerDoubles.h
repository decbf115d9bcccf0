/*
 * Answers the run controller's link calls from plain public fields, so a test sets up a state,
 * lets the controller act and then reads the outcome from the same objects. Getters return either
 * a field or a fixed neutral value. Setters store the last value, add to a total or append to a
 * list, and they trigger nothing else. The four doubles don't know of each other, so a test that
 * needs them to agree has to set each one.
 */
#pragma once

// Doubles of the parts a run controller drives: a runner whose state the test
// sets, and a HUD, UI manager and run records that record what they are told.

#include "game/gameplay/RunControllerLinks.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// Nothing moves this runner by itself: position, speed and boost stay as they were until a test or
// a link call changes them. Queries that return a constant have no field, so a test can't vary
// them here.
class FakeRunner : public Game::RunnerLink
{
public:
    bool IsDead() override { return dead; }
    bool IsFalling() override { return falling; }
    bool IsStumbling() override { return stumbling; }
    bool IsStopped() override { return stopped; }
    void ClearWaitingToStart() override {}
    float PositionX() override { return x; }
    float PositionZ() override { return z; }
    float PreviousX() override { return previousX; }
    float PreviousZ() override { return previousZ; }
    int32_t CurrentPieceId() override { return pieceId; }
    bool CurrentPieceHoldsSpeed() override { return false; }
    float SectionProgress() override { return 0.0f; }
    float VelocityLength() override { return velocity; }
    float GetRunSpeed() override { return runSpeed; }
    bool IsBoosted() override { return boosted; }
    float BoostRemaining() override { return boostRemaining; }
    void SetBoostRemaining(float length) override { boostRemaining = length; }
    float BoostTopSpeed() override { return 0.0f; }
    bool HasRaisedLimit() override { return false; }
    bool HasDistanceMultiplier() override { return distanceMultiplier; }
    bool IsInControlledSection() override { return false; }
    bool IsFixedSpeed() override { return fixedSpeed; }
    int32_t SectionCount() override { return 0; }
    int32_t RunGems() override { return gems; }
    // Keeps each push in call order but leaves velocity alone, so a test sees what was asked for
    // and not its effect.
    void AddPushUniform(float acceleration) override { pushes.push_back(acceleration); }
    OrvexEngine::Vector3 Forward() override { return OrvexEngine::Vector3(0.0f, 0.0f, 1.0f); }
    int32_t ScoreMultiplier() override { return 1; }
    void AddScore(int32_t points) override { score += points; }
    int32_t RunCoins() override { return 0; }

    // Moves the runner `step` units along z since the last frame.
    void Advance(float step)
    {
        // The old z must be saved before the step is added, or both would be equal and the frame
        // would show no movement. From 0, Advance(5) gives 0 and 5, and a second call gives 5 and
        // 10. The x pair is untouched.
        previousZ = z;
        z += step;
    }

    bool dead = false;
    bool falling = false;
    bool stumbling = false;
    bool stopped = false;
    bool boosted = false;
    bool distanceMultiplier = false;
    bool fixedSpeed = false;
    float x = 0.0f;
    float z = 0.0f;
    float previousX = 0.0f;
    float previousZ = 0.0f;
    int32_t pieceId = -1;
    // Velocity and run speed start equal but aren't linked; changing one leaves the other at 20.
    float velocity = 20.0f;
    float runSpeed = 20.0f;
    float boostRemaining = 0.0f;
    int32_t score = 0;
    int32_t gems = 0;
    std::vector<float> pushes;
};

// Calls whose order matters share one log; the rest keep a last value or a count.
class RecordingHud : public Game::RunHudLink
{
public:
    void ShowDistance(int32_t distance) override { shownDistance = distance; }
    void ShowRunCoins(int32_t) override {}
    void HideRunObjects() override { calls.push_back("HideRunObjects"); }
    void ShowPauseButton() override { calls.push_back("ShowPauseButton"); }
    void ShowCountdown(int32_t value) override
    {
        // Values above 3 leave no entry: 4 is dropped, while 3 is logged as "ShowCountdown 3".
        if (value < 0 || value <= 3)
            calls.push_back("ShowCountdown " + std::to_string(value));
    }
    void RestoreRunUi() override { calls.push_back("RestoreRunUi"); }
    void RunConfirmCallback() override
    {
        if (confirmPending)
            calls.push_back("confirmCallback");
        // Cleared on every call, so a pending confirmation is logged once however often this runs.
        confirmPending = false;
    }
    bool IsPauseMenuOpen() override { return false; }
    void TriggerPause() override { calls.push_back("TriggerPause"); }
    void RefreshItemButtons() override { ++itemRefreshes; }
    void SetPowerUpButtonAvailable(bool available) override { powerUpButtonAvailable = available; }

    std::vector<std::string> calls;
    int32_t itemRefreshes = 0;
    bool powerUpButtonAvailable = true;
    int32_t shownDistance = 0;
    bool confirmPending = false;
};

class RecordingUi : public Game::RunUiLink
{
public:
    void SetInRunBehaviour(bool enabled) override { inRun = enabled; }
    void ShowRevivePrompt(int32_t runCounter) override { revivePrompts.push_back(runCounter); }

    bool inRun = false;
    std::vector<int32_t> revivePrompts;
};

class FakeRecords : public Game::RunRecordsLink
{
public:
    int32_t AddRunCounter() override
    {
        // Both counters rise together, but only the unreported one is ever taken back to 0. After
        // three runs TakeUnreportedRuns gives 3, then 0, while runCounter stays 3.
        ++unreportedRuns;
        return ++runCounter;
    }
    int32_t TakeUnreportedRuns() override { return std::exchange(unreportedRuns, 0); }
    std::string EnvironmentCharacterKey() override { return environmentCharacterKey; }
    void ResetRunStatistics() override
    {
        distanceStatistic = 0.0f;
        // Registry stats, the seed and the run counters survive the reset.
        statistics.clear();
    }
    void AddStatistic(int32_t kind, float amount) override
    {
        // Kind 1 gathers in its own field, which GetStatistic doesn't read. Other kinds start from
        // 0 in the map: adding 2 and then 3 leaves 5.
        if (kind == 1)
            distanceStatistic += amount;
        else
            statistics[kind] += amount;
    }
    float GetStatistic(int32_t kind, float base) override
    {
        // Looking up with find adds no entry, and a stored 0 is returned as 0 rather than as the
        // base.
        const auto found = statistics.find(kind);
        return found == statistics.end() ? base : found->second;
    }
    void SetStatistic(int32_t kind, float value) override { statistics[kind] = value; }
    float GetRegistryStat(int32_t kind, float base) override
    {
        const auto found = registryStats.find(kind);
        return found == registryStats.end() ? base : found->second;
    }
    void SetRandomSeed(int32_t value) override { seed = value; }
    int32_t GetRunCount() override { return runCount; }
    void SetRunCount(int32_t count) override { runCount = count; }
    void RefreshAccount() override { ++accountRefreshes; }
    // Gives each index its own value, 10 for 0, 20 for 1 and 30 for 2, so a test can tell which
    // one was used.
    float Acceleration(int32_t index) override { return 10.0f * static_cast<float>(index + 1); }
    float SpeedFactor() override { return 1.0f; }

    int32_t runCounter = 0;
    int32_t unreportedRuns = 0;
    std::string environmentCharacterKey = "harbour/runner";
    int32_t runCount = 0;
    int32_t accountRefreshes = 0;
    float distanceStatistic = 0.0f;
    int32_t seed = 0;
    std::map<int32_t, float> statistics;
    // Filled by the test alone; no method here writes to it.
    std::map<int32_t, float> registryStats;
};
