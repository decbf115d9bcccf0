#pragma once

// The shop's table of entries (coin and gem packs and the like), shipped as
// a digest-wrapped resource table whose values are all texts; the player
// record's operations read entries by index and the offer cache writes
// offer values into them.

#include "game/data/GameLogger.h"
#include "game/data/GameService.h"
#include "game/data/JsonTree.h"
#include "game/data/OfferKinds.h"
#include "game/services/UpgradeKinds.h"
#include "platform/brisol/List.h"

#include <cstdint>

namespace Game
{
class ShopEntry : public brisol::Object
{
    BRISOL_CLASS(ShopEntry, brisol::Object)

public:
    void ctor();
    // Each value must be a text: another kind raises InvalidCast, a bad
    // number Format, a name of no member ArgumentException.
    void FromDictionary(const Ref<JsonObject>& record);
    Ref<JsonObject> ToDictionary() const;

    Ref<brisol::String> TextA;
    // The offer cache appends the categories of the offer lines to it.
    Ref<brisol::String> TextB;
    Ref<brisol::String> TextC;
    CurrencyKind Currency = CurrencyKind::Coins;
    // From an offer line's percentage.
    int32_t NumberA = 1;
    int32_t NumberB = 1;
    GrantKind Grant = GrantKind::Coins;
    int32_t Amount = 1;
    // From an offer line's display order.
    int32_t NumberC = 0;
    int32_t Id = 0;
};

class ShopOffer;
class ShopOfferCache;

class ShopCatalog : public GameService
{
    BRISOL_CLASS(ShopCatalog, GameService)

public:
    using EntryList = brisol::List<Ref<ShopEntry>>;

    // Empties and refills the entries; false when the resource is missing
    // (warned), fails its digest or holds no list.
    static bool Load();
    static bool LoadFromText(const Ref<brisol::String>& text);
    // The first entry of that index, or null.
    static Ref<ShopEntry> FindById(int32_t id);
    // Writes the entries to the data folder while the game is being built.
    static void SaveToDataPath();

    static const Ref<EntryList>& Entries();
    static GameLogger& Logger();

    // The offer cache lives beside the catalogue.
    void Awake();
    Ref<ShopOfferCache> get_OfferCache() const;
    Ref<brisol::List<Ref<ShopOffer>>> GetOffers();
    void ApplyServerOffers(const Ref<JsonList>& offers, int32_t status);

    Ref<ShopOfferCache> OfferCache;
};
} // namespace Game
