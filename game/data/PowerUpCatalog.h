#pragma once

// Every power-up of the game, read once from the shipped power-up table: each
// row names the class that runs it, which is made and then reads the row.
// Looked up by kind by the run, the shop and the player record.

#include "game/data/GameLogger.h"
#include "game/services/PowerUp.h"
#include "platform/brisol/List.h"

#include <cstdint>

namespace Game
{
class PowerUpCatalog
{
public:
    using PowerUpList = brisol::List<Ref<PowerUp>>;

    // A missing resource is warned and leaves the list; a failed digest or
    // data that is no list leaves it empty and answers false; a row of
    // another kind than a dictionary raises.
    static bool Load();
    static bool LoadFromText(const Ref<brisol::String>& text);
    // The first power-up of that kind, or null.
    static Ref<PowerUp> FindByKind(int32_t kind);
    // A new power-up of the game class of that exact name (the base class or
    // one derived from it), or null.
    static Ref<PowerUp> Create(const Ref<brisol::String>& typeName);
    // Writes the catalogue to the data folder while the game is being built.
    static void SaveToDataPath();

    static const Ref<PowerUpList>& PowerUps();
    static GameLogger& Logger();
};
} // namespace Game
