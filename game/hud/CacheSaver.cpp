/*
 * Writes two caches, looking up the owning service of each at the time of the call. The two steps
 * are independent: if the first finds no service or cache, the second still runs.
 */
#include "game/hud/CacheSaver.h"

#include "game/data/ContentManager.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/ShopCatalog.h"
#include "game/data/ShopOfferCache.h"

namespace Game
{
BRISOL_REGISTER(CacheSaver, "Bilm", "Game")
void CacheSaver::Bind(brisol::ClassBuilder<CacheSaver>& c)
{
    c.Method<&CacheSaver::SaveAll>("SaveAll");
    c.Method<&CacheSaver::SaveCaches>("SaveCaches");
}

void CacheSaver::SaveAll()
{
    SaveCaches();
}

void CacheSaver::SaveCaches()
{
    // The cache is tested as well as the service: a ContentManager whose DownloadCache is null
    // saves no challenges.
    if (const Ref<ContentManager> content = ServiceRegistry::Find<ContentManager>();
        content && content->DownloadCache)
        content->SaveDownloadedChallenges();
    if (const Ref<ShopCatalog> shop = ServiceRegistry::Find<ShopCatalog>(); shop && shop->get_OfferCache())
        shop->get_OfferCache()->Save();
}
} // namespace Game
