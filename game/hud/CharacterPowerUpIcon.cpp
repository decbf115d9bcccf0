/*
 * Stateless helpers that a view calls in turn: Find for the power-up, Entry for a living widget,
 * ShowIcon to join the two.
 */
#include "game/hud/CharacterPowerUpIcon.h"

#include "game/data/PowerUpCatalog.h"
#include "game/screens/PrefabResources.h"
#include "toolkit/UISprite.h"

namespace Game::CharacterPowerUpIcon
{
using brisol::Ref;

Ref<PowerUp> Find(const CharacterDefinition& character, bool bounded)
{
    const int32_t kind = character.powerUpKind;
    // With a catalogue count of 4, kind 4 gives null when bounded, but goes on to FindByKind when
    // not.
    if (kind < 0 || (bounded && kind >= PowerUpCatalog::PowerUps()->get_Count()))
        return nullptr;
    return PowerUpCatalog::FindByKind(kind);
}

Ref<OrvexEngine::Component> Entry(const Ref<WidgetList>& widgets, int32_t entry)
{
    // A list shorter than expected is allowed; the entry simply counts as absent.
    if (widgets.IsNull() || entry >= widgets->get_Count())
        return nullptr;
    const Ref<OrvexEngine::Component> widget = widgets->get_Item(entry);
    return PrefabResources::Alive(Ref<brisol::Object>(widget.Get())) ? widget : nullptr;
}

void ShowIcon(const Ref<OrvexEngine::Component>& icon, const Ref<PowerUp>& powerUp)
{
    // The list holds general components, so an entry that is not a sprite is left alone.
    const Ref<Toolkit::UISprite> sprite = brisol::RefCast<Toolkit::UISprite>(icon);
    if (!sprite)
        return;
    // A power-up that has no icon name also gets the default icon.
    sprite->set_spriteName(powerUp && powerUp->IconName ? powerUp->IconName
                                                        : brisol::NewStringFromUTF8(kDefaultIcon));
}
} // namespace Game::CharacterPowerUpIcon
