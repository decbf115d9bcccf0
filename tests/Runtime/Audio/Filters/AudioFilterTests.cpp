// Scripts and sources on a running kit with the scripting runtime: script
// components with OnAudioFilterRead on a source's game object process every
// block the source plays (a script that raises is logged for each block while
// the sound goes on), and a script's calls reach the source.
#include "BridgeTestClasses.h"

#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioScriptingCalls.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Mono/AddComponentWithType.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoClassList.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Modules/IAudio.h"
#include "platform/audiokit/KitChannelGroup.h"
#include "platform/audiokit/KitDSP.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/Exception.h"
#include "tests/Runtime/Audio/AudioTestFixture.h"
#include "tests/Runtime/Audio/ClipRecord.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace FilterScripts
{
// Doubles every sample it is given.
class Doubler : public BridgeScripts::MonoBehaviour
{
    BRISOL_CLASS(Doubler, BridgeScripts::MonoBehaviour)

public:
    void OnAudioFilterRead(brisol::Ref<brisol::Array> data, int32_t)
    {
        for (size_t i = 0; i < data->GetLength(); ++i)
            data->At<float>(i) *= 2.0f;
    }
};

// Raises in every block.
class Thrower : public BridgeScripts::MonoBehaviour
{
    BRISOL_CLASS(Thrower, BridgeScripts::MonoBehaviour)

public:
    void OnAudioFilterRead(brisol::Ref<brisol::Array>, int32_t) { brisol::Raise<brisol::Exception>("filter failed"); }
};
// Destroys its own component in its first block.
class SelfDestroyer : public BridgeScripts::MonoBehaviour
{
    BRISOL_CLASS(SelfDestroyer, BridgeScripts::MonoBehaviour)

public:
    void OnAudioFilterRead(brisol::Ref<brisol::Array>, int32_t)
    {
        if (::MonoBehaviour* native = Native())
            DestroyObjectWithChecks(native);
    }
};
// Writes a quarter into every sample, whatever it is given.
class Generator : public BridgeScripts::MonoBehaviour
{
    BRISOL_CLASS(Generator, BridgeScripts::MonoBehaviour)

public:
    void OnAudioFilterRead(brisol::Ref<brisol::Array> data, int32_t)
    {
        for (size_t i = 0; i < data->GetLength(); ++i)
            data->At<float>(i) = 0.25f;
    }
};
// The engine assembly's audio source, enough to stand for one.
class AudioSource : public BridgeScripts::Behaviour
{
    BRISOL_CLASS(AudioSource, BridgeScripts::Behaviour)
};
} // namespace FilterScripts

BRISOL_REGISTER(FilterScripts::AudioSource, "OrvexEngine", "OrvexEngine")
void FilterScripts::AudioSource::Bind(brisol::ClassBuilder<AudioSource>&) {}
BRISOL_REGISTER(FilterScripts::Doubler, "Bilm", "Game")
void FilterScripts::Doubler::Bind(brisol::ClassBuilder<Doubler>& c)
{
    c.Method<&Doubler::OnAudioFilterRead>("OnAudioFilterRead");
}
BRISOL_REGISTER(FilterScripts::Thrower, "Bilm", "Game")
void FilterScripts::Thrower::Bind(brisol::ClassBuilder<Thrower>& c)
{
    c.Method<&Thrower::OnAudioFilterRead>("OnAudioFilterRead");
}

BRISOL_REGISTER(FilterScripts::Generator, "Bilm", "Game")
void FilterScripts::Generator::Bind(brisol::ClassBuilder<Generator>& c)
{
    c.Method<&Generator::OnAudioFilterRead>("OnAudioFilterRead");
}

BRISOL_REGISTER(FilterScripts::SelfDestroyer, "Bilm", "Game")
void FilterScripts::SelfDestroyer::Bind(brisol::ClassBuilder<SelfDestroyer>& c)
{
    c.Method<&SelfDestroyer::OnAudioFilterRead>("OnAudioFilterRead");
}

namespace
{
class AudioFilterTest : public AudioTest
{
protected:
    void SetUp() override
    {
        ScriptExceptionsAreUnhandled = false;
        const char* arguments[] = {"bilm"};
        ASSERT_TRUE(InitializeScriptingRuntime("/bundle/Data/Managed", "/bundle/Data/Managed", 1, arguments));
        AudioTest::SetUp();
        MonoManager& scripts = Produce<MonoManager>();
        scripts.SetAssemblyNames({"OrvexEngine.dll", "Bilm.dll"});
        {
            LogCapture missingCoreClasses;
            scripts.AwakeFromLoad(kDidLoadFromDisk);
        }
        SetIAudio(&m_Module);
        if (m_Manager->GetFMODSystem() == nullptr)
            return; // audio disabled
        AddMeter();
    }

