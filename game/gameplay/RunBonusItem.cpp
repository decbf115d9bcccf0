#include "game/gameplay/RunBonusItem.h"

#include "game/common/GameIds.h"
#include "game/common/GameNames.h"
#include "game/data/RecordFields.h"
#include "game/data/StatTracker.h"
#include "game/screens/RewardCredit.h"
#include "game/services/StateRegistry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game
{
namespace
{
// The amount truncated, held within the 32-bit range (not a number adds
// nothing): a float past that range has no integer, and the cast would wrap.
int32_t WholeAmount(float amount)
{
    if (std::isnan(amount))
        return 0;
    const double bounded = std::clamp<double>(std::trunc(amount), std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(bounded);
}
} // namespace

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
        registry->SetExtraMultiplier(AddBounded(registry->GetExtraMultiplier(), WholeAmount(Value)));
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
