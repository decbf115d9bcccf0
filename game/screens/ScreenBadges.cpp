/*
 * Routes new-content badge counts between the save data, the menu screens and the badge displays.
 * Refresh starts from a group number and asks the save data, Deliver picks the screen that belongs
 * to a group, and Show puts one count on one display. A missing receiver ends each step quietly.
 */
#include "game/screens/ScreenBadges.h"

#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/screens/ChallengeScreen.h"
#include "game/screens/ContentListScreen.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/HubScreen.h"
#include "game/screens/LeaderboardScreen.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/StoreTabScreen.h"
#include "game/screens/TitleScreen.h"
#include "game/screens/UIManager.h"

#include <vector>

namespace Game::ScreenBadges
{
namespace
{
// A template because the screens are passed by their own types. The position in the list is the
// badge index, and zeros are handed on too: {2, 0, 5} sets badge 0 to 2, badge 1 to 0 and badge 2
// to 5.
template <typename Screen>
void DeliverTo(const brisol::Ref<Screen>& screen, const std::vector<int32_t>& values)
{
    if (!PrefabResources::Alive(brisol::Ref<brisol::Object>(screen.Get())))
        return;
    for (size_t index = 0; index < values.size(); ++index)
        screen->SetBadge(static_cast<int32_t>(index), values[index]);
}
} // namespace

void Refresh(int32_t group)
{
    if (const brisol::Ref<SaveDataStore> save = ServiceRegistry::Find<SaveDataStore>())
        save->RefreshBadges(group);
}

void Deliver(int32_t group, const std::vector<int32_t>& values)
{
    const brisol::Ref<UIManager> manager = *UIManager::Instance;
    if (!manager)
        return;
    // A group number that matches no branch drops the values.
    if (group == kTitleGroup)
        DeliverTo(manager->titleScreen, values);
    else if (group == kHubGroup)
        DeliverTo(manager->hubScreen, values);
    else if (group == kStoreGroup)
        DeliverTo(manager->screen6, values);
    else if (group == kChallengeGroup)
        DeliverTo(manager->challengeScreen, values);
    else if (group == kGameOverGroup)
        DeliverTo(manager->screen4, values);
    else if (group == kLeaderboardGroup)
        DeliverTo(manager->screen11, values);
    else if (group == kContentGroup)
        DeliverTo(manager->contentListScreen, values);
}

void Show(const brisol::Ref<BadgeDisplay>& badge, int32_t key, int32_t count)
{
    if (!PrefabResources::Alive(brisol::Ref<brisol::Object>(badge.Get())))
        return;
    // With three backgrounds, keys 0 to 2 pass while 3 and -1 are ignored. Key 0 passes even
    // without backgrounds.
    const bool numbered = !badge->Backgrounds.IsNull() && key < badge->Backgrounds->get_Count();
    if (key == 0 || (key > 0 && numbered))
        badge->SetCount(key, count);
}
} // namespace Game::ScreenBadges
