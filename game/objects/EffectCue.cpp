#include "game/objects/EffectCue.h"

#include "game/gameplay/RunnerState.h"
#include "game/objects/PlayerEffects.h"
#include "game/services/GameAudio.h"
#include "scriptapi/Object.h"

namespace Game
{
BRISOL_REGISTER(EffectCue, "Bilm", "Game")
void EffectCue::Bind(brisol::ClassBuilder<EffectCue>& c)
{
    c.Method<&EffectCue::Play>("Play");
}

// An event fired while no runner is alive (its model in a menu preview)
// still plays the sound.
void EffectCue::Play()
{
    if (const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
        OrvexEngine::Object::op_Implicit(runner))
    {
        if (const Ref<PlayerEffects> effects = runner->GetComponent<PlayerEffects>();
            OrvexEngine::Object::op_Implicit(effects))
            effects->PlayCueEffect();
    }
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); OrvexEngine::Object::op_Implicit(audio))
        audio->PlaySound(kCueSound, 1.0f, 1.0f);
}
} // namespace Game
