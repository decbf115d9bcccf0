/*
 * Draws a store card from a character definition. SetCharacter stores the definition and calls
 * Refresh, which rewrites the click targets, name and badge and then hands over to ShowOwned or
 * ShowLocked; both finish by choosing one tab and the highlight. The selected character is read
 * from StateRegistry during Refresh and nothing here listens for changes, so a card has to be
 * refreshed again after the selection moves. Widgets that are not alive are skipped.
 */
#include "game/hud/CharacterCard.h"

#include "game/data/ServiceRegistry.h"
#include "game/hud/CardParts.h"
#include "game/screens/PrefabResources.h"
#include "game/services/StateRegistry.h"
#include "toolkit/UIButtons.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UITools.h"

#include <string>

namespace Game
{
namespace
{
using brisol::Ref;
using OrvexEngine::Color;

// Colours are written as 8-bit channels divided by 255, so 87 becomes about 0.34.
constexpr Color kOwnedColour{87.0f / 255.0f, 78.0f / 255.0f, 69.0f / 255.0f, 1.0f};
constexpr Color kSelectedColour{52.0f / 255.0f, 48.0f / 255.0f, 45.0f / 255.0f, 1.0f};
constexpr Color kHighlightColour{206.0f / 255.0f, 179.0f / 255.0f, 137.0f / 255.0f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

// Takes the base Behaviour type so that labels and plain decorations share one path; this is why
// callers rewrap label references.
void Enable(const Ref<OrvexEngine::Behaviour>& behaviour, bool enabled)
{
    if (Alive(Ref<brisol::Object>(behaviour.Get())))
        behaviour->set_enabled(enabled);
}

// Writes plain decimal digits with no grouping or currency sign: 1500 becomes "1500".
void SetNumber(const Ref<Toolkit::UITextLabel>& label, int32_t value)
{
    if (Alive(Ref<brisol::Object>(label.Get())))
        label->set_text(brisol::NewStringFromUTF8(std::to_string(value).c_str()));
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}
} // namespace

BRISOL_REGISTER(CharacterCard, "Bilm", "Game")
void CharacterCard::Bind(brisol::ClassBuilder<CharacterCard>& c)
{
    c.Field("buttonTarget", &CharacterCard::buttonTarget);
    c.Field("tabTarget", &CharacterCard::tabTarget);
    c.Field("highlight", &CharacterCard::highlight);
    c.Field("tabs", &CharacterCard::tabs);
    // The C++ member is public, but the runtime is told that the field is private.
    c.Field("character", &CharacterCard::character, brisol::kFieldPrivate);
    c.Field("saleDecoration1", &CharacterCard::saleDecoration1);
    c.Field("saleDecoration2", &CharacterCard::saleDecoration2);
    c.Field("saleDecoration3", &CharacterCard::saleDecoration3);
    c.Field("saleDecoration4", &CharacterCard::saleDecoration4);
    c.Field("saleDecoration5", &CharacterCard::saleDecoration5);
    c.Field("regularPriceLabel", &CharacterCard::regularPriceLabel);
    c.Field("priceLabel", &CharacterCard::priceLabel);
    c.Field("salePriceLabel", &CharacterCard::salePriceLabel);
    c.Field("priceDecoration", &CharacterCard::priceDecoration);
    c.Field("saveStore", &CharacterCard::saveStore, brisol::kFieldPrivate);
    c.Field("badge", &CharacterCard::badge, brisol::kFieldPrivate);
    c.Method<&CharacterCard::Awake>("Awake");
    c.Method<&CharacterCard::Start>("Start");
    c.Method<&CharacterCard::SetCharacter>("SetCharacter");
    c.Method<&CharacterCard::Refresh>("Refresh");
    c.Method<&CharacterCard::ShowSale>("ShowSale");
    c.Method<&CharacterCard::SelectTab>("SelectTab");
    c.Method<&CharacterCard::SetHighlight>("SetHighlight");
    c.Method<&CharacterCard::RefreshNewBadge>("RefreshNewBadge");
}

GameLogger& CharacterCard::Logger()
{
    static GameLogger logger("CharacterCard");
    return logger;
}

// Refresh and SelectTab use the list without a null check, so it has to exist, even if empty,
// before either runs.
void CharacterCard::ctor()
{
    tabs = brisol::New<ObjectList>();
}

// A card without a badge component leaves this null, and RefreshNewBadge then does nothing
// further.
void CharacterCard::Awake()
{
    badge = GetComponent<BadgeDisplay>();
}

void CharacterCard::Start()
{
    // The card draws in its list's panel, not in one of its own.
    if (const Ref<Toolkit::UIPanel> panel = GetComponent<Toolkit::UIPanel>())
        OrvexEngine::Object::Destroy(panel);
    saveStore = ServiceRegistry::Find<SaveDataStore>();
    // Gives the price widgets a defined no-sale state even when no character has been set yet.
    ShowSale(false);
    // SetCharacter may have run before Start. The refresh is then repeated, because the call above
    // has just switched off any sale it had shown.
    if (character)
        Refresh();
}

// A null value is stored too; Refresh then only logs a warning and the card keeps what it showed
// before.
void CharacterCard::SetCharacter(Ref<CharacterDefinition> value)
{
    character = value;
    Refresh();
}

// Switches two opposite groups: the five decorations with the regular and sale price labels,
// against the single price label with its own decoration. One group is on exactly when the other
// is off.
void CharacterCard::ShowSale(bool onSale)
{
    // An unlocked character is never shown on sale, whatever the caller asks. Without a character
    // the request is taken as it is.
    const bool sale = onSale && !(character && character->unlocked);
    for (const auto& decoration : {saleDecoration1, saleDecoration2, saleDecoration3, saleDecoration4, saleDecoration5})
        Enable(decoration, sale);
    Enable(Ref<OrvexEngine::Behaviour>(regularPriceLabel.Get()), sale);
    Enable(Ref<OrvexEngine::Behaviour>(salePriceLabel.Get()), sale);
    Enable(priceDecoration, !sale);
    Enable(Ref<OrvexEngine::Behaviour>(priceLabel.Get()), !sale);
}

void CharacterCard::Refresh()
{
    if (!character)
    {
        Logger().Warning("character card refreshed without its character");
        return;
    }
    // The target is handed out again on each refresh, so a changed tabTarget takes effect at the
    // next one. A dead tab or one without a message component does not stop the rest.
    for (int32_t index = 0; index < tabs->get_Count(); ++index)
    {
        const Ref<OrvexEngine::GameObject> tab = tabs->get_Item(index);
        if (!Alive(Ref<brisol::Object>(tab.Get())))
            continue;
        if (const Ref<Toolkit::UIButtonMessage> message = tab->GetComponent<Toolkit::UIButtonMessage>())
            message->target = tabTarget;
    }
    const Ref<OrvexEngine::GameObject> card = get_gameObject();
    CardParts::SetClickTarget(card, CardParts::kButtonChild, buttonTarget);
    CardParts::SetKey(card, CardParts::kNameChild, character->nameKey);
    RefreshNewBadge();
    if (character->unlocked)
    {
        // Clears sale widgets that may still be on from when the card showed a locked character.
        ShowSale(false);
        const Ref<StateRegistry> state = StateRegistry::Instance();
        const Ref<CharacterDefinition> selected = state ? state->GetSelectedCharacter() : nullptr;
        // Compares ids, not references, so two definition objects with the same id count as the
        // same character. With no registry or no selection the card is drawn as owned but not
        // selected.
        ShowOwned(selected && selected->id == character->id);
    }
    else
    {
        ShowLocked();
    }
}

// Reads character without a check, so it must be reached through Refresh, which has already ruled
// out null.
void CharacterCard::ShowOwned(bool selected)
{
    const Ref<OrvexEngine::GameObject> card = get_gameObject();
    // The selected character needs no prompt to select it, so its caption is switched off and the
    // key is left untouched.
    CardParts::SetEnabled(card, CardParts::kCaptionChild, !selected);
    if (!selected)
        CardParts::SetKey(card, CardParts::kCaptionChild, Text(kSelectCaptionKey));
    CardParts::SetEnabled(card, CardParts::kSecondCaptionChild, true);
    CardParts::SetKey(card, CardParts::kSecondCaptionChild, Text(kSecondCaptionKey));
    CardParts::SetText(card, CardParts::kStatusChild, CardParts::kStatusText);
    CardParts::SetSprite(card, CardParts::kIconChild, character->iconName);
    CardParts::SetEnabled(card, CardParts::kSecondarySpriteChild, false);
    CardParts::SetColor(card, kColourChild, selected ? kSelectedColour : kOwnedColour);
    SelectTab(selected ? kSelectedTab : kOwnedTab);
    SetHighlight(selected);
}

// Picks the price display. With price 500, a sale price of 0 shows 500 alone, 300 shows both 300
// and 500 with the decorations, and 600 shows 600 alone. Like ShowOwned, it relies on Refresh for
// a non-null character.
void CharacterCard::ShowLocked()
{
    const Ref<OrvexEngine::GameObject> card = get_gameObject();
    CardParts::SetEnabled(card, CardParts::kCaptionChild, true);
    CardParts::SetKey(card, CardParts::kCaptionChild, Text(kLockedCaptionKey));
    CardParts::SetEnabled(card, CardParts::kSecondCaptionChild, false);
    const int32_t price = character->price;
    const int32_t sale = character->salePrice;
    // Zero or a negative sale price stands for no sale.
    if (sale < 1)
    {
        ShowSale(false);
        SetNumber(priceLabel, price);
    }
    else
    {
        CardParts::SetText(card, CardParts::kStatusChild, std::to_string(sale));
        // Only a sale price strictly below the regular one counts as a reduction; an equal one is
        // shown as a single price.
        if (sale >= price)
        {
            SetNumber(priceLabel, sale);
            ShowSale(false);
        }
        else
        {
            ShowSale(true);
            SetNumber(salePriceLabel, sale);
            SetNumber(regularPriceLabel, price);
        }
    }
    CardParts::SetSprite(card, CardParts::kIconChild, character->iconName);
    CardParts::SetEnabled(card, CardParts::kSecondarySpriteChild, true);
    SelectTab(kLockedTab);
    SetHighlight(false);
}

// Hides all living tabs before showing one, so at most one list entry is switched on by the end.
// An index outside the list leaves them all hidden: with two tabs, index 2 shows none.
void CharacterCard::SelectTab(int32_t index)
{
    for (int32_t each = 0; each < tabs->get_Count(); ++each)
    {
        if (Alive(Ref<brisol::Object>(tabs->get_Item(each).Get())))
            Toolkit::UITools::SetActive(tabs->get_Item(each), false);
    }
    if (index >= 0 && index < tabs->get_Count() && Alive(Ref<brisol::Object>(tabs->get_Item(index).Get())))
        Toolkit::UITools::SetActive(tabs->get_Item(index), true);
}

// Off means the white tint; the widget itself stays enabled in both states.
void CharacterCard::SetHighlight(bool on)
{
    if (Alive(Ref<brisol::Object>(highlight.Get())))
        highlight->set_color(on ? kHighlightColour : kWhite);
}

void CharacterCard::RefreshNewBadge()
{
    // Refresh can run before Start has fetched the store, and a stored reference can die, so it is
    // looked up again when needed.
    if (!Alive(Ref<brisol::Object>(saveStore.Get())))
        saveStore = ServiceRegistry::Find<SaveDataStore>();
    if (!Alive(Ref<brisol::Object>(badge.Get())) || !character)
        return;
    // Without a store the character counts as not new, which hides the badge.
    const bool isNew = saveStore && saveStore->IsNew(kSeenCategory, character->id);
    // Zero is the count for a new character here; kHidden is the value that turns the badge off.
    badge->SetCount(0, isNew ? 0 : BadgeDisplay::kHidden);
}
} // namespace Game
