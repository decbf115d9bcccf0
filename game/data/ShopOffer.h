#pragma once

// One time-limited change of the shop sent by the server: two texts, a
// number, the expiry, its kind, a second number and the lines that give
// goods a sale price and a place in the shop's order.

#include "game/data/DownloadRecord.h"
#include "game/data/JsonTree.h"
#include "game/data/OfferKinds.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/List.h"

#include <cstdint>

namespace Game
{
class ShopOffer : public brisol::Object
{
    BRISOL_CLASS(ShopOffer, brisol::Object)

public:
    using LineList = brisol::List<Ref<DownloadRecord>>;

    // Null gives the defaults with an empty lines list. A text of another
    // kind raises InvalidCast, an expiry that is no date text Format.
    void ctor(Ref<JsonObject> record);

    // The kind and second number are written too, so an offer read back
    // from the device keeps them.
    Ref<JsonObject> ToDictionary() const;
    Ref<brisol::String> ToJson() const;

    Ref<brisol::String> TextA;
    Ref<brisol::String> TextB;
    int32_t NumberA = 0;
    brisol::DateTime Expiry{};
    OfferKind Kind = OfferKind::Upgrade;
    int32_t NumberB = 0;
    Ref<LineList> Lines;
};
} // namespace Game
