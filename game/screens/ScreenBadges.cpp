#include "game/screens/ScreenBadges.h"

#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/screens/HubScreen.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/StoreTabScreen.h"
#include "game/screens/TitleScreen.h"
#include "game/screens/UIManager.h"

#include <vector>

namespace Game::ScreenBadges
{
namespace
{
template <typename Screen>
void Deliver(const brisol::Ref<Screen>& screen, const std::vector<int32_t>& values)
{
    if (!PrefabResources::Alive(brisol::Ref<brisol::Object>(screen.Get())))
        return;
    for (size_t index = 0; index < values.size(); ++index)
        screen->SetBadge(static_cast<int32_t>(index), values[index]);
}
} // namespace

void Refresh(int32_t group)
{
    const brisol::Ref<SaveDataStore> save = ServiceRegistry::Find<SaveDataStore>();
    const brisol::Ref<UIManager> manager = *UIManager::Instance;
    if (!save || !manager)
        return;
    save->Refresh();
    const std::vector<int32_t> values = save->BadgeValues(group);
    if (group == kTitleGroup)
        Deliver(manager->titleScreen, values);
    else if (group == kHubGroup)
        Deliver(manager->hubScreen, values);
    else if (group == kStoreGroup)
        Deliver(manager->screen6, values);
}

void Show(const brisol::Ref<BadgeDisplay>& badge, int32_t key, int32_t count)
{
    if (!PrefabResources::Alive(brisol::Ref<brisol::Object>(badge.Get())))
        return;
    const bool numbered = !badge->Backgrounds.IsNull() && key < badge->Backgrounds->get_Count();
    if (key == 0 || (key > 0 && numbered))
        badge->SetCount(key, count);
}
} // namespace Game::ScreenBadges
