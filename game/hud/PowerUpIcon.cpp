/*
 * Sets the icon's sprite by going from the selected character to its power-up kind, from there to
 * the catalogue entry, and from the entry's icon name to a sprite name. Each step needs the one
 * before it.
 */
#include "game/hud/PowerUpIcon.h"

#include "game/data/CharacterDefinition.h"
#include "game/data/PowerUpCatalog.h"
#include "game/services/PowerUp.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Transform.h"
#include "toolkit/UISprite.h"

#include <string>

namespace Game
{
BRISOL_REGISTER(PowerUpIcon, "Bilm", "Game")
void PowerUpIcon::Bind(brisol::ClassBuilder<PowerUpIcon>& c)
{
    c.Method<&PowerUpIcon::Refresh>("Refresh");
}

void PowerUpIcon::Refresh()
{
    // The character list is checked before GetSelectedCharacter is asked, so the selection is not
    // read from an empty list.
    const brisol::Ref<StateRegistry> registry = StateRegistry::Instance();
    // A registry that lists no character yet has no power-up to show.
    if (!registry || !registry->Characters || registry->Characters->get_Count() == 0)
        return;
    const brisol::Ref<CharacterDefinition> character = registry->GetSelectedCharacter();
    if (!character)
        return;
    const brisol::Ref<PowerUp> powerUp = PowerUpCatalog::FindByKind(character->powerUpKind);
    if (!powerUp || !powerUp->IconName)
        return;
    const brisol::Ref<OrvexEngine::Transform> child =
        get_transform()->Find(brisol::NewStringFromUTF8(kChildName));
    const brisol::Ref<Toolkit::UISprite> sprite = child ? child->GetComponent<Toolkit::UISprite>() : nullptr;
    if (!sprite)
        return;
    // An IconName of "Magnet" gives the sprite name "Magnet_icon", so the atlas has to hold the
    // suffixed name.
    const std::string name = powerUp->IconName->ToUTF8() + kSpriteSuffix;
    sprite->set_spriteName(brisol::NewStringFromUTF8(name.c_str()));
}
} // namespace Game
