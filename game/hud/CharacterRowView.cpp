/*
 * Fills one list row from a character definition. SetCharacter writes the id, name, lock and price
 * and leaves the power-up widgets and level slider to ShowPowerUp. Each widget is checked on its
 * own, so a row prefab may lack some of them. The row keeps only the character's id, so later
 * changes to the definition appear after another SetCharacter call.
 */
#include "game/hud/CharacterRowView.h"

#include "game/screens/PrefabResources.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/ClassStatics.h"
#include "toolkit/UITools.h"

#include <limits>
#include <memory>
#include <string>

namespace Game
{
namespace
{
using brisol::Ref;

// Held at class level and not per row; each Awake assigns it a new logger.
brisol::ClassStatic<std::shared_ptr<GameLogger>> s_Logger;

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

// Switches the whole game object, in contrast to set_enabled, which affects a single component.
void ShowObjectOf(const Ref<OrvexEngine::Component>& component, bool shown)
{
    if (Alive(Ref<brisol::Object>(component.Get())))
        component->get_gameObject()->SetActive(shown);
}
} // namespace

BRISOL_REGISTER(CharacterRowView, "Bilm", "Game")
void CharacterRowView::Bind(brisol::ClassBuilder<CharacterRowView>& c)
{
    c.Field("powerUpWidgets", &CharacterRowView::powerUpWidgets);
    c.Field("unlockedMarker", &CharacterRowView::unlockedMarker);
    c.Field("nameLabel", &CharacterRowView::nameLabel);
    c.Field("characterId", &CharacterRowView::characterId);
    c.Field("levelSlider", &CharacterRowView::levelSlider);
    c.Field("lockedMarker", &CharacterRowView::lockedMarker);
    c.Field("priceLabel", &CharacterRowView::priceLabel);
    c.Method<&CharacterRowView::Awake>("Awake");
    c.Method<&CharacterRowView::SetCharacter>("SetCharacter");
}

void CharacterRowView::ctor()
{
    // With an empty list, Entry returns null for both power-up widgets, so an unwired row can
    // still be bound.
    powerUpWidgets = brisol::New<CharacterPowerUpIcon::WidgetList>();
    characterId = -1;
}

void CharacterRowView::Awake()
{
    s_Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
}

void CharacterRowView::SetCharacter(Ref<CharacterDefinition> character)
{
    // The check stands before the first write, so a null character does not leave the row half
    // bound.
    if (character.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    characterId = character->id;
    if (Alive(Ref<brisol::Object>(unlockedMarker.Get())))
        unlockedMarker->set_enabled(true);
    if (Alive(Ref<brisol::Object>(nameLabel.Get())))
        nameLabel->set_text(character->nameKey);
    ShowPowerUp(*character);
    ShowObjectOf(lockedMarker, !character->unlocked);
    // The price is written only for a locked character; an unlocked one leaves the label's text
    // alone.
    if (!character->unlocked && Alive(Ref<brisol::Object>(priceLabel.Get())))
        priceLabel->set_text(brisol::NewStringFromUTF8(std::to_string(character->price).c_str()));
    ShowObjectOf(Ref<OrvexEngine::Component>(unlockedMarker.Get()), character->unlocked);
}

void CharacterRowView::ShowPowerUp(const CharacterDefinition& character)
{
    // Passing false skips the catalogue count test, so only a negative kind is turned away before
    // the lookup.
    const Ref<PowerUp> powerUp = CharacterPowerUpIcon::Find(character, false);
    if (const Ref<OrvexEngine::Component> marked =
            CharacterPowerUpIcon::Entry(powerUpWidgets, CharacterPowerUpIcon::kMarkerEntry))
        marked->get_gameObject()->SetActive(character.unlocked);
    // The icon is renamed only for an unlocked character; for a locked one the sprite keeps its
    // earlier name.
    if (const Ref<OrvexEngine::Component> icon =
            CharacterPowerUpIcon::Entry(powerUpWidgets, CharacterPowerUpIcon::kIconEntry);
        icon && character.unlocked)
    {
        CharacterPowerUpIcon::ShowIcon(icon, powerUp);
        // Has to follow ShowIcon so that it works on the newly named sprite.
        Toolkit::UITools::MakePixelPerfect(icon->get_transform());
    }
    if (!Alive(Ref<brisol::Object>(levelSlider.Get())))
        return;
    // Switched off first, so that each early exit below leaves a rebound row without the previous
    // character's level.
    levelSlider->get_gameObject()->SetActive(false);
    const Ref<StateRegistry> state = StateRegistry::Instance();
    // The fraction is worked out from the power-up's boost and the player record, so without a
    // boost or a registry the slider stays hidden.
    if (!powerUp || !powerUp->get_Boost() || !state)
        return;
    const float fraction =
        state->GetPlayerRecord()->GetPowerUpStackFraction(0, powerUp->Kind, powerUp->get_Boost());
    // denorm_min is the smallest positive float, about 1.4e-45, so this is in effect a test for
    // above zero: 0 keeps the slider hidden, 0.25 shows it a quarter full.
    if (fraction > std::numeric_limits<float>::denorm_min() && character.unlocked)
    {
        levelSlider->get_gameObject()->SetActive(true);
        levelSlider->set_sliderValue(fraction);
    }
}
} // namespace Game
