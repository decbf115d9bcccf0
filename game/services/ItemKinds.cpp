#include "game/services/ItemKinds.h"

#include "game/common/GameIds.h"
#include "game/common/GameNames.h"
#include "game/data/RecordFields.h"
#include "game/data/StatTracker.h"
#include "game/services/GameplayQueries.h"
#include "game/services/StateRegistry.h"

namespace Game
{
BRISOL_REGISTER(HeadStartItem, "Bilm", "Game")
void HeadStartItem::Bind(brisol::ClassBuilder<HeadStartItem>&) {}

void HeadStartItem::ctor()
{
    ItemDefinition::ctor();
    TypeName = Key(kHeadStartItemTypeName);
}

bool HeadStartItem::Claim()
{
    ItemDefinition::Claim();
    Ref<OrvexEngine::MonoBehaviour> runner =
        GameplayQueries::FindComponent(GameplayQueries::kPlayerCharacterClass);
    if (!runner.IsNull())
        GameplayQueries::CallWith(runner, GameplayQueries::kStartBoostMethod, Value);
    StatTracker::AddStat(Value <= kShortHeadStartLimit ? kShortHeadStartsStat : kLongHeadStartsStat, 1.0f);
    return true;
}

BRISOL_REGISTER(MultiplierItem, "Bilm", "Game")
void MultiplierItem::Bind(brisol::ClassBuilder<MultiplierItem>&) {}

void MultiplierItem::ctor()
{
    ItemDefinition::ctor();
    TypeName = Key(kMultiplierItemTypeName);
}

bool MultiplierItem::Claim()
{
    ItemDefinition::Claim();
    if (Ref<StateRegistry> registry = StateRegistry::Instance())
        registry->SetExtraMultiplier(registry->GetExtraMultiplier() + static_cast<int32_t>(Value));
    StatTracker::AddStat(kMultiplierItemsStat, 1.0f);
    return true;
}

BRISOL_REGISTER(PlainItem, "Bilm", "Game")
void PlainItem::Bind(brisol::ClassBuilder<PlainItem>&) {}

void PlainItem::ctor()
{
    ItemDefinition::ctor();
    TypeName = Key(kPlainItemTypeName);
}
} // namespace Game
