/*
 * Implements five power-ups that act through the runner. Activate runs the base activation,
 * settles Value from the state registry where there is one, then starts the effect on the runner
 * and, for all but the stumble guard, sets the power meter's cooldown. KeepRunning does not count
 * Value down: it asks whether the effect still holds and deactivates the power-up once it does
 * not. The effect's real end is therefore decided by the runner or the time scale, not here.
 */
#include "game/gameplay/PowerUpTypes.h"

#include "game/common/GameNames.h"
#include "game/data/RecordFields.h"
#include "game/gameplay/RunnerState.h"
#include "game/services/GameAudio.h"
#include "game/services/StateRegistry.h"
#include "scriptapi/Time.h"

namespace Game
{
namespace
{
constexpr int32_t kSlowTimeSound = 13;
// The registry's boost length before upgrades.
constexpr float kBoostLengthBase = 250.0f;

// The runner while it runs: present and not dead.
Ref<PlayerCharacter> LiveRunner()
{
    // A dead runner is treated like a missing one, so death ends each of these power-ups at its
    // next KeepRunning.
    Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    return !runner.IsNull() && !runner->IsDead ? runner : nullptr;
}

// The registry's value of a stat over `base`; `base` without a registry.
float RegistryStat(int32_t kind, float base)
{
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    return registry.IsNull() ? base : registry->GetStat(kind, base);
}

// Ends the power-up once `running` turns false.
bool KeepWhile(PowerUp& powerUp, bool running)
{
    // Deactivate has already run when the caller gets false.
    if (!running)
        powerUp.Deactivate();
    return running;
}
} // namespace

BRISOL_REGISTER(BoostPowerUp, "Bilm", "Game")
void BoostPowerUp::Bind(brisol::ClassBuilder<BoostPowerUp>&) {}

void BoostPowerUp::ctor()
{
    // The base constructor goes first so that the values set here are the ones that remain.
    PowerUp::ctor();
    Value = 5.0;
    Price = 1000;
}

void BoostPowerUp::Activate()
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    // A section keeps its own speed: the power-up stays ready.
    if (!runner.IsNull() && runner->IsFixedSpeed)
        return;
    PowerUp::Activate();
    // With no runner the power-up has been activated but has nothing to act on; the next
    // KeepRunning ends it.
    if (runner.IsNull())
        return;
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    const float length = registry.IsNull() ? kBoostLengthBase : registry->GetStatKind2();
    const float speed = runner->GetRunSpeed();
    // The boost is given as a length, so its time depends on the speed at this moment: 250 at
    // speed 10 gives 25. A speed of zero gives 0 instead of a division by zero. The runner gets
    // the length itself; Value only feeds the cooldown here.
    Value = speed > 0.0f ? length / speed : 0.0;
    runner->StartBoost(length);
    runner->SetPowerMeterCooldown(static_cast<float>(Value));
}

bool BoostPowerUp::KeepRunning()
{
    const Ref<PlayerCharacter> runner = LiveRunner();
    return KeepWhile(*this, !runner.IsNull() && runner->IsBoosted);
}

BRISOL_REGISTER(SlowTimePowerUp, "Bilm", "Game")
void SlowTimePowerUp::Bind(brisol::ClassBuilder<SlowTimePowerUp>&) {}

void SlowTimePowerUp::ctor()
{
    PowerUp::ctor();
    Value = 15.0;
    Price = 1000;
}

void SlowTimePowerUp::Activate()
{
    PowerUp::Activate();
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); !audio.IsNull())
        audio->PlaySound(kSlowTimeSound, 1.0f, 1.0f);
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    // The registry's duration replaces the constructor's 15 before the runner is given it.
    if (!registry.IsNull())
        Value = registry->GetDurationB();
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (runner.IsNull())
        return;
    runner->StartSlowTime(static_cast<float>(Value));
    // The time scale is read after StartSlowTime, so the cooldown uses the scale in force once
    // that call is done: at a scale of 0.5, a Value of 15 gives 7.5.
    runner->SetPowerMeterCooldown(OrvexEngine::Time::get_timeScale() * static_cast<float>(Value));
}

