// PlaySound: one frame's sound requests, 20 calls over 8 sound ids (each clip
// asked for two or three times), on an audio source whose native one-shot
// does nothing. ours: GameAudio.PlaySound for each request, then the frame's
// end forgetting what played. baseline: the same requests deduplicated by a
// plain per-frame bit set over the ids, then AudioSource.PlayOneShot of the
// 8 clips.

#include "Runtime/Audio/AudioClassList.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "game/common/GameClasses.h"
#include "game/data/GameConfig.h"
#include "game/services/GameAudio.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/support/FrameFixture.h"
#include "tween/TweenLibrary.h"

#include <benchmark/benchmark.h>

#include <bitset>
#include <vector>

namespace
{
using brisol::Ref;

constexpr int32_t kIds[] = {2, 3, 5, 6, 7, 8, 9, 12};
constexpr int32_t kRequests[20] = {2, 3, 2, 5, 6, 7, 2, 8, 9, 12, 3, 5, 6, 7, 8, 9, 12, 3, 5, 6};

class AudioScene : public FrameFixture
{
public:
    AudioScene()
    {
        RegisterAudioClasses();
        OrvexEngine::RegisterScriptAPIClasses();
        Tween::RegisterTweenClasses();
        Game::RegisterGameClasses();
        SetUp();
        RegisterInternalCall("OrvexEngine.AudioSource::PlayOneShot", +[](brisol::Object*, brisol::Object*, float) {});
        RegisterInternalCall("OrvexEngine.AudioSource::set_pitch", +[](brisol::Object*, float) {});
        RegisterInternalCall("OrvexEngine.AudioSource::set_volume", +[](brisol::Object*, float) {});
        Game::GameConfig::Sources sources;
        sources.baseText = "";
        sources.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(sources);
        audio = brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("GameAudio"))
                    ->AddComponent<Game::GameAudio>();
        Frame(0.016);
        for (int32_t id : kIds)
        {
            Ref<OrvexEngine::AudioClip> clip = brisol::New<OrvexEngine::AudioClip>();
            audio->SetClip(id, clip);
            clips.push_back(clip);
        }
    }
    ~AudioScene() override
    {
        clips.clear();
        audio = nullptr;
        brisol::ResetClassStatics();
        TearDown();
    }
    void TestBody() override {}

    Ref<Game::GameAudio> audio;
    std::vector<Ref<OrvexEngine::AudioClip>> clips;
};

void PlaySoundOurs(benchmark::State& state)
{
    AudioScene scene;
    for (auto _ : state)
    {
        for (int32_t id : kRequests)
            scene.audio->PlaySound(id, 1.0f, 1.0f);
        scene.audio->EndFrame();
    }
}

void PlaySoundBaseline(benchmark::State& state)
{
    AudioScene scene;
    Ref<OrvexEngine::AudioSource> source = scene.audio->effectsSource;
    for (auto _ : state)
    {
        std::bitset<Game::kSoundIdCount> played;
        for (int32_t id : kRequests)
        {
            if (played.test(static_cast<size_t>(id)))
                continue;
            played.set(static_cast<size_t>(id));
            source->PlayOneShot(scene.audio->ClipOf(id), 0.8f);
        }
        benchmark::DoNotOptimize(played);
    }
}

BENCHMARK(PlaySoundOurs)->Name("PlaySound/ours");
BENCHMARK(PlaySoundBaseline)->Name("PlaySound/baseline");
} // namespace
