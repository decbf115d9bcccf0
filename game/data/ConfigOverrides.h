#pragma once

// Configuration values the publisher's server sends for this player: kept in
// a digest-wrapped file under the persistent data path and applied to the
// configuration store at layer 2 (above the base texts, below the rest).

#include "game/data/GameLogger.h"
#include "game/data/GameService.h"
#include "game/data/JsonTree.h"

#include <memory>
#include <string>

namespace Game
{
class ConfigOverrides : public GameService
{
    BRISOL_CLASS(ConfigOverrides, GameService)

public:
    template <typename T>
    using Table = brisol::Dictionary<Ref<brisol::String>, T>;

    void Awake();

    // The layer the overrides are applied at.
    static constexpr int32_t kLayer = 2;

    static void Load();
    static void ApplyToConfig();
    static void LoadAndApply();
    static void Save();
    // Status 200 replaces the tables with the list's items, then saves and
    // applies them; an empty list only empties the tables.
    static void ReceiveServerList(const Ref<JsonList>& list, int32_t status);

    static std::string FilePath();
    static const Ref<Table<bool>>& Booleans();
    static const Ref<Table<int32_t>>& Integers();
    static const Ref<Table<float>>& Floats();
    static const Ref<Table<Ref<brisol::String>>>& Texts();
    static GameLogger* Logger();
};
} // namespace Game
