#pragma once

// A consumable shop item (a head start or another aid for one run): bought,
// counted in the player record by its index, claimed during a run. The
// kinds derive from it and add what their claim does.

#include "game/data/JsonTree.h"
#include "game/services/UpgradeKinds.h"

#include <cstdint>

namespace Game
{
class ItemDefinition : public brisol::Object
{
    BRISOL_CLASS(ItemDefinition, brisol::Object)

public:
    void ctor();

    // Counts the claim (statistic 64) and marks the item claimed.
    virtual bool Claim();
    virtual void ResetClaim() { Claimed = false; }
    virtual bool IsSpecialKind() const { return false; }

    // The price, times the coin multiplier for the kinds priced by it.
    int32_t GetScaledPrice() const { return Scaled(Price); }
    int32_t GetScaledSalePrice() const { return Scaled(SalePrice); }
    // The scaled sale price while there is one, else the scaled price.
    int32_t GetEffectivePrice() const { return SalePrice <= 0 ? GetScaledPrice() : GetScaledSalePrice(); }

    // Each key read when present, numbers from their texts: a wrongly typed
    // text raises InvalidCast, a bad number Format, a currency that names no
    // member Format.
    void FromDictionary(const Ref<JsonObject>& record);
    Ref<JsonObject> ToDictionary() const;
    Ref<brisol::String> ToJson() const;

    Ref<brisol::String> TypeName;
    Ref<brisol::String> NameKey;
    Ref<brisol::String> SecondaryKey;
    Ref<brisol::String> DescriptionKey;
    Ref<brisol::String> IconName;
    // Negative: not for sale.
    int32_t Price = 0;
    CurrencyKind Currency = CurrencyKind::Coins;
    float Value = 0.0f;
    float ValueB = 0.0f;
    int32_t DisplayOrder = 0;
    // Where the player record counts the item.
    int32_t Id = 0;
    int32_t SalePrice = 0;
    int32_t DefaultDisplayOrder = 0;
    bool Claimed = false;

private:
    int32_t Scaled(int32_t price) const;
};
} // namespace Game
