// Music per environment: the clip the available environment's definition
// names becomes the audio manager's run music.

#include "game/data/BundleManager.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/EnvironmentSwitcher.h"
#include "game/services/GameAudio.h"
#include "platform/brisol/Type.h"
#include "scriptapi/Resources.h"

namespace Game
{
namespace
{
using OrvexEngine::AudioClip;

// Null stands for both a missing asset and one that is not an audio clip.
Ref<AudioClip> AsClip(const Ref<OrvexEngine::Object>& asset)
{
    if (asset.IsNull() || !asset->GetClass()->IsSubclassOf(brisol::ClassOf<AudioClip>()))
        return nullptr;
    return Ref<AudioClip>::FromObject(asset.Get());
}

bool IsLive(const Ref<AudioClip>& clip)
{
    return OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(clip.Get()));
}

// Whether the music source plays the run music now: then a swap must be heard,
// not only change the clip the next run starts with.
bool RunMusicHeard(const Ref<GameAudio>& audio)
{
    return !audio.IsNull() && !audio->musicSource.IsNull() && audio->IsRunMusicPlaying();
}

// Expects a music source, which RunMusicHeard has checked for its callers. A clip that is already
// on the source is left alone, so the same music plays on instead of starting over.
void PlayInstead(const Ref<GameAudio>& audio, const Ref<AudioClip>& clip)
{
    if (!IsLive(clip) || audio->musicSource->get_clip().Get() == clip.Get())
        return;
    audio->musicSource->set_clip(clip);
    audio->musicSource->Play();
}
} // namespace

// Null comes back, after an error in the log, when the environment is not available. Both loaders
// test for it, as the definition's own name may be null too.
Ref<brisol::String> EnvironmentSwitcher::MusicName(int32_t environment)
{
    const Ref<EnvironmentManager> manager = EnvironmentManager::Instance();
    Ref<EnvironmentDefinition> definition;
    if (manager.IsNull() || !manager->availableByIndex->TryGetValue(environment, definition))
    {
        Logger().ErrorFormat("No music for environment {0}: it is not available", environment);
        return nullptr;
    }
    return definition->text15;
}

// Loads at once, without a wait. The result replaces the run music even when it is null, so a
// failed load leaves no run clip behind; LoadMusicRoutine differs here and keeps the former clip.
void EnvironmentSwitcher::LoadMusic(int32_t environment)
{
    const Ref<brisol::String> name = MusicName(environment);
    environmentMusic =
        name.IsNull() ? nullptr : AsClip(BundleManager::LoadAsset(name, brisol::TypeOf<AudioClip>()));
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); !audio.IsNull())
        audio->runMusicClip = environmentMusic;
}

// The music source is silenced while its clip changes, so no stretch of the
// old clip plays at the new one's volume.
void EnvironmentSwitcher::SwapMusic(int32_t environment)
{
    const Ref<GameAudio> audio = GameAudio::get_Instance();
    // Read before LoadMusic replaces the run clip, so the answer tells what was playing before the
    // swap.
    const bool heard = RunMusicHeard(audio);
    if (!audio.IsNull())
        audio->MuteMusic();
    LoadMusic(environment);
    if (heard)
        PlayInstead(audio, environmentMusic);
    if (!audio.IsNull())
        audio->UnmuteMusic();
}

Ref<brisol::IEnumerator> EnvironmentSwitcher::LoadMusicRoutine(int32_t environment)
{
    const Ref<brisol::String> name = MusicName(environment);
    if (!name.IsNull())
    {
        if (const Ref<OrvexEngine::AssetBundleRequest> request =
                BundleManager::LoadAssetAsync(name, brisol::TypeOf<AudioClip>()))
        {
            // The request's asset is read only after the wait, when the load has ended.
            co_yield request;
            environmentMusic = AsClip(request->get_asset());
        }
        else
            environmentMusic = AsClip(BundleManager::LoadAsset(name, brisol::TypeOf<AudioClip>()));
    }
    // Fetched after the wait, so the clip goes to the audio manager that exists now.
    const Ref<GameAudio> audio = GameAudio::get_Instance();
    if (IsLive(environmentMusic) && !audio.IsNull())
    {
        const Ref<AudioClip> previous = audio->runMusicClip;
        audio->runMusicClip = environmentMusic;
        // The old clip is unloaded only after the new one has taken its place. The comparison
        // matters when both environments name the same clip: without it, the clip just installed
        // would be unloaded.
        if (IsLive(previous) && previous.Get() != environmentMusic.Get())
            OrvexEngine::Resources::UnloadAsset(Ref<OrvexEngine::Object>(previous.Get()));
    }
    co_yield nullptr;
}

// The same steps as SwapMusic, spread over frames: the music stays muted for the whole load, and
// PlayInstead runs only once the nested routine has set environmentMusic.
Ref<brisol::IEnumerator> EnvironmentSwitcher::SwapMusicRoutine(int32_t environment)
{
    const Ref<GameAudio> audio = GameAudio::get_Instance();
    const bool heard = RunMusicHeard(audio);
    if (!audio.IsNull())
        audio->MuteMusic();
    co_yield StartCoroutine(LoadMusicRoutine(environment));
    if (heard)
        PlayInstead(audio, environmentMusic);
    if (!audio.IsNull())
        audio->UnmuteMusic();
}
} // namespace Game
