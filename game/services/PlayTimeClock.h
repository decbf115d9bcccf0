#pragma once

// The player's play time in whole seconds, kept across runs in the player
// preferences, and the count of starts. Every reading drops the fraction of
// a second since the previous one; time spent paused is not counted. When
// the application pauses or quits it brings the total up to date and lets
// the badge store save its sections.

#include "game/data/GameService.h"
#include "platform/brisol/DateTime.h"

#include <cstdint>

namespace Game
{
class SaveDataStore;

class PlayTimeClock : public GameService
{
    BRISOL_CLASS(PlayTimeClock, GameService)

public:
    void Awake();
    void Start();
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    int64_t GetTotalSeconds();
    void UpdateTotal();
    void IncrementLaunchCount();
    void IncrementCounterB();
    void IncrementCounterC();
    static void ResetAll();

    int32_t get_launchCount() const { return launchCount; }
    void set_launchCount(int32_t value) { launchCount = value; }
    int32_t get_counterB() const { return counterB; }
    void set_counterB(int32_t value) { counterB = value; }
    int32_t get_counterC() const { return counterC; }
    void set_counterC(int32_t value) { counterC = value; }

    int64_t totalSeconds;
    brisol::DateTime lastReading;
    Ref<SaveDataStore> store;
    int32_t launchCount;
    int32_t counterB;
    int32_t counterC;
};
} // namespace Game
