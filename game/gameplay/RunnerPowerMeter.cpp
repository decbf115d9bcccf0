#include "game/gameplay/RunnerState.h"

#include "game/data/PowerUpCatalog.h"
#include "game/data/StatTracker.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Time.h"

namespace Game
{
namespace
{
constexpr int32_t kFullMeterPoints = 500;
constexpr float kSlowTimeScale = 0.5f;
} // namespace

void PlayerCharacter::ChargePowerMeter(float amount)
{
    if (amount <= 0.0f || IsPowerMeterCoolingDown())
        return;
    const bool wasFull = IsPowerMeterFull();
    powerMeter += amount;
    if (wasFull || !IsPowerMeterFull())
        return;
    if (run != nullptr)
        run->ReadyPowerUp();
    StatTracker::AddStat(6, 1.0f);
    AddScore(kFullMeterPoints, false);
}

void PlayerCharacter::SetPowerMeterCooldown(float seconds)
{
    powerMeterCooldownEnd = OrvexEngine::Time::get_time() + seconds;
}

bool PlayerCharacter::IsPowerMeterCoolingDown() const
{
    return OrvexEngine::Time::get_time() < powerMeterCooldownEnd;
}

Ref<PowerUp> PlayerCharacter::ResetPowerMeter()
{
    powerMeter = 0.0f;
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    if (registry.IsNull() || registry->Characters.IsNull() || registry->Characters->get_Count() == 0)
        return nullptr;
    const Ref<CharacterDefinition> character = registry->GetSelectedCharacter();
    return character.IsNull() ? nullptr : PowerUpCatalog::FindByKind(character->powerUpKind);
}

void PlayerCharacter::StartSlowTime(float seconds)
{
    // The slowed time ends when its count runs out: a count that starts at
    // 0, below or as no number never runs, and would leave the game slowed.
    if (!(seconds > 0.0f))
        return;
    OrvexEngine::Time::set_timeScale(kSlowTimeScale);
    // Counted in game time, which runs at the slowed rate.
    slowTimeLeft = seconds * kSlowTimeScale;
}
} // namespace Game
