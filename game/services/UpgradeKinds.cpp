/*
 * Registers the three upgrade enumerations, pairing each number with its name from shared tables.
 */
#include "game/services/UpgradeKinds.h"

#include "game/common/GameIds.h"

BRISOL_REGISTER_ENUM(Game::UpgradeStat, "Bilm", "Game", "UpgradeStat")
{
    // The last number is included, and each number also indexes the name table, so names must
    // stand in the order of the enum values.
    for (int32_t kind = Game::kUpgradeStats.first; kind <= Game::kUpgradeStats.last; ++kind)
        c.Value(Game::kUpgradeStatNames[kind], static_cast<Game::UpgradeStat>(kind));
}

BRISOL_REGISTER_ENUM(Game::EffectMode, "Bilm", "Game", "EffectMode")
{
    for (int32_t mode = Game::kEffectModes.first; mode <= Game::kEffectModes.last; ++mode)
        c.Value(Game::kEffectModeNames[mode], static_cast<Game::EffectMode>(mode));
}

BRISOL_REGISTER_ENUM(Game::CurrencyKind, "Bilm", "Game", "CurrencyKind")
{
    for (size_t currency = 0; currency < Game::kCurrencyNames.size(); ++currency)
        c.Value(Game::kCurrencyNames[currency], static_cast<Game::CurrencyKind>(currency));
}
