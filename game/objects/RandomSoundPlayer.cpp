/*
 * Draws one entry of SoundIds per call and passes it to the audio service, doing nothing when the
 * list is empty or the service is absent.
 */
#include "game/objects/RandomSoundPlayer.h"

#include "game/services/GameAudio.h"
#include "platform/brisol/New.h"
#include "scriptapi/Object.h"
#include "scriptapi/Random.h"

namespace Game
{
BRISOL_REGISTER(RandomSoundPlayer, "Bilm", "Game")
void RandomSoundPlayer::Bind(brisol::ClassBuilder<RandomSoundPlayer>& c)
{
    c.Field("SoundIds", &RandomSoundPlayer::SoundIds);
    c.Method<&RandomSoundPlayer::PlayRandom>("PlayRandom");
}

void RandomSoundPlayer::ctor()
{
    SoundIds = brisol::New<brisol::List<int32_t>>();
}

// A scene that left the list unset has nothing to play, as an empty list.
void RandomSoundPlayer::PlayRandom()
{
    if (SoundIds.IsNull() || SoundIds->get_Count() == 0)
        return;
    // The upper bound must be exclusive: three ids have the indices 0 to 2. The draw is spent even
    // if no audio service is there to play it.
    const int32_t id = SoundIds->get_Item(OrvexEngine::Random::Range(0, SoundIds->get_Count()));
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); OrvexEngine::Object::op_Implicit(audio))
        audio->PlaySound(id, 1.0f, 1.0f);
}
} // namespace Game
