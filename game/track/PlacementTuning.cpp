/*
 * Reads the pickup placement's values from the scene's run tuning and the state registry, asking
 * for the live object on each call and falling back to a default, zero or false when there is
 * none.
 */
#include "game/track/PlacementTuning.h"

#include "game/gameplay/Environment.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"

namespace Game::PlacementTuning
{
namespace
{
brisol::ClassStatic<Ref<RunTuning>> s_Defaults;

Ref<StateRegistry> Registry()
{
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    return IsPresent(registry) ? registry : nullptr;
}

Ref<StateRecord> Player()
{
    const Ref<StateRegistry> registry = Registry();
    return registry.IsNull() ? nullptr : registry->GetPlayerRecord();
}
} // namespace

// The fallback is created once and kept, so what a caller changes through the reference is still
// there on the next call. A scene's own tuning takes over as soon as it is present, without those
// changes.
RunTuning& Run()
{
    const Ref<RunTuning> scene = RunTuning::get_instance();
    if (IsPresent(scene))
        return *scene;
    if (s_Defaults->IsNull())
        s_Defaults = brisol::New<RunTuning>();
    return **s_Defaults;
}

float RingSpacing(bool special)
{
    const Ref<StateRegistry> registry = Registry();
    if (registry.IsNull())
        return special ? StateRegistry::kDefaultRingSpacingSpecial : StateRegistry::kDefaultRingSpacing;
    return special ? registry->RingSpacingSpecial : registry->RingSpacing;
}

float BonusBaseChance()
{
    const Ref<StateRegistry> registry = Registry();
    return registry.IsNull() ? StateRegistry::kDefaultBonusBaseChance : registry->BonusBaseChance;
}

float GemChance()
{
    const Ref<StateRegistry> registry = Registry();
    return registry.IsNull() ? 0.0f : registry->GetStatKind15();
}

bool TokenAllowed(int32_t limit)
{
    const Ref<StateRecord> player = Player();
    // With a limit of 3, an UnsavedValue of 2 and a TokenCount of 1 pass; an UnsavedValue of 3 or
    // a TokenCount of 2 is refused.
    return !player.IsNull() && player->UnsavedValue < limit && player->TokenCount <= 1;
}
} // namespace Game::PlacementTuning
