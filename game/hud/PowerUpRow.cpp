/*
 * Fills one store row from the power-up handed to SetPowerUp. Refresh does the drawing: it wires
 * the click targets, writes the texts and the badge, then ends in ShowOwned or ShowNotOwned
 * according to the player record. Both of those go through SetOffered, SelectVariant and
 * SetHighlight, so a row that is used again has these parts set afresh.
 */
#include "game/hud/PowerUpRow.h"

#include "game/data/ServiceRegistry.h"
#include "game/hud/CardParts.h"
#include "game/screens/PowerUpStoreList.h"
#include "game/screens/PrefabResources.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Collider.h"
#include "toolkit/UITools.h"

#include <string>

namespace Game
{
using brisol::Ref;

namespace
{
// Colour components run from 0 to 1, so the 8-bit values are divided by 255: 206 becomes about
// 0.81.
constexpr OrvexEngine::Color kHighlightColor{206.0f / 255.0f, 179.0f / 255.0f, 137.0f / 255.0f, 1.0f};
constexpr OrvexEngine::Color kSelectedDescriptionColor{52.0f / 255.0f, 48.0f / 255.0f, 45.0f / 255.0f, 1.0f};
constexpr OrvexEngine::Color kOwnedDescriptionColor{87.0f / 255.0f, 78.0f / 255.0f, 69.0f / 255.0f, 1.0f};

template <typename T>
bool Alive(const Ref<T>& object)
{
    return PrefabResources::Alive(Ref<brisol::Object>(object.Get()));
}

// A part that is absent or gone is passed over, so a row may lack some of its parts.
template <typename T>
void Enable(const Ref<T>& behaviour, bool enabled)
{
    if (Alive(behaviour))
        behaviour->set_enabled(enabled);
}

void Write(const Ref<Toolkit::UITextLabel>& label, int32_t number)
{
    // The temporary std::string lives until the whole statement ends, so its c_str() stays valid
    // during the call.
    if (Alive(label))
        label->set_text(brisol::NewStringFromUTF8(std::to_string(number).c_str()));
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}
} // namespace

BRISOL_REGISTER(PowerUpRow, "Bilm", "Game")
void PowerUpRow::Bind(brisol::ClassBuilder<PowerUpRow>& c)
{
    c.Field("Owner", &PowerUpRow::Owner);
    c.Field("VariantValue", &PowerUpRow::VariantValue);
    c.Field("HighlightWidget", &PowerUpRow::HighlightWidget);
    c.Field("Variants", &PowerUpRow::Variants);
    c.Field("OfferParts", &PowerUpRow::OfferParts);
    c.Field("TargetLabel", &PowerUpRow::TargetLabel);
    c.Field("CountLabel", &PowerUpRow::CountLabel);
    c.Field("ProgressLabel", &PowerUpRow::ProgressLabel);
    c.Field("OwnedPart", &PowerUpRow::OwnedPart);
    c.Field("ShownPowerUp", &PowerUpRow::ShownPowerUp, brisol::kFieldPrivate);
    c.Field("Store", &PowerUpRow::Store, brisol::kFieldPrivate);
    c.Field("Badge", &PowerUpRow::Badge, brisol::kFieldPrivate);
    c.Method<&PowerUpRow::Awake>("Awake");
    c.Method<&PowerUpRow::Start>("Start");
    c.Method<&PowerUpRow::SetPowerUp>("SetPowerUp");
    c.Method<&PowerUpRow::SetOffered>("SetOffered");
    c.Method<&PowerUpRow::RefreshBadge>("RefreshBadge");
    c.Method<&PowerUpRow::SelectVariant>("SelectVariant");
    c.Method<&PowerUpRow::SetHighlight>("SetHighlight");
    c.Method<&PowerUpRow::Refresh>("Refresh");
}

void PowerUpRow::ctor()
{
    // Both lists start empty, so the loops over them simply do nothing until they are filled.
    Variants = brisol::New<ObjectList>();
    OfferParts = brisol::New<BehaviourList>();
}

void PowerUpRow::Awake()
{
    // The log is shared by the whole class: the first row to wake makes it and later rows reuse
    // it.
    if (!Log.Get())
        Log = std::make_shared<GameLogger>(GetClass()->GetFullName());
    Badge = GetComponent<BadgeDisplay>();
}

void PowerUpRow::Start()
{
    // Only the buy button inside the row takes taps: a collider over the
    // whole row would catch them first.
    if (const Ref<OrvexEngine::Collider> cover = GetComponent<OrvexEngine::Collider>())
        OrvexEngine::Object::Destroy(cover);
    Store = ServiceRegistry::Find<SaveDataStore>();
    // This puts the row in its not-offered state, which would undo a SetPowerUp that came before
    // Start; the Refresh below draws that power-up again.
    SetOffered(false);
    if (!ShownPowerUp.IsNull() && Alive(Owner))
        Refresh();
}

void PowerUpRow::SetPowerUp(Ref<PowerUp> powerUp)
{
    // Null is accepted: Refresh then warns and leaves what the row already shows.
    ShownPowerUp = powerUp;
    Refresh();
}

bool PowerUpRow::Owned() const
{
    const Ref<StateRegistry> state = StateRegistry::Instance();
    // Without a power-up or a registry the answer is false, so the row counts as not owned.
    return !ShownPowerUp.IsNull() && state && state->GetPlayerRecord()->OwnsPowerUp(ShownPowerUp->Kind);
}

void PowerUpRow::SetOffered(bool offered)
{
    const bool owned = Owned();
    // Ownership wins over the offer. The condition used below, owned || !offered, is the exact
    // opposite of show, so one group of parts is on while the other is off: offered and owned
    // gives show = false, and the owned part and count appear.
    const bool show = offered && !owned;
    if (!OfferParts.IsNull())
    {
        for (int32_t index = 0; index < OfferParts->get_Count(); ++index)
            Enable(OfferParts->get_Item(index), show);
    }
    Enable(TargetLabel, show);
    Enable(ProgressLabel, show);
    Enable(OwnedPart, owned || !offered);
    Enable(CountLabel, owned || !offered);
}

void PowerUpRow::RefreshBadge()
{
    // SetPowerUp can bring us here before Start has looked up the store, and a store found earlier
    // may be gone, so it is looked up again.
    if (!Alive(Store))
        Store = ServiceRegistry::Find<SaveDataStore>();
    if (!Alive(Badge) || ShownPowerUp.IsNull())
        return;
    const bool fresh = Alive(Store) && Store->IsNew(PowerUpStoreList::kSeenCategory, ShownPowerUp->Kind);
    // A new power-up passes a count of 0, not 1; one already seen, or a row without a store,
    // passes kHidden.
    Badge->SetCount(0, fresh ? 0 : BadgeDisplay::kHidden);
}

// Turns every living variant off before turning one on, so the previous choice does not linger. An
// index outside the list leaves them all off: with two variants, index 2 shows none.
void PowerUpRow::SelectVariant(int32_t index)
{
    if (Variants.IsNull())
        return;
    // A variant lost with its object is skipped.
    for (int32_t each = 0; each < Variants->get_Count(); ++each)
    {
        if (const Ref<OrvexEngine::GameObject> variant = Variants->get_Item(each); Alive(variant))
            Toolkit::UITools::SetActive(variant, false);
    }
    if (index >= 0 && index < Variants->get_Count() && Alive(Variants->get_Item(index)))
        Toolkit::UITools::SetActive(Variants->get_Item(index), true);
}

void PowerUpRow::SetHighlight(bool highlighted)
{
    if (Alive(HighlightWidget))
        HighlightWidget->set_color(highlighted ? kHighlightColor
                                               : OrvexEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void PowerUpRow::Refresh()
{
    // Returns before anything is written, so the row keeps its earlier contents.
    if (ShownPowerUp.IsNull() || !Alive(Owner))
    {
        if (const std::shared_ptr<GameLogger>& log = Log.Get())
            log->Warning("A power-up row without its power-up or its owner shows nothing");
        return;
    }
    const Ref<OrvexEngine::GameObject> row = get_gameObject();
    for (int32_t index = 0; !Variants.IsNull() && index < Variants->get_Count(); ++index)
        CardParts::SetClickTarget(Variants->get_Item(index), VariantValue);
    // The action child reports to Owner, whereas the variants above report to VariantValue.
    CardParts::SetClickTarget(row, CardParts::kActionChild, Owner);
    CardParts::SetKey(row, CardParts::kNameChild, ShownPowerUp->NameKey);
    CardParts::SetKey(row, CardParts::kDescriptionChild, ShownPowerUp->DescriptionKey);
    RefreshBadge();
    // Ownership is read anew here, so calling Refresh after it changes is enough to switch the row
    // over.
    if (Owned())
        ShowOwned();
    else
        ShowNotOwned();
}

void PowerUpRow::ShowNotOwned()
{
    const Ref<OrvexEngine::GameObject> row = get_gameObject();
    CardParts::SetEnabled(row, kFirstStatusChild, true);
    CardParts::SetKey(row, kFirstStatusChild, Text(kNotOwnedKey));
    CardParts::SetEnabled(row, kSecondStatusChild, false);
    const int32_t progress = ShownPowerUp->Progress;
    const int32_t level = ShownPowerUp->Level;
    // With level 5, progress 0 hides the offer and counts 5; progress 3 shows the offer with
    // target 5 and progress 3; progress 7 hides the offer and counts 7. The power-up is not owned
    // here, so the argument to SetOffered alone decides.
    if (progress < 1)
    {
        SetOffered(false);
        Write(CountLabel, level);
    }
    else if (progress < level)
    {
        SetOffered(true);
        Write(TargetLabel, level);
        Write(ProgressLabel, progress);
    }
    else
    {
        Write(CountLabel, progress);
        SetOffered(false);
    }
    CardParts::SetSprite(row, CardParts::kIconChild, ShownPowerUp->IconName);
    CardParts::SetEnabled(row, CardParts::kSecondarySpriteChild, true);
    SelectVariant(kNotOwnedVariant);
    SetHighlight(false);
}

void PowerUpRow::ShowOwned()
{
    const Ref<OrvexEngine::GameObject> row = get_gameObject();
    // Refresh comes here only after Owned returned true, which needs a registry, so state is used
    // without a null check.
    const Ref<StateRegistry> state = StateRegistry::Instance();
    // A registry without characters has nobody who could use it.
    const bool selected = state->Characters->get_Count() > 0 &&
                          state->HasCharacterEntry(ShownPowerUp->Kind, state->GetSelectedCharacter()->id);
    SetOffered(false);
    CardParts::SetEnabled(row, kFirstStatusChild, !selected);
    if (!selected)
        CardParts::SetKey(row, kFirstStatusChild, Text(kOwnedKey));
    CardParts::SetEnabled(row, kSecondStatusChild, true);
    CardParts::SetKey(row, kSecondStatusChild, Text(kSelectedKey));
    CardParts::SetText(row, kThirdStatusChild, CardParts::kStatusText);
    CardParts::SetSprite(row, CardParts::kIconChild, ShownPowerUp->IconName);
    CardParts::SetEnabled(row, CardParts::kSecondarySpriteChild, false);
    CardParts::SetColor(row, CardParts::kDescriptionChild,
                        selected ? kSelectedDescriptionColor : kOwnedDescriptionColor);
    // A selected power-up takes variant 2 and the highlight; one that is merely owned takes
    // variant 1 and plain white.
    SelectVariant(selected ? kSelectedVariant : kOwnedVariant);
    SetHighlight(selected);
}
} // namespace Game
