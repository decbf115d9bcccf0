/*
 * Fills a store card from its ItemDefinition and the player's record. SetItem stores the item and
 * runs Refresh, which writes the common parts first and then chooses between full stack, sale and
 * single price. ShowSale switches the two sets of price widgets, while RefreshNewBadge works from
 * the save store and can also be called alone. Start hides the sale widgets before its own
 * Refresh, so a card given its item early ends up in the right state.
 */
#include "game/hud/ConsumableCard.h"

#include "game/data/ServiceRegistry.h"
#include "game/hud/CardParts.h"
#include "game/screens/PrefabResources.h"
#include "game/services/StateRegistry.h"
#include "toolkit/UIPanel.h"

#include <string>

namespace Game
{
namespace
{
using brisol::Ref;

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

// Decorations and labels are optional: one that is unset or no longer alive is skipped, so a card
// may lack some of them.
void Enable(const Ref<OrvexEngine::Behaviour>& behaviour, bool enabled)
{
    if (Alive(Ref<brisol::Object>(behaviour.Get())))
        behaviour->set_enabled(enabled);
}

void SetNumber(const Ref<Toolkit::UITextLabel>& label, int32_t value)
{
    if (Alive(Ref<brisol::Object>(label.Get())))
        label->set_text(brisol::NewStringFromUTF8(std::to_string(value).c_str()));
}
} // namespace

// The fields item, saveStore and badge are registered as private although they are public in C++.
BRISOL_REGISTER(ConsumableCard, "Bilm", "Game")
void ConsumableCard::Bind(brisol::ClassBuilder<ConsumableCard>& c)
{
    c.Field("buttonTarget", &ConsumableCard::buttonTarget);
    c.Field("actionTarget", &ConsumableCard::actionTarget);
    c.Field("item", &ConsumableCard::item, brisol::kFieldPrivate);
    c.Field("saleDecoration1", &ConsumableCard::saleDecoration1);
    c.Field("saleDecoration2", &ConsumableCard::saleDecoration2);
    c.Field("saleDecoration3", &ConsumableCard::saleDecoration3);
    c.Field("saleDecoration4", &ConsumableCard::saleDecoration4);
    c.Field("saleDecoration5", &ConsumableCard::saleDecoration5);
    c.Field("priceDecoration", &ConsumableCard::priceDecoration);
    c.Field("regularPriceLabel", &ConsumableCard::regularPriceLabel);
    c.Field("salePriceLabel", &ConsumableCard::salePriceLabel);
    c.Field("priceLabel", &ConsumableCard::priceLabel);
    c.Field("saveStore", &ConsumableCard::saveStore, brisol::kFieldPrivate);
    c.Field("badge", &ConsumableCard::badge, brisol::kFieldPrivate);
    c.Method<&ConsumableCard::Awake>("Awake");
    c.Method<&ConsumableCard::Start>("Start");
    c.Method<&ConsumableCard::SetItem>("SetItem");
    c.Method<&ConsumableCard::Refresh>("Refresh");
    c.Method<&ConsumableCard::ShowSale>("ShowSale");
    c.Method<&ConsumableCard::RefreshNewBadge>("RefreshNewBadge");
}

GameLogger& ConsumableCard::Logger()
{
    static GameLogger logger("ConsumableCard");
    return logger;
}

void ConsumableCard::Awake()
{
    badge = GetComponent<BadgeDisplay>();
}

// SetItem may already have run by now. ShowSale(false) resets what that call displayed, so Refresh
// has to follow it. The test before Refresh keeps a card that has no item or button target yet
// from logging the warning.
void ConsumableCard::Start()
{
    // The card draws in its list's panel, not in one of its own.
    if (const Ref<Toolkit::UIPanel> panel = GetComponent<Toolkit::UIPanel>())
        OrvexEngine::Object::Destroy(panel);
    saveStore = ServiceRegistry::Find<SaveDataStore>();
    ShowSale(false);
    if (!item.IsNull() && Alive(Ref<brisol::Object>(buttonTarget.Get())))
        Refresh();
}

void ConsumableCard::SetItem(Ref<ItemDefinition> value)
{
    item = value;
    Refresh();
}

// Without an item or a registry the answer is false, so such a card is treated as having room for
// more.
bool ConsumableCard::IsMaxed()
{
    const Ref<StateRegistry> state = StateRegistry::Instance();
    return !item.IsNull() && state && state->GetPlayerRecord()->IsConsumableMaxed(item->Id);
}

void ConsumableCard::ShowSale(bool onSale)
{
    // A full stack overrides the caller's wish, so even a direct ShowSale(true) shows no sale for
    // an item the player can't hold more of.
    const bool sale = onSale && !IsMaxed();
    for (const auto& decoration : {saleDecoration1, saleDecoration2, saleDecoration3, saleDecoration4, saleDecoration5})
        Enable(decoration, sale);
    Enable(Ref<OrvexEngine::Behaviour>(regularPriceLabel.Get()), sale);
    Enable(Ref<OrvexEngine::Behaviour>(salePriceLabel.Get()), sale);
    Enable(priceDecoration, !sale);
    Enable(Ref<OrvexEngine::Behaviour>(priceLabel.Get()), !sale);
}

void ConsumableCard::Refresh()
{
    // Nothing on the card is touched in this case, so it keeps whatever it displayed before.
    if (item.IsNull() || !Alive(Ref<brisol::Object>(buttonTarget.Get())))
    {
        Logger().Warning("item card refreshed without its item or store");
        return;
    }
    const Ref<OrvexEngine::GameObject> card = get_gameObject();
    CardParts::SetClickTarget(card, CardParts::kActionChild, actionTarget);
    CardParts::SetClickTarget(card, CardParts::kButtonChild, buttonTarget);
    CardParts::SetKey(card, CardParts::kNameChild, item->NameKey);
    CardParts::SetSprite(card, CardParts::kIconChild, item->IconName);
    CardParts::SetKey(card, CardParts::kDescriptionChild, item->DescriptionKey);
    const Ref<StateRegistry> state = StateRegistry::Instance();
    CardParts::SetText(card, CardParts::kCountChild,
                       std::to_string(state ? state->GetPlayerRecord()->GetConsumableCount(item->Id) : 0));
    RefreshNewBadge();
    // A full stack needs no price, so this branch leaves before the price labels are written. The
    // secondary sprite is switched off explicitly because an earlier Refresh may have enabled it.
    if (IsMaxed())
    {
        ShowSale(false);
        CardParts::SetText(card, CardParts::kStatusChild, CardParts::kStatusText);
        CardParts::SetEnabled(card, CardParts::kSecondarySpriteChild, false);
        return;
    }
    const int32_t offer = item->GetScaledSalePrice();
    const int32_t regular = item->Price;
    // With a regular price of 100, an offer of 0 means no offer and the single label gets the
    // scaled price. An offer of 80 shows 100 and 80 with the sale decorations. An offer of 100 is
    // no reduction, so it goes into the single label without them.
    if (offer < 1)
    {
        ShowSale(false);
        SetNumber(priceLabel, item->GetScaledPrice());
    }
    else if (offer < regular)
    {
        ShowSale(true);
        SetNumber(regularPriceLabel, regular);
        SetNumber(salePriceLabel, offer);
    }
    else
    {
        SetNumber(priceLabel, offer);
        ShowSale(false);
    }
    CardParts::SetEnabled(card, CardParts::kSecondarySpriteChild, true);
    CardParts::SetSprite(card, CardParts::kSecondarySpriteChild, brisol::NewStringFromUTF8(kSecondarySpriteName));
}

void ConsumableCard::RefreshNewBadge()
{
    // The store is looked up again here because this method can run before Start, or after the
    // store it held has gone.
    if (!Alive(Ref<brisol::Object>(saveStore.Get())))
        saveStore = ServiceRegistry::Find<SaveDataStore>();
    if (!Alive(Ref<brisol::Object>(badge.Get())) || item.IsNull())
        return;
    // Without a save store the item counts as not new and the badge is hidden. A new item gets a
    // count of 0, which differs from kHidden.
    const bool isNew = saveStore && saveStore->IsNew(kSeenCategory, item->Id);
    badge->SetCount(0, isNew ? 0 : BadgeDisplay::kHidden);
}
} // namespace Game
