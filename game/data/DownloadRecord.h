#pragma once

// One line of a downloaded shop offer: the goods it targets (`Id` of
// `Kind`), a display order (`NumberA`), a percentage (`NumberB`), the
// currency, a category and a label. Built from parsed JSON only: its
// dictionary form holds the enumerations themselves, which the JSON writer
// writes as their member names.

#include "game/data/JsonTree.h"
#include "game/data/OfferKinds.h"
#include "game/services/UpgradeKinds.h"

#include <cstdint>

namespace Game
{
class DownloadRecord : public brisol::Object
{
    BRISOL_CLASS(DownloadRecord, brisol::Object)

public:
    // Null keeps the defaults. A kind that names no member, a null label or
    // kind, a currency that is no text raise and end the construction.
    void ctor(Ref<JsonObject> record);

    // A new dictionary of the seven values each call.
    Ref<JsonObject> ToDictionary() const;
    Ref<brisol::String> ToJson() const;

    Ref<brisol::String> get_Label() const { return Label; }
    void set_Label(Ref<brisol::String> label) { Label = std::move(label); }
    OfferKind get_Kind() const { return Kind; }
    void set_Kind(OfferKind kind) { Kind = kind; }

    int32_t Id = 0;
    int32_t NumberA = 0;
    int32_t NumberB = 0;
    CurrencyKind Currency = CurrencyKind::Coins;
    OfferCategory Category = OfferCategory::Standard;
    Ref<brisol::String> Label;
    OfferKind Kind = OfferKind::Item;
};
} // namespace Game
