// The player record's level and its upgrade, power-up and consumable
// queries, and the upgrade purchase.

#include "game/data/StatTracker.h"
#include "game/data/StateRecord.h"
#include "game/services/StateRegistry.h"
#include "game/services/UpgradeDefinition.h"

#include <cstdlib>
#include <utility>

namespace Game
{
namespace
{
// The statistic that keeps an upgrade's level before each purchase, by the
// upgrade's stat kind.
constexpr std::pair<UpgradeStat, int32_t> kLevelStatistics[] = {
    {UpgradeStat::Kind9, 10}, {UpgradeStat::Kind12, 7}, {UpgradeStat::Kind18, 9},
    {UpgradeStat::Kind20, 11}, {UpgradeStat::Kind21, 8},
};

// A negative value is answered false before the set is searched, so callers may pass an index such
// as -1.
bool Holds(const Ref<StateRecord::IntList>& set, int32_t value)
{
    return value >= 0 && set->Contains(value);
}
} // namespace

int32_t StateRecord::GetLevel() const
{
    // The level is worked out from the completed objectives on each call and is not stored, so it
    // follows that list at once.
    return LevelForCount(CompletedObjectives->get_Count());
}

float StateRecord::GetLevelProgress() const
{
    // The remainder is the part of the current level already done. If a level took 5 entries, 12
    // completed ones would give 2 / 5 = 0.4. The casts come before the division because
    // whole-number division would give 0 here.
    return static_cast<float>(CompletedObjectives->get_Count() % EntriesPerLevel) / static_cast<float>(EntriesPerLevel);
}

int32_t StateRecord::LevelForCount(int32_t count) const
{
    // Levels start at 1 and the division drops the remainder: at 5 entries a level, counts 0 to 4
    // give level 1 and count 5 gives level 2.
    return 1 + count / EntriesPerLevel;
}

Ref<StateRecord::IntList> StateRecord::GetOwnedUpgradeIndices() const
{
    Ref<IntList> owned = brisol::New<IntList>();
    for (int32_t index = 0; index < UpgradeLevels->get_Count(); ++index)
    {
        // The position in the list is the upgrade's index, and level 0 means not owned.
        if (UpgradeLevels->get_Item(index) > 0)
            owned->Add(index);
    }
    return owned;
}

bool StateRecord::OwnsUpgrade(int32_t index) const
{
    // The range is checked before the list is read, so an index outside the list just counts as
    // not owned.
    return index >= 0 && index < UpgradeLevels->get_Count() && UpgradeLevels->get_Item(index) > 0;
}

int32_t StateRecord::GetUpgradeLevel(int32_t index) const
{
    // The index goes to the list unchecked: callers must pass one that lies within it.
    return UpgradeLevels->get_Item(index);
}

bool StateRecord::IsUpgradeMaxed(int32_t index) const
{
    // Only a negative index is caught here; the upper bound is the caller's to keep.
    return index >= 0 && GetUpgradeLevel(index) >= UpgradeDefinition::MaxLevel;
}

bool StateRecord::IsUpgradeBoosted(int32_t index) const
{
    return Holds(BoostedUpgrades, index);
}

int32_t StateRecord::GetUpgradePrice(const Ref<UpgradeDefinition>& definition)
{
    // The price is that of the next level: at level 2 it asks for level 3. The level comes from
    // the registry's player record, whichever record asks.
    const int32_t level = StateRegistry::Instance()->GetPlayerRecord()->GetUpgradeLevel(definition->Id);
    return definition->GetEffectivePrice(level + 1);
}

bool StateRecord::CanAffordUpgrade(int32_t index, Ref<UpgradeDefinition> definition) const
{
    if (definition.IsNull())
        definition = UpgradeDefinition::FindById(index);
    if (definition.IsNull())
        return false;
    const int32_t price = GetUpgradePrice(definition);
    // Every currency other than Coins is paid from Gems.
    const int32_t balance = definition->Currency == CurrencyKind::Coins ? Coins : Gems;
    // A negative price refuses the purchase, and a balance equal to the price is enough.
    return price >= 0 && balance >= price;
}

void StateRecord::BuyUpgrade(int32_t index, Ref<UpgradeDefinition> definition)
{
    if (index < 0)
        return;
    if (definition.IsNull())
        definition = UpgradeDefinition::FindById(index);
    // A maxed upgrade has no next level: its price and value read as 0, and
    // buying it would take the effect away for nothing.
    if (definition.IsNull() || IsUpgradeMaxed(index) || !CanAffordUpgrade(index, definition))
        return;
    const int32_t levelBefore = GetUpgradeLevel(index);
    // The table's stat kinds are distinct, so at most one row matches; a kind outside the table
    // writes nothing. Going from level 2 to 3 writes 2.
    for (const auto& [stat, statistic] : kLevelStatistics)
    {
        if (definition->StatKind == stat)
            StatTracker::SetStat(statistic, static_cast<float>(levelBefore));
    }
    // The price depends on the current level, so it is taken before the new level is stored. The
    // affordability check has already refused negative prices.
    const int32_t price = std::abs(GetUpgradePrice(definition));
    if (definition->Currency == CurrencyKind::Coins)
        Coins -= price;
    else
        Gems -= price;
    UpgradeLevels->set_Item(index, levelBefore + 1);
    int32_t maxed = 0;
    // Counts levels of 5 and up, with the purchase already included: levels 5, 3 and 6 give 2.
    for (int32_t other = 0; other < UpgradeLevels->get_Count(); ++other)
        maxed += UpgradeLevels->get_Item(other) > 4 ? 1 : 0;
    StatTracker::SetStat(12, static_cast<float>(maxed));
    StatTracker::SetStat(20, static_cast<float>(GetOwnedUpgradeIndices()->get_Count()));
    // Saving comes last, after both the balance and the level have changed, so a save made here
    // holds the payment together with what it bought.
    StateRegistry::Instance()->Save();
}

bool StateRecord::OwnsPowerUp(int32_t kind) const
{
    return Holds(OwnedPowerUps, kind);
}

bool StateRecord::IsPowerUpBoosted(int32_t kind) const
{
    return Holds(BoostedPowerUps, kind);
}

int32_t StateRecord::GetConsumableCount(int32_t index) const
{
    if (index < 0 || index >= ConsumableCounts->get_Count())
        return 0;
    return ConsumableCounts->get_Item(index);
}
} // namespace Game
