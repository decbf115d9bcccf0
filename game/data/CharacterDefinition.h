#pragma once

// One playable character: its name key, id, price and currency, whether the
// player owns it, its power-up kind and its two slot lists, kept in the
// state registry's list; its dictionary form is what the save file stores.
// The icon, scale, asset folder, sale price and display orders come from
// the scene and the downloaded content and are never stored.

#include "game/data/JsonTree.h"
#include "game/services/UpgradeKinds.h"
#include "platform/brisol/List.h"

#include <cstdint>

namespace Game
{
class CharacterDefinition : public brisol::Object
{
    BRISOL_CLASS(CharacterDefinition, brisol::Object)

public:
    using Slots = brisol::List<int32_t>;
    static constexpr int32_t formatVersion = 1;

    void ctor(int32_t id);
    // The defaults with id 0, then, from a record of format 1 or later, every
    // key it holds; a wrongly typed value raises InvalidCast.
    void ctor(Ref<JsonObject> record);

    void Reset();
    void ResetSlots();
    // The player's part: the unlocked flag and the power-up kind.
    void ApplySavedState(const Ref<JsonObject>& record);
    Ref<JsonObject> ToDictionary() const;
    // The sale price while it is above 0, else the price.
    int32_t GetEffectivePrice() const { return salePrice > 0 ? salePrice : price; }

    int32_t get_SortOrder() const { return sortOrder; }
    void set_SortOrder(int32_t order) { sortOrder = order; }
    int32_t get_DefaultSortOrder() const { return defaultSortOrder; }
    void set_DefaultSortOrder(int32_t order) { defaultSortOrder = order; }
    int32_t get_SalePrice() const { return salePrice; }

    Ref<brisol::String> nameKey;
    int32_t id = 0;
    Ref<Slots> primarySlots;
    bool unlocked = false;
    int32_t price = 1200;
    CurrencyKind currency = CurrencyKind::Coins;
    int32_t value32 = 0;
    Ref<Slots> secondarySlots;
    int32_t powerUpKind = 2;
    Ref<brisol::String> iconName;
    float scale = 1.0f;
    Ref<brisol::String> assetFolder;
    int32_t salePrice = 0;
    int32_t sortOrder = 0;
    int32_t defaultSortOrder = 0;
};
} // namespace Game