bool SlowTimePowerUp::KeepRunning()
{
    // The global time scale is the sign that the effect is on, so anything that sets it back to
    // exactly 1 also ends this power-up.
    return KeepWhile(*this, !LiveRunner().IsNull() && OrvexEngine::Time::get_timeScale() != 1.0f);
}

Ref<JsonObject> SlowTimePowerUp::ToDictionary() const
{
    Ref<JsonObject> record = PowerUp::ToDictionary();
    Ref<brisol::Object> type;
    // A type name the base has already written is kept; the class name is filled in only where the
    // entry is absent or null.
    if (!TryGetEntry(record, kTypeNameKey, type) || type.IsNull())
        record->set_Item(Key(kTypeNameKey), Key(GetClass()->GetName()));
    return record;
}

BRISOL_REGISTER(MagnetPowerUp, "Bilm", "Game")
void MagnetPowerUp::Bind(brisol::ClassBuilder<MagnetPowerUp>&) {}

void MagnetPowerUp::ctor()
{
    PowerUp::ctor();
    Value = 5.0;
    Price = 1000;
}

void MagnetPowerUp::Activate()
{
    PowerUp::Activate();
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    // Without a registry the present Value stands and is used for both the magnet and the
    // cooldown.
    if (!registry.IsNull())
        Value = registry->GetDurationA();
    if (const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance(); !runner.IsNull())
    {
        runner->StartMagnet(static_cast<float>(Value));
        runner->SetPowerMeterCooldown(static_cast<float>(Value));
    }
}

bool MagnetPowerUp::KeepRunning()
{
    const Ref<PlayerCharacter> runner = LiveRunner();
    return KeepWhile(*this, !runner.IsNull() && runner->IsPowerUpActive(3));
}

BRISOL_REGISTER(ShieldPowerUp, "Bilm", "Game")
void ShieldPowerUp::Bind(brisol::ClassBuilder<ShieldPowerUp>&) {}

void ShieldPowerUp::ctor()
{
    PowerUp::ctor();
    Value = 10.0;
    Price = 1000;
}

void ShieldPowerUp::Activate()
{
    PowerUp::Activate();
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    if (!registry.IsNull())
        Value = registry->GetDurationD();
    if (const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance(); !runner.IsNull())
    {
        runner->StartHitShield(static_cast<float>(Value));
        runner->SetPowerMeterCooldown(static_cast<float>(Value));
    }
}

bool ShieldPowerUp::KeepRunning()
{
    const Ref<PlayerCharacter> runner = LiveRunner();
    // The shield may go before its time, as when a hit uses it up, and the power-up then ends with
    // it.
    return KeepWhile(*this, !runner.IsNull() && runner->HasHitShield);
}

BRISOL_REGISTER(StumbleGuardPowerUp, "Bilm", "Game")
void StumbleGuardPowerUp::Bind(brisol::ClassBuilder<StumbleGuardPowerUp>&) {}

void StumbleGuardPowerUp::ctor()
{
    PowerUp::ctor();
    Value = 5.0;
    Price = 1000;
}

void StumbleGuardPowerUp::Activate()
{
    PowerUp::Activate();
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (runner.IsNull())
        return;
    runner->StartStumbleGuard();
    // The boost is applied first, and the registry's stat then takes the boosted value as its
    // base; swapping the two could give another result.
    if (!StateRegistry::Instance().IsNull())
        Value = ApplyBoost(Value);
    Value = RegistryStat(11, static_cast<float>(Value));
    // Written after StartStumbleGuard, so this time replaces one that call may have put in the
    // field.
    runner->guardTime = static_cast<float>(Value);
}

bool StumbleGuardPowerUp::KeepRunning()
{
    const Ref<PlayerCharacter> runner = LiveRunner();
    return KeepWhile(*this, !runner.IsNull() && runner->IsPowerUpActive(8));
}
} // namespace Game
