#pragma once

// What a track prop's reaction does at the runner's pace: its clip started
// (or cross-faded from the idle clip), its particles played or stopped.

#include "game/common/EnginePresence.h"
#include "game/services/RunnerPace.h"
#include "scriptapi/Animation.h"
#include "scriptapi/AnimationState.h"
#include "scriptapi/ParticleSystem.h"

namespace Game
{
// Plays `clip` at the runner's pace; false when it is playing already (the
// reaction is not started again). A clip the animation lacks plays nothing.
inline bool StartReactionClip(const brisol::Ref<OrvexEngine::Animation>& animation,
                              const brisol::Ref<brisol::String>& clip, const brisol::Ref<brisol::String>& idleClip,
                              float fade)
{
    const auto isEmpty = [](const brisol::Ref<brisol::String>& text) { return text.IsNull() || text->ToUTF8().empty(); };
    const brisol::Ref<OrvexEngine::AnimationState> state =
        !IsPresent(animation) || isEmpty(clip) ? nullptr : animation->get_Item(clip);
    const brisol::Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    if (IsPresent(runner) && runner->GetRunSpeed() > 0.0f && !state.IsNull())
        state->set_speed(RunnerPace());
    if (!IsPresent(animation))
        return true;
    if (!isEmpty(clip) && animation->IsPlaying(clip))
        return false;
    if (!isEmpty(idleClip) && animation->IsPlaying(idleClip))
        animation->CrossFade(clip, fade);
    else if (!state.IsNull())
        animation->Play(clip);
    return true;
}

// Plays a particle system at the runner's pace, or stops and clears it.
inline void SetReactionParticles(const brisol::Ref<OrvexEngine::ParticleSystem>& system, bool play)
{
    if (!IsPresent(system))
        return;
    system->set_playbackSpeed(RunnerPace());
    if (play)
    {
        system->Play();
        return;
    }
    system->Stop();
    system->Clear();
}
} // namespace Game
