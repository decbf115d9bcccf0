#include "game/gameplay/RunController.h"

#include "game/data/PowerUpCatalog.h"
#include "game/gameplay/RunnerState.h"
#include "game/services/GameAudio.h"
#include "game/services/StateRegistry.h"

namespace Game
{
namespace
{
constexpr int32_t kReadySound = 24;
// Kinds a section or a playing turn-in animation refuses, the kind a boost
// refuses, and the kinds a boost or a restricting piece still allows.
constexpr int32_t kRefusedInSection[] = {2, 3, 5};
constexpr int32_t kRefusedWhileBoosted = 3;
constexpr int32_t kAllowedWhileRestricted[] = {0, 6};
constexpr int kSectionAnimationGroups[] = {17, 31};
// The tutorial's step that asks for the power-up.
constexpr int32_t kPowerUpStep = 6;

template <size_t N>
bool Contains(const int32_t (&kinds)[N], int32_t kind)
{
    for (int32_t k : kinds)
    {
        if (k == kind)
            return true;
    }
    return false;
}

int32_t SelectedPowerUpKind()
{
    const Ref<StateRegistry> registry = StateRegistry::Instance();
    if (registry.IsNull() || registry->Characters.IsNull() || registry->Characters->get_Count() == 0)
        return -1;
    const Ref<CharacterDefinition> character = registry->GetSelectedCharacter();
    return character.IsNull() ? -1 : character->powerUpKind;
}
} // namespace

void GameController::ReadyPowerUp()
{
    if (IsPowerUpActive())
        return;
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); !audio.IsNull())
        audio->PlaySound(kReadySound, 1.0f, 1.0f);
    const int32_t kind = SelectedPowerUpKind();
    const Ref<PowerUp> powerUp = kind == -1 ? nullptr : PowerUpCatalog::FindByKind(kind);
    // Without a power-up of the kind there is nothing to ready: the meter
    // starts again rather than staying full for nothing.
    if (!powerUp.IsNull())
    {
        heldPowerUp = powerUp;
        heldPowerUp->Active = false;
        heldPowerUp->Kind = kind;
        return;
    }
    if (const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance(); !runner.IsNull())
        runner->ResetPowerMeter();
}

void GameController::TryActivatePowerUp()
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (heldPowerUp.IsNull() || runner.IsNull() || runner->IsStopped || runner->IsFalling)
        return;
    const int32_t kind = heldPowerUp->Kind;
    bool sectionAnimation = false;
    for (int group : kSectionAnimationGroups)
        sectionAnimation = sectionAnimation || runner->IsGroupPlaying(group);
    if ((runner->IsFixedSpeed || sectionAnimation) && Contains(kRefusedInSection, kind))
        return;
    if (runner->IsBoosted && kind == kRefusedWhileBoosted)
        return;
    if (!runner->IsPowerMeterFull())
        return;
    const bool restricted = runner->IsBoosted || runner->raisedLimit ||
                            (runner->CurrentPiece != nullptr && runner->CurrentPiece->IsActionBlocking());
    if (restricted && !Contains(kAllowedWhileRestricted, kind))
        return;
    tutorialPowerUpUsed = true;
    if (tutorial && tutorialStep == kPowerUpStep)
        EndPowerUpStep();
    if (!heldPowerUp->Active)
        heldPowerUp->Activate();
}

// The power-up used is the step done: its prompt goes and the tutorial
// moves on without waiting for the step's pieces to end.
void GameController::EndPowerUpStep()
{
    tutorialStepReady = true;
    if (TutorialHudLink* hud = links.tutorialHud)
    {
        hud->SetPromptAlpha(0.0f);
        hud->SetPromptActive(false);
    }
    AdvanceTutorial();
}

void GameController::EndHeldPowerUp()
{
    if (!IsPowerUpActive() || heldPowerUp->KeepRunning())
        return;
    if (const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance(); !runner.IsNull())
        runner->ResetPowerMeter();
    heldPowerUp = nullptr;
}
} // namespace Game
