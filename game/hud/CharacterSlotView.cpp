/*
 * Fills one character slot with the name and the two power-up widgets. Setup records the id,
 * enables the marker, writes the name and passes on to ShowPowerUp, which shows the power-up
 * widgets only for an unlocked character. It uses the same CharacterPowerUpIcon helpers as the row
 * view but has no price or level to show.
 */
#include "game/hud/CharacterSlotView.h"

#include "game/screens/PrefabResources.h"
#include "toolkit/UISprite.h"

namespace Game
{
namespace
{
using brisol::Ref;

// Channels are 8-bit values over 255: 250 becomes about 0.98.
constexpr OrvexEngine::Color kMarkerColour{250.0f / 255.0f, 220.0f / 255.0f, 125.0f / 255.0f, 1.0f};
} // namespace

BRISOL_REGISTER(CharacterSlotView, "Bilm", "Game")
void CharacterSlotView::Bind(brisol::ClassBuilder<CharacterSlotView>& c)
{
    c.Field("carouselObjects", &CharacterSlotView::carouselObjects);
    c.Field("carouselFrames", &CharacterSlotView::carouselFrames);
    c.Field("carouselCaptions", &CharacterSlotView::carouselCaptions);
    c.Field("powerUpWidgets", &CharacterSlotView::powerUpWidgets);
    c.Field("marker", &CharacterSlotView::marker);
    c.Field("nameLabel", &CharacterSlotView::nameLabel);
    c.Field("characterId", &CharacterSlotView::characterId);
    c.Method<&CharacterSlotView::Setup>("Setup");
}

void CharacterSlotView::ctor()
{
    // The three carousel lists start empty and are not filled here; Bind exposes them as fields.
    carouselObjects = brisol::New<ObjectList>();
    carouselFrames = brisol::New<ObjectList>();
    carouselCaptions = brisol::New<ObjectList>();
    powerUpWidgets = brisol::New<CharacterPowerUpIcon::WidgetList>();
    // Stays -1 until Setup has bound a character.
    characterId = -1;
}

void CharacterSlotView::Setup(Ref<CharacterDefinition> character)
{
    // Checked before anything is written, so the slot keeps its earlier content when given null.
    if (character.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    characterId = character->id;
    if (PrefabResources::Alive(Ref<brisol::Object>(marker.Get())))
        marker->set_enabled(true);
    if (PrefabResources::Alive(Ref<brisol::Object>(nameLabel.Get())))
        nameLabel->set_text(character->nameKey);
    ShowPowerUp(*character);
}

void CharacterSlotView::ShowPowerUp(const CharacterDefinition& character)
{
    // Passing true makes a kind at or past the catalogue's count come back as null, and ShowIcon
    // then uses the default icon.
    const Ref<PowerUp> powerUp = CharacterPowerUpIcon::Find(character, true);
    if (const Ref<OrvexEngine::Component> marked =
            CharacterPowerUpIcon::Entry(powerUpWidgets, CharacterPowerUpIcon::kMarkerEntry))
    {
        marked->get_gameObject()->SetActive(character.unlocked);
        // The tint needs a sprite, while the line above works on any component; a locked
        // character's marker is hidden, so it is not tinted.
        if (const Ref<Toolkit::UISprite> sprite = brisol::RefCast<Toolkit::UISprite>(marked);
            sprite && character.unlocked)
            sprite->set_color(kMarkerColour);
    }
    if (const Ref<OrvexEngine::Component> icon =
            CharacterPowerUpIcon::Entry(powerUpWidgets, CharacterPowerUpIcon::kIconEntry))
    {
        // Set in both directions, so a slot reused for a locked character hides the icon left by
        // an unlocked one.
        icon->get_gameObject()->SetActive(character.unlocked);
        if (character.unlocked)
            CharacterPowerUpIcon::ShowIcon(icon, powerUp);
    }
}
} // namespace Game
