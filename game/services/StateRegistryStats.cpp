// The state registry's arithmetic: owned upgrades applied to the stats the
// run reads, the score multiplier, and the updates a run makes to the
// player record.

#include "game/data/LevelTable.h"
#include "game/gameplay/Environment.h"
#include "game/gameplay/RunnerState.h"
#include "game/data/PowerUpCatalog.h"
#include "game/services/GameplayQueries.h"
#include "game/services/StateRegistry.h"
#include "game/services/UpgradeDefinition.h"
#include "game/screens/RewardCredit.h"

#include <cmath>
#include <limits>
#include <string>

namespace Game
{
namespace
{
// `value` is the running result and `base` the untouched start. The proportional mode scales
// `base`, so upgrades add up instead of compounding: base 10 with two amounts of 0.5 gives 10 + 5
// + 5 = 20, not 22.5.
float Applied(EffectMode mode, float value, float base, float amount)
{
    switch (mode)
    {
    case EffectMode::AddBaseTimesAmount:
        return value + base * amount;
    case EffectMode::Replace:
        return amount;
    case EffectMode::Add:
        return value + amount;
    // Any other mode leaves the value as it is. GetStat handles ReplaceWithLevelValue itself for
    // second effects, since that mode needs the level's value and not the fixed second amount.
    default:
        return value;
    }
}
} // namespace

// Folds the owned upgrades over `base` in list order, and the order matters: a replacing effect
// discards what came before it, while later additions still count. With base 10, add 5 then
// replace by 8 gives 8; the reverse order gives 13.
float StateRegistry::GetStat(int32_t kind, float base)
{
    Ref<StateRecord> player = GetPlayerRecord();
    float value = base;
    Ref<StateRecord::IntList> owned = player->GetOwnedUpgradeIndices();
    for (int32_t position = 0; position < owned->get_Count(); ++position)
    {
        const int32_t index = owned->get_Item(position);
        Ref<UpgradeDefinition> definition = UpgradeDefinition::FindById(index);
        // An owned index without a definition adds nothing and does not stop the others.
        if (definition.IsNull())
            continue;
        const float levelValue = static_cast<float>(definition->GetValueAtLevel(player->GetUpgradeLevel(index)));
        if (static_cast<int32_t>(definition->StatKind) == kind)
            value = Applied(definition->Mode, value, base, levelValue);
        // Tested apart from the first stat, so a boosted upgrade can change a kind through its
        // second effect alone, or twice in one pass when both its stats are that kind.
        if (player->IsUpgradeBoosted(index) && static_cast<int32_t>(definition->SecondStatKind) == kind)
        {
            value = definition->SecondMode == EffectMode::ReplaceWithLevelValue
                        ? levelValue
                        : Applied(definition->SecondMode, value, base, static_cast<float>(definition->SecondValue));
        }
    }
    return value;
}

float StateRegistry::GetLimitA()
{
    // Infinity stands for no limit. Adding a finite amount keeps it infinite, so a finite limit
    // comes only from a replacing effect.
    return GetStat(12, std::numeric_limits<float>::infinity());
}

float StateRegistry::GetLimitB()
{
    return GetStat(13, std::numeric_limits<float>::infinity());
}

int32_t StateRegistry::GetLevelRewards()
{
    // Cleared first, so that repeated calls do not pile up the rewards in the field.
    LevelRewardTotal = 0;
    const Ref<LevelTable::RowList>& rows = LevelTable::Rows();
    const int32_t level = GetPlayerRecord()->GetLevel();
    // Row 0 is skipped and the player's own level is not counted: level 4 reads rows 1 to 3. The
    // row count also bounds the loop for levels past the table.
    for (int32_t number = 1; number < level && number < rows->get_Count(); ++number)
    {
        Ref<LevelRow> row = rows->get_Item(number);
        if (row->RewardKind == ChallengeReward::Multiplier)
            LevelRewardTotal += row->RewardAmount;
    }
    // The stat is added to the result only and stays out of LevelRewardTotal. With rewards of 2
    // and no upgrade of kind 5 the result is 2 + 10 = 12.
    return LevelRewardTotal + static_cast<int32_t>(std::trunc(GetStat(5, 10.0f)));
}

int32_t StateRegistry::GetBaseMultiplier()
{
    // On a base of 0 a proportional effect adds nothing, so kind 6 grows only through adding or
    // replacing effects. The fraction is cut off: 2.9 counts as 2.
    return BonusMultiplier + static_cast<int32_t>(std::trunc(GetStat(6, 0))) + ExtraMultiplier;
}

int32_t StateRegistry::GetTotalMultiplier()
{
    // A sum, not a product. GetLevelRewards also refreshes LevelRewardTotal on the way.
    return GetLevelRewards() + GetBaseMultiplier();
}

Ref<CharacterDefinition> StateRegistry::GetSelectedCharacter()
{
    const int32_t selected = GetPlayerRecord()->SelectedCharacter;
    if (selected >= 0 && selected < Characters->get_Count())
        return Characters->get_Item(selected);
    // A selection outside the list falls back to the first character, so the list must hold at
    // least one.
    return Characters->get_Item(0);
}

std::string StateRegistry::GetEnvironmentCharacterKey()
{
    const Ref<EnvironmentManager> environments = EnvironmentManager::Instance();
    if (environments.IsNull() || environments->current.IsNull())
        brisol::RaiseNullReference("No environment manager");
    const Ref<StateRegistry> registry = Instance();
    if (registry.IsNull())
        brisol::RaiseNullReference("No state registry");
    const Ref<brisol::String> environment = environments->current->name;
    const Ref<brisol::String> character = registry->GetSelectedCharacter()->nameKey;
    // A null name becomes empty text, and the slash stays in the key.
    return (environment.IsNull() ? std::string() : environment->ToUTF8()) + "/" +
           (character.IsNull() ? std::string() : character->ToUTF8());
}

bool StateRegistry::HasCharacterEntry(int32_t kind, int32_t number)
{
    for (int32_t index = 0; index < Characters->get_Count(); ++index)
    {
        Ref<CharacterDefinition> character = Characters->get_Item(index);
        if (character->powerUpKind == kind && character->value32 == number)
            return true;
    }
    return false;
}

Ref<StateRecord> StateRegistry::RecordRunEnd(int32_t score, int32_t, int32_t runGems, int32_t runTally)
{
    NewBestScore = NewBestRunCoins = NewBestRunGems = NewBestRunTally = false;
    Ref<StateRecord> player = GetPlayerRecord();
    player->RunsCompleted = AddBounded(player->RunsCompleted, 1);
    player->LifetimeRunGems = AddBounded(player->LifetimeRunGems, runGems);
    player->LifetimeRunTally = AddBounded(player->LifetimeRunTally, runTally);
    // Only a strictly higher result is a new best; equalling the old one leaves record and flag
    // alone.
    if (score > player->BestScore)
    {
        player->BestScore = score;
        NewBestScore = true;
    }
    if (runGems > player->BestRunGems)
    {
        player->BestRunGems = runGems;
        NewBestRunGems = true;
    }
    if (runTally > player->BestRunTally)
    {
        player->BestRunTally = runTally;
        NewBestRunTally = true;
    }
    // The run's gems reach the spendable balance here, separately from the lifetime count above.
    // This method does not call Save itself.
    player->Gems = AddBounded(player->Gems, runGems);
    player->RunFlag = true;
    return player;
}

int32_t StateRegistry::AddCoins(int32_t amount, bool toRun)
{
    Ref<StateRecord> player = GetPlayerRecord();
    player->Coins = AddBounded(player->Coins, amount);
    // Spending passes a negative amount, which lowers the balance but must not lower the lifetime
    // total.
    if (amount > 0)
        player->LifetimeCoins = AddBounded(player->LifetimeCoins, amount);
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (!OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(runner.Get())))
        return 0;
    if (toRun)
        runner->RunCoins = AddBounded(runner->RunCoins, amount);
    // Checked even when toRun is false. With 40 run coins, a best of 42 and 5 coins added to the
    // run, the count becomes 45 and so does the best.
    if (runner->RunCoins > player->BestRunCoins)
    {
        player->BestRunCoins = runner->RunCoins;
        NewBestRunCoins = true;
    }
    return runner->RunCoins;
}

int32_t StateRegistry::GetReviveCost()
{
    Ref<OrvexEngine::MonoBehaviour> controller =
        GameplayQueries::FindComponent(GameplayQueries::kGameControllerClass);
    if (controller.IsNull())
        return 1;
    const int32_t cost = GameplayQueries::IntField(controller, GameplayQueries::kBaseReviveCostField) +
                         static_cast<int32_t>(GetStat(8, 0));
    // A negative stat can push the sum to 0 or below: base 3 with a stat of -5 gives -2, which is
    // answered as 1.
    return cost > 0 ? cost : 1;
}

float StateRegistry::GetCharacterFactor()
{
    const int32_t kind = GetSelectedCharacter()->powerUpKind;
    // A kind past the catalogue returns before stat 18 is read, so upgrades do not count there. A
    // kind within range but without an entry still gets the stat, times 1.
    if (kind >= PowerUpCatalog::PowerUps()->get_Count())
        return 1.0f;
    Ref<PowerUp> powerUp = PowerUpCatalog::FindByKind(kind);
    return GetStat(18, 1.0f) * (powerUp.IsNull() ? 1.0f : powerUp->RateFactor);
}
} // namespace Game
