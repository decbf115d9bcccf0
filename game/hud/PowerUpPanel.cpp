#include "game/hud/PowerUpPanel.h"

#include "game/screens/RunHud.h"
#include "game/screens/UIManager.h"
#include "toolkit/UIImageButton.h"

namespace Game
{
BRISOL_REGISTER(PowerUpPanel, "Bilm", "Game")
void PowerUpPanel::Bind(brisol::ClassBuilder<PowerUpPanel>& c)
{
    c.Field("itemKinds", &PowerUpPanel::itemKinds);
    c.Field("itemButtons", &PowerUpPanel::itemButtons);
    c.Method<&PowerUpPanel::ItemOfSlot>("ItemOfSlot");
    c.Method<&PowerUpPanel::IconOfSlot>("IconOfSlot");
}

void PowerUpPanel::ctor()
{
    itemKinds = brisol::New<brisol::List<int32_t>>();
    itemButtons = brisol::New<brisol::List<brisol::Ref<OrvexEngine::GameObject>>>();
}

int32_t PowerUpPanel::ItemOfSlot(int32_t slot) const
{
    if (!itemKinds || slot < 0 || slot >= itemKinds->get_Count())
        return -1;
    return itemKinds->get_Item(slot);
}

brisol::Ref<brisol::String> PowerUpPanel::IconOfSlot(int32_t slot) const
{
    const brisol::Ref<brisol::String> none = brisol::NewStringFromUTF8("");
    if (!itemButtons || slot < 0 || slot >= itemButtons->get_Count() || !itemButtons->get_Item(slot))
        return none;
    const brisol::Ref<Toolkit::UIImageButton> button = itemButtons->get_Item(slot)->GetComponent<Toolkit::UIImageButton>();
    return button && button->normalSprite ? button->normalSprite : none;
}

brisol::Ref<PowerUpPanel> PowerUpPanel::Find()
{
    const brisol::Ref<UIManager> manager = *UIManager::Instance;
    if (!manager || !manager->runHud)
        return nullptr;
    return manager->runHud->GetComponentInChildren<PowerUpPanel>(true);
}
} // namespace Game
