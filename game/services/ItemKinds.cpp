/*
 * Gives each item kind its type name and the effect of its claim. An overriding Claim first runs
 * the base claim, then acts on the runner, the audio or the pickups, and last adds to its own
 * statistic. Missing scene objects skip their effect but not the counting.
 */
#include "game/services/ItemKinds.h"

#include "game/common/GameIds.h"
#include "game/common/GameNames.h"
#include "game/data/RecordFields.h"
#include "game/data/StatTracker.h"
#include "game/gameplay/PooledPickup.h"
#include "game/gameplay/RunnerState.h"
#include "game/objects/PlayerEffects.h"
#include "game/services/GameAudio.h"
#include "game/services/GameplayQueries.h"
#include "game/services/StateRegistry.h"

namespace Game
{
BRISOL_REGISTER(HeadStartItem, "Bilm", "Game")
void HeadStartItem::Bind(brisol::ClassBuilder<HeadStartItem>&) {}

void HeadStartItem::ctor()
{
    // The base constructor must run first: it sets the default type name, which would otherwise
    // replace the one set here.
    ItemDefinition::ctor();
    TypeName = Key(kHeadStartItemTypeName);
}

bool HeadStartItem::Claim()
{
    ItemDefinition::Claim();
    const Ref<OrvexEngine::MonoBehaviour> runner(PlayerCharacter::get_Instance());
    if (OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(runner.Get())))
        GameplayQueries::CallWith(runner, GameplayQueries::kStartBoostMethod, Value);
    // The limit itself counts as short: a Value of 1000 is a short head start, 1001 a long one.
    // This also counts when no runner was there to boost.
    StatTracker::AddStat(Value <= kShortHeadStartLimit ? kShortHeadStartsStat : kLongHeadStartsStat, 1.0f);
    return true;
}

BRISOL_REGISTER(RunLoopItem, "Bilm", "Game")
void RunLoopItem::Bind(brisol::ClassBuilder<RunLoopItem>&) {}

void RunLoopItem::ctor()
{
    ItemDefinition::ctor();
    TypeName = Key(kRunLoopItemTypeName);
}

bool RunLoopItem::Claim()
{
    ItemDefinition::Claim();
    if (const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance(); !runner.IsNull())
    {
        runner->HasLoopEffect = true;
        if (const Ref<PlayerEffects> effects = runner->GetComponent<PlayerEffects>(); !effects.IsNull())
            effects->PlayExtraEffect1();
    }
    // The sound does not depend on the runner: it starts even when the block above was skipped.
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); !audio.IsNull())
        audio->PlayRunLoop();
    StatTracker::AddStat(kRunLoopItemsStat, 1.0f);
    return true;
}

BRISOL_REGISTER(PickupSettingItem, "Bilm", "Game")
void PickupSettingItem::Bind(brisol::ClassBuilder<PickupSettingItem>&) {}

void PickupSettingItem::ctor()
{
    ItemDefinition::ctor();
    TypeName = Key(kPickupSettingItemTypeName);
}

bool PickupSettingItem::Claim()
{
    ItemDefinition::Claim();
    PooledPickup::set_SpawnSetting(true);
    StatTracker::AddStat(kPickupSettingItemsStat, 1.0f);
    return true;
}

// The setting belongs to the class, not to this item, so a reset switches it off for all pickups,
// even if this item was never claimed.
void PickupSettingItem::ResetClaim()
{
    ItemDefinition::ResetClaim();
    PooledPickup::set_SpawnSetting(false);
}

BRISOL_REGISTER(PlainItem, "Bilm", "Game")
void PlainItem::Bind(brisol::ClassBuilder<PlainItem>&) {}

void PlainItem::ctor()
{
    ItemDefinition::ctor();
    TypeName = Key(kPlainItemTypeName);
}
} // namespace Game