    // A meter at the end of the master group's chain: the peak of the mix.
    void AddMeter()
    {
        audiokit::DSPDescription meter;
        meter.read = &MeterRead;
        ASSERT_EQ(Kit().createDSP(&meter, &m_Meter), audiokit::kOk);
        m_Meter->setBypass(false);
        ASSERT_EQ(m_Manager->GetChannelGroup_FMODMaster()->addDSP(m_Meter, nullptr), audiokit::kOk);
        s_Peak = 0.0f;
    }

    // A restart of the kit, as a settings or device change makes it; the
    // meter goes with the old kit and is made again.
    void RestartKit()
    {
        m_Manager->ReloadAudioSystem();
        m_Meter = nullptr;
        AddMeter();
    }

    static int MeterRead(audiokit::DSPState*, float* in, float*, unsigned int length, int inChannels, int)
    {
        for (size_t i = 0; i < size_t(length) * size_t(inChannels); ++i)
            s_Peak = std::max(s_Peak, std::fabs(in[i]));
        return audiokit::kOk;
    }
    void TearDown() override
    {
        if (m_Meter != nullptr)
            m_Meter->release();
        AudioTest::TearDown();
        SetIAudio(nullptr);
        for (int32_t index = 0; index < kManagerCount; ++index)
            SetManagerInTable(index, nullptr);
        CleanupScriptingRuntime();
        ClearScriptingModuleCallbacks();
        ScriptExceptionsAreUnhandled = true;
    }
    void RegisterExtraClasses() override
    {
        AudioTest::RegisterExtraClasses();
        RegisterMonoClasses();
    }

    // A clip of a second of a 0.5 sine at the kit's rate.
    AudioClip& MakeToneClip()
    {
        ClipRecord record;
        record.m_Frequency = kRate;
        record.m_Resource.m_Source = WriteTone(kRate).path.c_str();
        AudioClip& clip = Produce<AudioClip>();
        ReadClipRecord(record, clip);
        clip.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return clip;
    }

    // A source on a game object of its own, not playing on awake.
    AudioSource& MakeSource()
    {
        GameObject& gameObject = MakeObject("source", Listener::kNone);
        AudioSource& source = Produce<AudioSource>();
        source.Reset();
        source.SetPlayOnAwake(false);
        gameObject.AddComponentInternal(&source);
        source.AwakeFromLoad(kDidLoadFromDisk);
        return source;
    }

    // The script class as a component of the game object.
    MonoBehaviour& AddScript(GameObject& gameObject, ScriptingClassPtr script)
    {
        if (GetMonoManager()->FindScriptByClass(script) == nullptr)
            CreateMonoScriptForClass(script);
        AddComponentWithType(gameObject, ScriptingClassGetTypeObject(script).Get());
        return static_cast<MonoBehaviour&>(gameObject.GetComponentAtIndex(gameObject.GetComponentCount() - 1));
    }

    // A playing 2D source of a 0.5 sine, with the script class on its game object.
    AudioSource& PlayWithScript(ScriptingClassPtr script)
    {
        AudioClip& clip = MakeToneClip();
        AudioSource& source = MakeSource();
        GameObject& gameObject = source.GetGameObject();
        if (GetMonoManager()->FindScriptByClass(script) == nullptr)
            CreateMonoScriptForClass(script);
        AddComponentWithType(gameObject, ScriptingClassGetTypeObject(script).Get());
        source.SetClip(&clip);
        source.Play(0.0);
        return source;
    }

    // The peak of the mix so far.
    static float MixPeak() { return s_Peak; }

    AudioModule m_Module;
    audiokit::DSP* m_Meter = nullptr;
    static inline float s_Peak = 0.0f;
};

// The script's Play with a delay in samples at 44100 Hz, deprecated.
TEST_F(AudioFilterTest, AScriptsDelayedPlayWarnsAndStartsThatLongAfterTheDSPClock)
{
    AudioSource& source = PlayWithScript(FilterScripts::Doubler::StaticClass());
    source.Stop(true);
    MixFrames(800);
    ScriptingObjectRef script = ScriptingWrapperFor(&source);
    ASSERT_FALSE(script.IsNull());
    LogCapture log;
    AudioSourcePlay(script.Get(), 88200);
    m_Manager->Update();
    const std::vector<std::string> messages = log.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed "
                               "instead!"),
              std::string::npos);
    uint32_t high = 0;
    uint32_t low = 0;
    source.GetMainChannel()->getDelay(audiokit::kDelayDspClockStart, &high, &low);
    EXPECT_EQ((uint64_t(high) << 32 | low), m_Manager->GetDSPClock() + 2 * kRate);
    EXPECT_TRUE(AudioSourceGetIsPlaying(script.Get()));
}

