/*
 * Fills a power-up's card from its definition and the player's record. Start and SetPowerUp both
 * lead to Refresh, which writes the children anew, so it can be called again whenever ownership or
 * price changes.
 */
#include "game/hud/PowerUpCard.h"

#include "game/hud/CardParts.h"
#include "game/services/StateRegistry.h"

#include <string>

namespace Game
{
using brisol::Ref;

BRISOL_REGISTER(PowerUpCard, "Bilm", "Game")
void PowerUpCard::Bind(brisol::ClassBuilder<PowerUpCard>& c)
{
    c.Field("powerUp", &PowerUpCard::powerUp, brisol::kFieldPrivate);
    c.Field("storeRoot", &PowerUpCard::storeRoot);
    c.Field("owner", &PowerUpCard::owner);
    c.Method<&PowerUpCard::Start>("Start");
    c.Method<&PowerUpCard::SetPowerUp>("SetPowerUp");
    c.Method<&PowerUpCard::Refresh>("Refresh");
}

void PowerUpCard::Start()
{
    // A card whose power-up was written before Start is filled here; one that gets it later is
    // filled by SetPowerUp.
    if (!powerUp.IsNull())
        Refresh();
}

void PowerUpCard::SetPowerUp(Ref<PowerUp> value)
{
    powerUp = value;
    Refresh();
}

void PowerUpCard::Refresh()
{
    if (powerUp.IsNull())
        return;
    const Ref<OrvexEngine::GameObject> card = get_gameObject();
    CardParts::SetClickTarget(card, CardParts::kButtonChild, storeRoot);
    CardParts::SetClickTarget(card, CardParts::kActionChild, owner);
    CardParts::SetKey(card, CardParts::kNameChild, powerUp->NameKey);
    CardParts::SetSprite(card, CardParts::kIconChild, powerUp->IconName);
    CardParts::SetKey(card, CardParts::kDescriptionChild, powerUp->DescriptionKey);
    const Ref<StateRegistry> state = StateRegistry::Instance();
    // Without a registry the power-up counts as not owned, so the card shows its price and keeps
    // the secondary sprite on.
    const bool owned = state && state->GetPlayerRecord()->OwnsPowerUp(powerUp->Kind);
    CardParts::SetText(card, CardParts::kStatusChild,
                       owned ? std::string(CardParts::kStatusText) : std::to_string(powerUp->GetEffectivePrice()));
    CardParts::SetEnabled(card, CardParts::kSecondarySpriteChild, !owned);
}
} // namespace Game
