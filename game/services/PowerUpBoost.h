#pragma once

// A power-up's boost and the settings of its stack entries in the player
// record: how its amount combines, the entry's keys (source kind and id) and
// count. The player record keeps copies of these templates as its entries.

#include "game/data/JsonTree.h"
#include "game/services/UpgradeKinds.h"

#include <cstdint>

namespace Game
{
// The first key of a stack entry.
enum class StackSourceKind : int32_t
{
    PowerUp = 0,
};

class PowerUpBoost : public brisol::Object
{
    BRISOL_CLASS(PowerUpBoost, brisol::Object)

public:
    static constexpr int32_t DefaultParameter = 120;
    // The largest level a stack reaches; divides a stack's fraction.
    static constexpr int32_t DefaultCount = 10;
    static constexpr int32_t FormatVersion = 1;

    void ctor();
    // Every field 0, then, from a record of format 1 or later, each key it
    // holds; a null record or amount raises NullReference.
    void ctor(Ref<JsonObject> record);
    Ref<JsonObject> ToDictionary() const;

    int32_t Parameter = DefaultParameter;
    StackSourceKind SourceKind = StackSourceKind::PowerUp;
    int32_t SourceId = -1;
    // A template's largest count; an entry's current count.
    int32_t Count = DefaultCount;
    EffectMode Mode = EffectMode::AddBaseTimesAmount;
    double Amount = 1.0;
};
} // namespace Game

BRISOL_ENUM(Game::StackSourceKind)
