/*
 * Read-only lookups over the power-up panel: the kind in a slot, the icon on a slot's button, and
 * the panel itself beneath the run HUD.
 */
#include "game/hud/PowerUpPanel.h"

#include "game/hud/RefArrays.h"
#include "game/screens/RunHud.h"
#include "game/screens/UIManager.h"
#include "toolkit/UIImageButton.h"

namespace Game
{
int32_t PowerUpPanel::ItemOfSlot(int32_t slot)
{
    // With three kinds, slots 0 to 2 are read and slot 3 gives -1, as does an absent array.
    if (!itemKinds || slot < 0 || static_cast<size_t>(slot) >= itemKinds->GetLength())
        return -1;
    return ItemKind(slot);
}

brisol::Ref<brisol::String> PowerUpPanel::IconOfSlot(int32_t slot)
{
    const brisol::Ref<brisol::String> none = brisol::NewStringFromUTF8("");
    const brisol::Ref<OrvexEngine::GameObject> button = ItemButton(slot);
    if (!button)
        return none;
    const brisol::Ref<Toolkit::UIImageButton> image = button->GetComponent<Toolkit::UIImageButton>();
    // An absent image or sprite gives the same empty string as an absent button.
    return image && image->normalSprite ? image->normalSprite : none;
}

brisol::Ref<PowerUpPanel> PowerUpPanel::Find()
{
    const brisol::Ref<UIManager> manager = *UIManager::Instance;
    if (!manager || !manager->runHud)
        return nullptr;
    return manager->runHud->GetComponentInChildren<PowerUpPanel>(true);
}
} // namespace Game