TEST_F(AudioFilterTest, AScriptThatDoublesSamplesDoublesTheMix)
{
    PlayWithScript(FilterScripts::Doubler::StaticClass());
    for (int frame = 0; frame < 10; ++frame)
        MixFrames(800);
    EXPECT_NEAR(MixPeak(), 1.0f, 1e-3f);
}

TEST_F(AudioFilterTest, AScriptThatRaisesIsLoggedOncePerBlockAndTheSoundGoesOn)
{
    PlayWithScript(FilterScripts::Thrower::StaticClass());
    unsigned int blockLength = 0;
    int blockCount = 0;
    Kit().getDSPBufferSize(&blockLength, &blockCount);
    ASSERT_GT(blockLength, 0u);
    LogCapture log;
    MixFrames(800);
    const uint64_t before = m_Manager->GetDSPClock();
    log.Take();
    MixFrames(4 * blockLength);
    const uint64_t blocks = (m_Manager->GetDSPClock() - before) / blockLength;
    size_t raised = 0;
    for (const LogCapture::Entry& entry : log.Take())
        if (entry.type == kLogTypeException && entry.message.find("filter failed") != std::string::npos)
            ++raised;
    EXPECT_EQ(raised, blocks);
    EXPECT_NEAR(MixPeak(), 0.5f, 1e-3f);
}
// On the virtual clock the filter runs on the main thread, where its script
// may destroy the component, and the filter with it, inside the callback.
TEST_F(AudioFilterTest, AScriptThatDestroysItsOwnComponentInsideItsFilterLeavesTheSoundPlaying)
{
    AudioSource& source = PlayWithScript(FilterScripts::SelfDestroyer::StaticClass());
    GameObject& gameObject = source.GetGameObject();
    const int components = gameObject.GetComponentCount();
    for (int frame = 0; frame < 4; ++frame)
        MixFrames(800);
    EXPECT_EQ(gameObject.GetComponentCount(), components - 1);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(MixPeak(), 0.5f, 1e-3f);
}
// A restart frees every unit of the old kit, those of script filters whose
// source was not playing then and those on the listener too: each filter
// makes its unit again and goes on filtering.
TEST_F(AudioFilterTest, ScriptFiltersFilterAgainAfterTheKitRestarts)
{
    AudioSource& source = PlayWithScript(FilterScripts::Doubler::StaticClass());
    GameObject& listenerObject = MakeObject("listener", Listener::kNone);
    AudioListener& listener = Produce<AudioListener>();
    listenerObject.AddComponentInternal(&listener);
    listener.AwakeFromLoad(kDidLoadFromDisk);
    AddComponentWithType(listenerObject, ScriptingClassGetTypeObject(FilterScripts::Doubler::StaticClass()).Get());
    listener.ApplyFilters();
    MixFrames(800);
    source.Stop(true);
    MixFrames(800);

    RestartKit();
    source.Play(0.0);
    for (int frame = 0; frame < 10; ++frame)
        MixFrames(800);
    EXPECT_NEAR(MixPeak(), 2.0f, 1e-3f); // the source's filter, then the listener's
}

// A restart under a playing source: the clip's sound is opened again on the
// new kit before anything plays it, and a filter its script bypassed while
// enabled stays bypassed on its new unit.
TEST_F(AudioFilterTest, AKitRestartReopensClipSoundsAndKeepsEachFiltersBypass)
{
    AudioSource& source = PlayWithScript(FilterScripts::Doubler::StaticClass());
    GameObject& gameObject = source.GetGameObject();
    MonoBehaviour& script =
        static_cast<MonoBehaviour&>(gameObject.GetComponentAtIndex(gameObject.GetComponentCount() - 1));
    ASSERT_TRUE(script.GetEnabled());
    script.SetAudioFilterBypass(true);
    MixFrames(800);
    ASSERT_NEAR(MixPeak(), 0.5f, 1e-3f);

    RestartKit();
    AudioClip* clip = source.GetClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetLoadState(), SoundHandle::LoadStateLoaded);
    source.Play(0.0);
    for (int frame = 0; frame < 10; ++frame)
        MixFrames(800);
    EXPECT_NEAR(MixPeak(), 0.5f, 1e-3f);
}

