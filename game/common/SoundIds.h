/*
 * Ties the numeric sound ids to the clip names they stand for. The enumeration names just some of
 * the ids, while the name table has an entry for each, so an id without an enumerator is still
 * valid as a plain number.
 */
#pragma once

// The game's sound effects by id, 0 to 59; each id's name is the last part
// of its clip's resource path (kSoundResourcePrefix + name).

#include <array>
#include <cstdint>

namespace Game
{
enum class SoundId : int32_t
{
    SpeedLoop = 0,
    CountTick = 1,
    LoopA = 4,
    RunLoop = 15,
    TriggerA = 17,
    TriggerB = 18,
    TriggerC = 19,
    PairA = 20,
    PairB = 21,
    SpinUpLoop = 23,
    LoopB = 54,
};

inline constexpr int32_t kSoundIdCount = 60;
inline constexpr char kSoundResourcePrefix[] = "audio/";

// The position is the id: RunLoop is 15 and entry 15 is "run_loop", which gives "audio/run_loop".
// Inserting or reordering names shifts the ids after them; a shorter list would still compile and
// end in null pointers.
inline constexpr std::array<const char*, kSoundIdCount> kSoundIdNames{
    "speed_loop",    "count_tick",    "coin",          "gem",          "loop_a",        "jump",
    "land",          "slide",         "dodge",         "crash",        "death",         "revive",
    "boost_start",   "boost_end",     "magnet",        "run_loop",     "shield",        "trigger_a",
    "trigger_b",     "trigger_c",     "pair_a",        "pair_b",       "powerup",       "spin_up_loop",
    "button",        "button_back",   "popup_open",    "popup_close",  "purchase",      "purchase_fail",
    "unlock",        "level_up",      "reward",        "mission_done", "achievement",   "countdown",
    "go",            "whoosh",        "bounce",        "pickup",       "key",           "chest_open",
    "multiplier",    "score_tick",    "high_score",    "hit_small",    "hit_large",     "splash",
    "wind",          "train_horn",    "bell",          "spark",        "camera",        "shot",
    "loop_b",        "explosion",     "gong",          "fanfare",      "tick_fast",     "lose",
};
} // namespace Game
