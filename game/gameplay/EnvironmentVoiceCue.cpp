/*
 * Turns a voice cue into a character voice line when IsLive finds the run in play. Start looks up
 * the runner and the controller once, and later cues rely on those two references.
 */
#include "game/gameplay/EnvironmentVoiceCue.h"

#include "game/gameplay/RunnerState.h"
#include "game/services/GameAudio.h"
#include "game/services/GameplayQueries.h"

namespace Game
{
BRISOL_REGISTER(EnvironmentVoiceCue, "Bilm", "Game")
void EnvironmentVoiceCue::Bind(brisol::ClassBuilder<EnvironmentVoiceCue>& c)
{
    c.Method<&EnvironmentVoiceCue::OnVoiceCue>("OnVoiceCue");
}

void EnvironmentVoiceCue::Start()
{
    runner = PlayerCharacter::get_Instance();
    controller = GameplayQueries::FindComponent(GameplayQueries::kGameControllerClass);
}

bool EnvironmentVoiceCue::IsLive()
{
    // Null references are tested first, so a cue that comes before both objects were found is
    // dropped.
    if (runner.IsNull() || controller.IsNull() || runner->IsWaitingToStart || runner->IsDead)
        return false;
    return !GameplayQueries::Bool(controller, "get_IsPaused") && !GameplayQueries::Bool(controller, "get_IsRunOver") &&
           !GameplayQueries::Bool(controller, "get_IsResuming");
}

void EnvironmentVoiceCue::OnVoiceCue()
{
    if (!IsLive())
        return;
    if (const brisol::Ref<GameAudio> audio = GameAudio::get_Instance(); !audio.IsNull())
        audio->PlayCharacterVoice();
}
} // namespace Game
