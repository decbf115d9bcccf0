// The audio script classes' own code: the shorter Play and PlayOneShot forms
// and the dispatch methods the audio module calls by name.
#include "Runtime/Mono/InternalCallRegistry.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/Class.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/New.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/AudioListener.h"
#include "scriptapi/AudioSettings.h"
#include "scriptapi/AudioSource.h"
#include "scriptapi/ScriptAPIClasses.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using OrvexEngine::AudioClip;
using OrvexEngine::AudioSettings;
using OrvexEngine::AudioSource;

std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}

// The source object is ignored. Only the delay is written down, which shows what the form without
// an argument passes on.
void NativePlay(brisol::Object*, uint64_t delay)
{
    Heard().push_back("Play " + std::to_string(delay));
}

// std::to_string prints a float with six decimals, so a scale of 0.25 is recorded as 0.250000. The
// clip is noted only as present or null.
void NativePlayOneShot(brisol::Object*, brisol::Object* clip, float volumeScale)
{
    Heard().push_back(std::string("PlayOneShot ") + (clip != nullptr ? "clip " : "null ") + std::to_string(volumeScale));
}

// Gives the delegates something to call. The methods are static, so a delegate needs just the
// class and no target object, and each leaves one line in the shared record with the argument it
// received.
class AudioListenerScript : public brisol::Object
{
    BRISOL_CLASS(AudioListenerScript, brisol::Object)

public:
    static void First(bool changed) { Heard().push_back(std::string("first ") + (changed ? "changed" : "same")); }
    static void Second(bool changed) { Heard().push_back(std::string("second ") + (changed ? "changed" : "same")); }
    static void Fill(Ref<brisol::Array> data) { Heard().push_back("fill " + std::to_string(data->GetLength())); }
    static void Seek(int32_t position) { Heard().push_back("seek " + std::to_string(position)); }
};
} // namespace

BRISOL_REGISTER_NAMED(AudioListenerScript, "Bilm", "Game", "AudioListenerScript")
void AudioListenerScript::Bind(brisol::ClassBuilder<AudioListenerScript>& c)
{
    c.Method<&AudioListenerScript::First>("First");
    c.Method<&AudioListenerScript::Second>("Second");
    c.Method<&AudioListenerScript::Fill>("Fill");
    c.Method<&AudioListenerScript::Seek>("Seek");
}

namespace
{
class AudioScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        // The play methods end in these two internal calls. Binding them to the recorders makes
        // the final arguments visible without playing a sound.
        RegisterInternalCall("OrvexEngine.AudioSource::Play", &NativePlay);
        RegisterInternalCall("OrvexEngine.AudioSource::PlayOneShot", &NativePlayOneShot);
        // The record outlives each test, so lines from an earlier one would otherwise break the
        // exact comparisons.
        Heard().clear();
    }
    void TearDown() override
    {
        // The event is static and would carry handlers into the next test. Both are removed
        // whether or not the test added them, so removing an absent handler has to be harmless.
        AudioSettings::OnAudioConfigurationChanged.Remove(Handler<&AudioListenerScript::First>());
        AudioSettings::OnAudioConfigurationChanged.Remove(Handler<&AudioListenerScript::Second>());
    }

    // Callers ask for a delegate again when they remove one instead of keeping the one they added.
    // Removal therefore depends on delegates for the same class and method counting as equal.
    template <auto Method>
    static Ref<AudioSettings::AudioConfigurationHandler> Handler()
    {
        return brisol::MakeStaticDelegate<AudioSettings::AudioConfigurationHandler, Method>(
            AudioListenerScript::StaticClass());
    }
};

TEST_F(AudioScriptTest, TheShortFormsPlayAtOnceAndAtTheSourcesOwnVolume)
{
    Ref<AudioSource> source = brisol::New<AudioSource>();
    Ref<AudioClip> clip = brisol::New<AudioClip>();
    // Without an argument the delay is 0, and PlayOneShot without a scale passes 1, which leaves
    // the volume unchanged.
    source->Play();
    source->Play(88200);
    source->PlayOneShot(clip);
    source->PlayOneShot(clip, 0.25f);
    EXPECT_THAT(Heard(), testing::ElementsAre("Play 0", "Play 88200", "PlayOneShot clip 1.000000",
                                              "PlayOneShot clip 0.250000"));
}

TEST_F(AudioScriptTest, ClipCallbacksRunOnlyWhenSet)
{
    Ref<AudioClip> clip = brisol::New<AudioClip>();
    Ref<brisol::Array> samples = brisol::NewArray(brisol::ClassOf<float>(), 64);
    // Neither callback is set yet, so both calls must return quietly instead of raising on a null
    // delegate.
    clip->InvokePCMReaderCallback_Internal(samples);
    clip->InvokePCMSetPositionCallback_Internal(12);
    EXPECT_TRUE(Heard().empty());

    clip->m_PCMReaderCallback = brisol::MakeStaticDelegate<AudioClip::PCMReaderCallback, &AudioListenerScript::Fill>(
        AudioListenerScript::StaticClass());
    clip->m_PCMSetPositionCallback =
        brisol::MakeStaticDelegate<AudioClip::PCMSetPositionCallback, &AudioListenerScript::Seek>(
            AudioListenerScript::StaticClass());
    // The same two calls as before now reach the handlers: the reader gets the 64 element array
    // and the other gets position 12.
    clip->InvokePCMReaderCallback_Internal(samples);
    clip->InvokePCMSetPositionCallback_Internal(12);
    EXPECT_THAT(Heard(), testing::ElementsAre("fill 64", "seek 12"));
}

TEST_F(AudioScriptTest, ConfigurationHandlersAreCalledInTheOrderTheyWereAdded)
{
    // Raising the event with no handler added must do nothing.
    AudioSettings::InvokeOnAudioConfigurationChanged(true);
    EXPECT_TRUE(Heard().empty());
    // Second is added before First, so the expected order can come only from the order of adding,
    // not from names or declaration order.
    AudioSettings::add_OnAudioConfigurationChanged(Handler<&AudioListenerScript::Second>());
    AudioSettings::add_OnAudioConfigurationChanged(Handler<&AudioListenerScript::First>());
    AudioSettings::InvokeOnAudioConfigurationChanged(true);
    // After this only First is left, so the last call adds the single line "first same" for the
    // value false.
    AudioSettings::remove_OnAudioConfigurationChanged(Handler<&AudioListenerScript::Second>());
    AudioSettings::InvokeOnAudioConfigurationChanged(false);
    EXPECT_THAT(Heard(), testing::ElementsAre("second changed", "first changed", "first same"));
}
TEST_F(AudioScriptTest, TheListenerIsABehaviourScriptsFindByItsEngineName)
{
    // Scripts and the engine's component lookup name the class, so the
    // registered name is what binds it to the native listener.
    const brisol::Class* listener = brisol::FindClassInAnyImage("OrvexEngine", "AudioListener");
    // The lookup by name must give the very same class object as the C++ type. ASSERT stops the
    // test here on a mismatch, before the pointer is used below.
    ASSERT_EQ(listener, brisol::ClassOf<OrvexEngine::AudioListener>());
    EXPECT_TRUE(listener->IsSubclassOf(brisol::ClassOf<OrvexEngine::Behaviour>()));
}
} // namespace
