#pragma once

// The enumerations of downloaded offer lines and shop entries.

#include "platform/brisol/Registration.h"

#include <cstdint>

namespace Game
{
// The goods an offer line targets; 3 targets nothing.
enum class OfferKind : int32_t
{
    Upgrade = 0,
    Item = 1,
    PowerUp = 2,
    Unused = 3,
    Character = 4,
};

// 0 to 3; shown beside the goods an offer line changes.
enum class OfferCategory : int32_t
{
    Standard = 0,
    Sale = 1,
    New = 2,
    Popular = 3,
};

// What a shop entry grants: 0 coins, 1 gems.
enum class GrantKind : int32_t
{
    Coins = 0,
    Gems = 1,
};
} // namespace Game

BRISOL_ENUM(Game::OfferKind)
BRISOL_ENUM(Game::OfferCategory)
BRISOL_ENUM(Game::GrantKind)