// Without a clip the first script filter is played: what it writes is the
// source's sound, until the source stops; the filter is then free for a
// later play.
TEST_F(AudioFilterTest, ASourceWithoutAClipPlaysItsFirstScriptFilter)
{
    AudioSource& source = MakeSource();
    MonoBehaviour& script = AddScript(source.GetGameObject(), FilterScripts::Generator::StaticClass());
    AddScript(source.GetGameObject(), FilterScripts::Doubler::StaticClass());
    LogCapture log;
    source.Play(0.0);
    for (int frame = 0; frame < 4; ++frame)
        MixFrames(800);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(MixPeak(), 0.5f, 1e-3f) << "the generator's quarter, doubled by the second filter";
    AudioCustomFilter* filter = script.GetExistingAudioCustomFilter();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->m_PlayingSource, &source);

    source.Stop(true);
    EXPECT_EQ(filter->m_PlayingSource, nullptr);
    EXPECT_FALSE(source.IsPlaying());
    MixFrames(800);
    s_Peak = 0.0f;
    MixFrames(800);
    EXPECT_EQ(MixPeak(), 0.0f);

    source.Play(0.0);
    for (int frame = 0; frame < 4; ++frame)
        MixFrames(800);
    EXPECT_NEAR(MixPeak(), 0.5f, 1e-3f);
    EXPECT_TRUE(log.Take().empty());
}

// A filter the game object's listener took first stays the listener's: the
// source says so and plays nothing; with no filter at all nothing is played
// and nothing said.
TEST_F(AudioFilterTest, ASourceWithoutAClipPlaysNoFilterItCannotHave)
{
    AudioSource& source = MakeSource();
    AudioListener& listener = Produce<AudioListener>();
    source.GetGameObject().AddComponentInternal(&listener);
    listener.AwakeFromLoad(kDidLoadFromDisk);
    AddScript(source.GetGameObject(), FilterScripts::Generator::StaticClass());
    listener.ApplyFilters();
    LogCapture log;
    source.Play(0.0);
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message.rfind("GameObject has both an AudioSource and an AudioListener attached.", 0), 0u);
    MixFrames(800);
    EXPECT_FALSE(source.IsPlaying());

    AudioSource& bare = MakeSource();
    bare.Play(0.0);
    MixFrames(800);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_FALSE(bare.IsPlaying());
}

class DisabledAudioScriptTest : public AudioFilterTest
{
protected:
    void ConfigureManager(AudioManager& manager) override { manager.SetDisableAudio(true); }
};

// With audio off a script's every call on its clips and sources keeps the
// values it sets and reads them back, plays nothing and logs nothing.
TEST_F(DisabledAudioScriptTest, EveryScriptCallKeepsItsValuesAndStaysSilent)
{
    ASSERT_EQ(m_Manager->GetFMODSystem(), nullptr);
    AudioClip& clip = MakeToneClip();
    AudioSource& source = MakeSource();
    const ScriptingObjectRef self = ScriptingWrapperFor(&source);
    const ScriptingObjectRef clipScript = ScriptingWrapperFor(&clip);
    ASSERT_FALSE(self.IsNull());
    ASSERT_FALSE(clipScript.IsNull());
    LogCapture log;
    AudioSourceSetClip(self.Get(), clipScript.Get());
    AudioSourceSetVolume(self.Get(), 0.5f);
    AudioSourceSetPitch(self.Get(), 2.0f);
    AudioSourceSetLoop(self.Get(), true);
    AudioSourceSetPriority(self.Get(), 400);
    AudioSourceSetPlayOnAwake(self.Get(), true);
    AudioSourcePlay(self.Get(), 0);
    AudioSourcePlayOneShot(self.Get(), clipScript.Get(), 1.0f);
    const bool playing = AudioSourceGetIsPlaying(self.Get());
    AudioSourceStop(self.Get());
    m_Manager->Update();
    m_Manager->FixedUpdate();
    EXPECT_TRUE(log.Take().empty());
    EXPECT_FALSE(playing);
    EXPECT_EQ(AudioSourceGetVolume(self.Get()), 0.5f);
    EXPECT_EQ(AudioSourceGetPitch(self.Get()), 2.0f);
    EXPECT_EQ(source.GetPriority(), 256);
    EXPECT_TRUE(source.GetLoop());
    EXPECT_EQ(AudioSourceGetClip(self.Get()).Get(), clipScript.Get());
    EXPECT_EQ(AudioClipGetFrequency(clipScript.Get()), kRate);
    EXPECT_EQ(AudioClipGetLength(clipScript.Get()), 1.0f);
    EXPECT_EQ(AudioClipGetSamples(clipScript.Get()), kRate);
    EXPECT_EQ(clip.GetLoadState(), 0);
}
} // namespace
