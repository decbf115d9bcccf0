/*
 * Records an audio source's own volume once, then sets the source to that volume scaled by the
 * effects volume, or to zero. Start has to come before any other Apply, which multiplies by the
 * recorded value. Nothing here polls: a changed setting or screen is heard at the next Apply.
 */
#include "game/objects/EffectsVolumeFollower.h"

#include "game/common/EnginePresence.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/RunHud.h"
#include "game/screens/UIManager.h"
#include "game/services/GameAudio.h"
#include "scriptapi/AudioSource.h"

namespace Game
{
BRISOL_REGISTER(EffectsVolumeFollower, "Bilm", "Game")
void EffectsVolumeFollower::Bind(brisol::ClassBuilder<EffectsVolumeFollower>& c)
{
    c.Field("BaseVolume", &EffectsVolumeFollower::BaseVolume);
    c.Method<&EffectsVolumeFollower::Start>("Start");
    c.Method<&EffectsVolumeFollower::Apply>("Apply");
}

void EffectsVolumeFollower::Start()
{
    // The volume is read before the first Apply overwrites it, and later calls scale this record,
    // not the source. With 0.8 recorded and effects at 0.5, each call gives 0.4 instead of halving
    // again.
    if (const Ref<OrvexEngine::AudioSource> source = GetComponent<OrvexEngine::AudioSource>();
        IsPresent(source))
        BaseVolume = source->get_volume();
    Apply();
}

// Without the screens or the audio manager there is nothing to follow: the
// source keeps what it has.
void EffectsVolumeFollower::Apply()
{
    const Ref<OrvexEngine::AudioSource> source = GetComponent<OrvexEngine::AudioSource>();
    const Ref<UIManager> screens = *UIManager::Instance;
    const Ref<GameAudio> audio = GameAudio::get_Instance();
    if (!IsPresent(source) || !IsPresent(screens) || !IsPresent(audio) || !IsPresent(screens->runHud) ||
        !IsPresent(screens->screen4))
        return;
    const bool runShown = screens->runHud->get_gameObject()->get_active();
    const bool endShown = screens->screen4->get_gameObject()->get_active();
    source->set_volume(runShown || endShown ? audio->get_EffectsVolume() * BaseVolume : 0.0f);
}
} // namespace Game
