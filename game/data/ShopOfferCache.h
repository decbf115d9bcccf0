#pragma once

// The shop offers the publisher's server sends for this player, kept in a
// digest-wrapped file under the persistent data path. After every change of
// the list the sale prices and display orders of the shop's goods are
// rebuilt from the offers still held: the first line for a target wins.

#include "game/data/GameLogger.h"
#include "game/data/JsonTree.h"
#include "game/data/ShopOffer.h"
#include "platform/brisol/List.h"
#include "scriptapi/MonoBehaviour.h"

#include <cstdint>
#include <string>

namespace Game
{
class ShopOfferCache : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ShopOfferCache, OrvexEngine::MonoBehaviour)

public:
    using OfferList = brisol::List<Ref<ShopOffer>>;

    void ctor();
    void Awake();

    Ref<OfferList> get_Offers() { return Offers; }
    Ref<OfferList> GetOffersOfKind(int32_t kind);
    // Status 200 replaces the list (a null list raises), 204 empties it;
    // the file's unexpired offers are appended first in every case.
    void ApplyServerOffers(const Ref<JsonList>& offers, int32_t status);
    void PruneExpired();
    void Fetch();
    void OnFetchReply(const Ref<brisol::Object>& transfer, bool succeeded, const Ref<brisol::Object>& reply);
    void LoadFromDisk();
    // The offer file's text: its unexpired offers are appended.
    void LoadFromText(const Ref<brisol::String>& text);
    void Save();
    void AddUnexpired(const Ref<JsonObject>& data);
    void ApplyOffers();
    // The shop entries' labels from the offer lines.
    void LabelShopEntries();
    static void RestoreCatalogueDefaults();
    static Ref<ShopOffer> ParseOffer(const Ref<brisol::Object>& value);
    // The sale price of `price` at `percent`, rounded half to even and held
    // within the int32 range; 0 (no sale) for a percentage outside 0 to 100.
    static int32_t SalePrice(int32_t price, int32_t percent);

    static std::string FilePath();
    static GameLogger& Logger();

    Ref<OfferList> Offers;

private:
    void ReplaceWith(const Ref<JsonList>& offers);
};
} // namespace Game
