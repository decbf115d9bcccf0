#include "game/gameplay/RunBonusItem.h"

#include "game/common/GameIds.h"
#include "game/common/GameNames.h"
#include "game/data/RecordFields.h"
#include "game/data/StatTracker.h"
#include "game/services/StateRegistry.h"

namespace Game
{
BRISOL_REGISTER(RunBonusItem, "Bilm", "Game")
void RunBonusItem::Bind(brisol::ClassBuilder<RunBonusItem>&) {}

void RunBonusItem::ctor()
{
    ItemDefinition::ctor();
    TypeName = Key(kMultiplierItemTypeName);
}

bool RunBonusItem::Claim()
{
    ItemDefinition::Claim();
    if (Ref<StateRegistry> registry = StateRegistry::Instance())
        registry->SetExtraMultiplier(registry->GetExtraMultiplier() + static_cast<int32_t>(Value));
    StatTracker::AddStat(kMultiplierItemsStat, 1.0f);
    return true;
}

BRISOL_REGISTER(PlainBonusItem, "Bilm", "Game")
void PlainBonusItem::Bind(brisol::ClassBuilder<PlainBonusItem>&) {}

void PlainBonusItem::ctor()
{
    ItemDefinition::ctor();
    TypeName = Key(kPlainBonusItemTypeName);
}
} // namespace Game
