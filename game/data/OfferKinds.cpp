/*
 * Registers three enumerations from name tables in which a name's position becomes its value, so
 * each table must follow its enum's order: position 2 of kOfferKindNames is registered as
 * OfferKind 2, PowerUp.
 */
#include "game/data/OfferKinds.h"

#include "game/common/GameIds.h"

BRISOL_REGISTER_ENUM(Game::OfferKind, "Bilm", "Game", "OfferKind")
{
    for (size_t kind = 0; kind < Game::kOfferKindNames.size(); ++kind)
        c.Value(Game::kOfferKindNames[kind], static_cast<Game::OfferKind>(kind));
}

BRISOL_REGISTER_ENUM(Game::OfferCategory, "Bilm", "Game", "OfferCategory")
{
    for (size_t category = 0; category < Game::kOfferCategoryNames.size(); ++category)
        c.Value(Game::kOfferCategoryNames[category], static_cast<Game::OfferCategory>(category));
}

BRISOL_REGISTER_ENUM(Game::GrantKind, "Bilm", "Game", "GrantKind")
{
    for (size_t kind = 0; kind < Game::kGrantKindNames.size(); ++kind)
        c.Value(Game::kGrantKindNames[kind], static_cast<Game::GrantKind>(kind));
}
