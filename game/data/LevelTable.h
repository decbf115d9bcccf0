#pragma once

// The level table: one row per player level with its level-up reward and
// the counts that decide the level of the objectives offered at it.

#include "game/data/ChallengeKinds.h"
#include "game/data/GameLogger.h"
#include "game/data/JsonTree.h"
#include "platform/brisol/List.h"

#include <array>
#include <cstdint>

namespace Game
{
class LevelRow : public brisol::Object
{
    BRISOL_CLASS(LevelRow, brisol::Object)

public:
    static constexpr int32_t kObjectiveLevels = 7;

    void ctor();
    // Every value is a text: another value raises InvalidCast, a text that
    // is no decimal integer Format.
    void FromDictionary(const Ref<JsonObject>& record);
    Ref<JsonObject> ToDictionary() const;
    Ref<brisol::String> ToJson() const;

    int32_t get_LevelValue() const { return LevelValue; }
    void set_LevelValue(int32_t value) { LevelValue = value; }
    int32_t get_ExtraValue() const { return ExtraValue; }
    void set_ExtraValue(int32_t value) { ExtraValue = value; }

    // Entry i (1 to 7) counts objective level i; entry 0 is unused.
    std::array<int32_t, kObjectiveLevels + 1> Counts{};
    ChallengeReward RewardKind = ChallengeReward::Coins;
    int32_t RewardAmount = 0;
    Ref<brisol::String> RewardText;
    int32_t LevelValue = 3;
    int32_t ExtraValue = 0;
};

class LevelTable
{
public:
    using RowList = brisol::List<Ref<LevelRow>>;

    // Empties the rows, then fills them from the resource; false when it is
    // missing, no dictionary or holds no list. The digest is not checked.
    static bool Load();
    static bool LoadFromText(const Ref<brisol::String>& text);
    // The objective level for player level n at slot position t: -999 when
    // row n + 1 does not exist; else the first count entry at which the
    // running sum of row n (t 0, threshold 3) or row n + 1 (threshold t)
    // reaches the threshold, 0 when it never does.
    static int32_t PickObjectiveLevel(int32_t n, int32_t t);
    // Writes the rows to the data folder while the game is being built.
    static void Save();

    static const Ref<RowList>& Rows();
    static GameLogger& Logger();
};
} // namespace Game
