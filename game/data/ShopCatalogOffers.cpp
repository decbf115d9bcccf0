/*
 * Attaches the offer cache to the catalogue's own game object and passes offer calls on to it;
 * Awake has to run first, because GetOffers and ApplyServerOffers reach through the reference it
 * sets.
 */
#include "game/data/ShopCatalog.h"
#include "game/data/ShopOfferCache.h"
#include "scriptapi/GameObject.h"

namespace Game
{
void ShopCatalog::Awake()
{
    OfferCache = get_gameObject()->AddComponent<ShopOfferCache>();
}

Ref<ShopOfferCache> ShopCatalog::get_OfferCache() const
{
    return OfferCache;
}

Ref<brisol::List<Ref<ShopOffer>>> ShopCatalog::GetOffers()
{
    return OfferCache->get_Offers();
}

void ShopCatalog::ApplyServerOffers(const Ref<JsonList>& offers, int32_t status)
{
    OfferCache->ApplyServerOffers(offers, status);
}
} // namespace Game
