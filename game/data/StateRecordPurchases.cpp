// The player record's boosts, consumable and token use, character
// purchases, store rewards, coin tiers and power-up stacks.

#include "game/data/ShopCatalog.h"
#include "game/data/StatTracker.h"
#include "game/data/StateRecord.h"
#include "game/services/ItemCatalog.h"
#include "game/services/StateRegistry.h"
#include "game/services/UpgradeDefinition.h"
#include "game/screens/RewardCredit.h"

#include <cstdlib>

namespace Game
{
namespace
{
constexpr int32_t kTierPrices[] = {2500, 5000, 7500};

// Null stands for an index outside the list, which the callers treat as neither unlocked nor for
// sale. The unlocked state lives in the registry's character list, not in this record.
Ref<CharacterDefinition> CharacterAt(int32_t index)
{
    Ref<StateRegistry::CharacterList> characters = StateRegistry::Instance()->Characters;
    if (index < 0 || index >= characters->get_Count())
        return nullptr;
    return characters->get_Item(index);
}
} // namespace

bool StateRecord::IsUpgradeAvailable(int32_t index, int32_t mode, Ref<UpgradeDefinition> definition) const
{
    if (index < 0)
        return false;
    // An unlocked upgrade or a mode other than 1 passes before the definition is looked up, so a
    // missing definition matters only for a locked upgrade in mode 1.
    if (UnlockedUpgrades->Contains(index) || mode != 1)
        return true;
    if (definition.IsNull())
        definition = UpgradeDefinition::FindById(index);
    // The level is that of the registry's player record, whichever record the method is called on.
    return !definition.IsNull() && definition->RequiredLevel <= StateRegistry::Instance()->GetPlayerRecord()->GetLevel();
}

bool StateRecord::CanBoostUpgrade(int32_t index, Ref<UpgradeDefinition> definition) const
{
    // A null definition means "look it up by index"; an index without a definition cannot be
    // boosted.
    if (definition.IsNull())
        definition = UpgradeDefinition::FindById(index);
    return !IsUpgradeBoosted(index) && !definition.IsNull() && OwnsUpgrade(index) && Gems > 0;
}

void StateRecord::BoostUpgrade(int32_t index, Ref<UpgradeDefinition> definition)
{
    // This check is what keeps Gems from falling below 0 and an upgrade from being listed twice.
    if (!CanBoostUpgrade(index, definition))
        return;
    BoostedUpgrades->Add(index);
    StatTracker::AddStat(31, 1.0f);
    Gems -= 1;
}

void StateRecord::ResetBoostedUpgrades()
{
    BoostedUpgrades->Clear();
    StateRegistry::Instance()->Save();
}

bool StateRecord::CanBoostPowerUp(int32_t kind) const
{
    return !IsPowerUpBoosted(kind) && OwnsPowerUp(kind) && Gems > 0;
}

void StateRecord::BoostPowerUp(int32_t kind)
{
    // The gem and the boost change together and are then saved at once, unlike in BoostUpgrade.
    if (kind < 0 || !CanBoostPowerUp(kind))
        return;
    BoostedPowerUps->Add(kind);
    Gems -= 1;
    StateRegistry::Instance()->Save();
}

bool StateRecord::UseConsumable(int32_t index)
{
    // A count below 1 stops here, so use never takes it negative. The new count is not saved here;
    // that is left to the caller.
    if (GetConsumableCount(index) < 1)
        return false;
    ConsumableCounts->set_Item(index, ConsumableCounts->get_Item(index) - 1);
    return true;
}

bool StateRecord::IsConsumableMaxed(int32_t index) const
{
    return index >= 0 && GetConsumableCount(index) >= ItemCatalog::MaxCount;
}

bool StateRecord::CanBuyConsumable(int32_t index) const
{
    Ref<ItemDefinition> item = ItemCatalog::FindByKey(index);
    if (item.IsNull() || item->GetScaledPrice() < 0)
        return false;
    // A negative sale price (a stat that lowers the multiplier below 0, say)
    // would credit the buyer rather than charge them.
    const int32_t price = item->GetEffectivePrice();
    // Any currency other than coins is checked against gems. BuyConsumable makes the same choice,
    // so the balance tested is the one charged.
    const int32_t balance = item->Currency == CurrencyKind::Coins ? Coins : Gems;
    return price >= 0 && balance >= price;
}

void StateRecord::BuyConsumable(int32_t index)
{
    if (index < 0 || !CanBuyConsumable(index))
        return;
    Ref<ItemDefinition> item = ItemCatalog::FindByKey(index);
    // A record saved before the item existed holds fewer counts: the
    // purchase must not be lost.
    while (ConsumableCounts->get_Count() <= index)
        ConsumableCounts->Add(0);
    ConsumableCounts->set_Item(index, ConsumableCounts->get_Item(index) + 1);
    if (item->Currency == CurrencyKind::Coins)
        Coins -= item->GetEffectivePrice();
    else
        Gems -= item->GetEffectivePrice();
    StateRegistry::Instance()->Save();
}

void StateRecord::UseOneOfEachConsumable()
{
    // Counts at 0 or below stay as they are, and nothing is saved here.
    for (int32_t index = 0; index < ConsumableCounts->get_Count(); ++index)
    {
        if (ConsumableCounts->get_Item(index) > 0)
            ConsumableCounts->set_Item(index, ConsumableCounts->get_Item(index) - 1);
    }
}

bool StateRecord::IsCharacterUnlocked(int32_t index)
{
    Ref<CharacterDefinition> character = CharacterAt(index);
    return !character.IsNull() && character->unlocked;
}

bool StateRecord::CanBuyCharacter(int32_t index) const
{
    Ref<CharacterDefinition> character = CharacterAt(index);
    if (character.IsNull() || character->unlocked)
        return false;
    const int32_t price = character->GetEffectivePrice();
    const int32_t balance = character->currency == CurrencyKind::Coins ? Coins : Gems;
    return price >= 0 && balance >= price;
}

void StateRecord::BuyCharacter(int32_t index)
{
    // Has to come before the unlock, because CanBuyCharacter refuses an unlocked character. For
    // the same reason a second call for this index charges nothing.
    if (!CanBuyCharacter(index))
        return;
    Ref<CharacterDefinition> character = CharacterAt(index);
    character->unlocked = true;
    const int32_t price = std::abs(character->GetEffectivePrice());
    if (character->currency == CurrencyKind::Coins)
        Coins -= price;
    else
        Gems -= price;
    StateRegistry::Instance()->Save();
}

// The index is not checked here, so it must name an existing entry.
void StateRecord::AddCatalogueReward(int32_t index)
{
    const Ref<ShopCatalog::EntryList>& entries = ShopCatalog::Entries();
    Ref<ShopEntry> entry = entries->get_Item(index);
    // An entry priced in coins or gems changes no balance, though the save below still runs.
    if (entry->Currency == CurrencyKind::Store)
    {
        if (entry->Grant == GrantKind::Gems)
            Gems = AddBounded(Gems, entry->Amount);
        else if (entry->Grant == GrantKind::Coins)
            Coins = AddBounded(Coins, entry->Amount);
    }
    StateRegistry::Instance()->Save();
}

bool StateRecord::UseToken()
{
    if (TokenCount <= 0)
        return false;
    TokenCount -= 1;
    return true;
}

void StateRecord::IncrementPickupCounters()
{
    TokenCount = AddBounded(TokenCount, 1);
    UnsavedValue = AddBounded(UnsavedValue, 1);
}

int32_t StateRecord::GetTierPrice(int32_t tier) const
{
    // Tiers count from 1 to 3. With a multiplier of 1.5, tier 2 costs 5000 * 1.5 = 7500; a
    // fraction of a coin is dropped.
    return static_cast<int32_t>(static_cast<float>(kTierPrices[tier - 1]) *
                                StateRegistry::Instance()->GetCoinMultiplier());
}

bool StateRecord::CanAffordTier(bool second) const
{
    // Covers the first two tiers only: false asks for tier 1, true for tier 2.
    return Coins >= GetTierPrice(second ? 2 : 1);
}

Ref<PowerUpBoost> StateRecord::FindPowerUpStack(int32_t keyA, int32_t keyB) const
{
    for (int32_t index = 0; index < PowerUpStacks->get_Count(); ++index)
    {
        Ref<PowerUpBoost> stack = PowerUpStacks->get_Item(index);
        // Both keys must match. AddPowerUpStack appends only when this search finds nothing, so it
        // never creates a second stack for a pair.
        if (static_cast<int32_t>(stack->SourceKind) == keyA && stack->SourceId == keyB)
            return stack;
    }
    return nullptr;
}

bool StateRecord::AddPowerUpStack(int32_t keyA, int32_t keyB, const Ref<PowerUpBoost>& stackTemplate)
{
    Ref<PowerUpBoost> stack = FindPowerUpStack(keyA, keyB);
    if (!stack.IsNull())
    {
        // With a template count of 3, successive calls leave 1, 2 and 3 and return true; the
        // fourth returns false and stays at 3. A stack above the template's count is brought down
        // to it.
        const bool below = stack->Count < stackTemplate->Count;
        stack->Count = below ? stack->Count + 1 : stackTemplate->Count;
        return below;
    }
    stack = brisol::New<PowerUpBoost>();
    // The copy goes through the dictionary form, so the template itself stays unchanged. The keys
    // and the count are set afterwards, replacing the values taken from the template.
    stack->ctor(stackTemplate->ToDictionary());
    stack->SourceKind = static_cast<StackSourceKind>(keyA);
    stack->SourceId = keyB;
    stack->Count = 1;
    PowerUpStacks->Add(stack);
    return true;
}

void StateRecord::RemovePowerUpStack(int32_t keyA, int32_t keyB)
{
    Ref<PowerUpBoost> stack = FindPowerUpStack(keyA, keyB);
    if (stack.IsNull())
        return;
    // The last unit takes the whole stack off the list, so later searches find none and its
    // fraction becomes 0.
    if (stack->Count == 1)
        PowerUpStacks->Remove(stack);
    else
        stack->Count -= 1;
}

float StateRecord::GetPowerUpStackFraction(int32_t keyA, int32_t keyB, const Ref<PowerUpBoost>& stackTemplate) const
{
    Ref<PowerUpBoost> stack = FindPowerUpStack(keyA, keyB);
    if (stack.IsNull())
        return 0.0f;
    // Both counts become floats before dividing: 2 of 4 gives 0.5, where whole numbers would give
    // 0.
    return static_cast<float>(stack->Count) / static_cast<float>(stackTemplate->Count);
}
} // namespace Game
