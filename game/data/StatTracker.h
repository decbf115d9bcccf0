#pragma once

// The game's statistics by index 0 to 69: a value per run, a row per
// environment, and for indices 0 to 24 persistent rows in the player record
// (key -1 for all environments) saved with it. Every value is a float and
// reads back truncated toward zero, held within the int range. An amount
// that is not a finite number is not recorded: it would stay in the run
// value and in the saved row for good.
//
// The stores a scene lacks are passed over: without an environment manager
// there is no current environment, so its row is left alone and the run
// value and the overall row still count; without a game controller no
// tutorial run holds additions back; without a state registry nothing
// persists.

#include "platform/brisol/Ref.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Game
{
class StatTracker
{
public:
    static constexpr int32_t StatCount = 70;
    static constexpr int32_t PersistentCount = 25;

    // Held back during a tutorial run while its runner lives.
    static void AddStat(int32_t index, float amount);
    static void SetStat(int32_t index, float value);
    // An index outside 0 to 69 raises IndexOutOfRange.
    static void Record(int32_t index, float amount, bool set);

    // 26 and 28 count the owned power-ups and consumables, 38 and 45 read 0;
    // any other index the run value (negative row) or the environment row's.
    static int32_t GetStat(int32_t index, int32_t row);
    static int32_t GetRunOrEnvironmentStat(int32_t index, int32_t row);
    static int32_t GetRunStat(int32_t index);
    // Whether the run value has been added to or set since the run's reset;
    // an index outside the table never is.
    static bool IsRecorded(int32_t index);
    // -1 above index 24; 0 without a row under the key.
    static int32_t GetRecordStat(int32_t index, int32_t key);
    // The run values and the environment rows from 1 up start at 0; the
    // cumulative challenges keep their progress as a baseline.
    static void ResetRun();
    // The first entry ever into an environment number counts 23 and is
    // marked in the player record; the first in the runner's run counts 24.
    static void NoteEnvironmentEntered(int32_t environment);
    // Advances the challenges watching the index and completes those that
    // reached their target.
    static void CheckChallenges(int32_t index);
    // Whether a downloaded challenge's reward waits in the player record:
    // the end of a run then opens on the challenge page.
    static bool AnyDownloadedChallengeNewlyCompleted();
    // The identifiers of the achievements completed while the game runs.
    static std::vector<std::string>& AchievementIds();
};
} // namespace Game
