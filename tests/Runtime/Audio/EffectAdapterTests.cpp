/*
 * Offers two fake native effects, a gain and a spatializer, through a plugin entry point and
 * checks how they are wrapped, run as mixer units and released. The entry point is registered
 * during static initialization, and each look-up through Find makes the manager bring its effect
 * list up to date with what the plugin offers at that moment. The effect callbacks are plain
 * functions without a fixture, so they report through g_Log, which SetUp resets together with
 * g_OfferedCount. g_EffectData is not reset and keeps its contents from one test to the next. The
 * later tests reach the same spatializer through a playing AudioSource.
 */
#include "Runtime/Audio/EffectAdapter.h"
#include "Runtime/Audio/EffectPluginRegistry.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Transform/Transform.h"
#include "tests/Runtime/Audio/AudioTestFixture.h"
#include "tests/Runtime/Audio/ClipRecord.h"

#include "platform/audiokit/KitChannel.h"
#include "platform/audiokit/KitChannelGroup.h"
#include "platform/audiokit/KitDSP.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// A gain effect (one parameter) and a spatializer, as a native plugin offers them.
struct EffectLog
{
    int creates = 0;
    int releases = 0;
    // One entry for each process call, whereas effectDataAtProcess grows only when the unit was
    // given effect data.
    std::vector<uint64_t> clocks;
    std::vector<float> effectDataAtProcess;
    EffectSpatializerData* spatializer = nullptr;
    float gain = 2.0f;
};
EffectLog g_Log;
float g_EffectData[512];

int CreateEffect(EffectState* state)
{
    ++g_Log.creates;
    // Keeps the pointer as it stood during create, so a test can tell that the record existed by
    // then and can later write callbacks into it.
    g_Log.spatializer = state->record.spatializerData;
    return 0;
}
int ReleaseEffect(EffectState*)
{
    ++g_Log.releases;
    return 0;
}
int ProcessGain(EffectState* state, float* in, float* out, unsigned int length, int inChannels, int)
{
    g_Log.clocks.push_back(state->record.currentDSPClock);
    if (state->record.effectData != nullptr)
    {
        // The value is noted before it is overwritten, so the log shows what the adapter handed in
        // and not what this block wrote.
        g_Log.effectDataAtProcess.push_back(state->record.effectData[0]);
        state->record.effectData[0] = 1.0f; // what a block leaves behind
    }
    // Samples are interleaved: 32 frames of 2 channels make 64 values.
    for (unsigned int i = 0; i < length * unsigned(inChannels); ++i)
        out[i] = in[i] * g_Log.gain;
    return 0;
}
int SetGain(EffectState*, int, float value)
{
    g_Log.gain = value;
    // A nonzero result refuses the value, which the kit's caller sees as kErrUnsupported; the log
    // takes the value either way.
    return value >= 0.0f ? 0 : 1;
}

EffectParameterDefinition g_GainParameter = {"Gain", "x", "Linear gain", 0.0f, 10.0f, 1.0f, {0.0f, 0.0f}};

EffectDefinition MakeDefinition(const char* name, uint32_t flags)
{
    EffectDefinition definition;
    // Zeroing first leaves the callbacks that are not set below null, and it ends the name:
    // strncpy writes no terminator when it fills its limit, so the last byte has to be zero
    // already.
    std::memset(&definition, 0, sizeof(definition));
    definition.structSize = kEffectDefinitionSize;
    definition.parameterStructSize = sizeof(EffectParameterDefinition);
    std::strncpy(definition.name, name, sizeof(definition.name) - 1);
    definition.flags = flags;
    definition.numParameters = 1;
    definition.parameters = &g_GainParameter;
    definition.create = &CreateEffect;
    definition.release = &ReleaseEffect;
    definition.process = &ProcessGain;
    definition.setFloatParameter = &SetGain;
    return definition;
}

EffectDefinition g_Gain = MakeDefinition("Test Gain", kEffectClearsEffectData);
EffectDefinition g_Spatializer = MakeDefinition("Test Spatializer", kEffectIsSpatializer);
// The order matters: lowering g_OfferedCount to 1 withdraws the spatializer and keeps the gain.
EffectDefinition* g_Offered[] = {&g_Gain, &g_Spatializer};
int g_OfferedCount = 2;

int TestPlugin(EffectDefinition*** definitions)
{
    *definitions = g_Offered;
    return g_OfferedCount;
}

// The initializer exists for its side effect: the plugin is registered before main runs, ahead of
// any fixture's SetUp.
const bool g_Registered = [] {
    RegisterNativeAudioPlugin(&TestPlugin);
    return true;
}();

class EffectAdapterTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        // Reset after the base set-up, so that counts start from zero at the test body whatever
        // ran before it, including units released while the previous test was torn down.
        g_Log = EffectLog();
        g_OfferedCount = 2;
    }
    // Gives null for a name that is not offered. A wrapper found earlier may be gone after another
    // call, because the call itself refreshes the list.
    EffectWrapper* Find(const char* name)
    {
        int count = 0;
        EffectWrapper** list = m_Manager->GetEffectList(&count);
        for (int i = 0; i < count; ++i)
            if (std::strcmp(list[i]->description->definition.name, name) == 0)
                return list[i];
        return nullptr;
    }
};

TEST_F(EffectAdapterTest, ARefreshKeepsWrappersByNameAndDropsEffectsThatWentAway)
{
    ASSERT_TRUE(g_Registered);
    EffectWrapper* gain = Find("Test Gain");
    EffectWrapper* spatializer = Find("Test Spatializer");
    ASSERT_NE(gain, nullptr);
    ASSERT_NE(spatializer, nullptr);
    EXPECT_EQ(Find("Test Gain"), gain);

    // A live unit is made first so that dropping the wrapper has something to release.
    ASSERT_NE(CreateEffectDSP(*spatializer, Kit(), GetAudioEffectHostRecord(), nullptr, nullptr, nullptr), nullptr);
    g_OfferedCount = 1;
    EXPECT_EQ(Find("Test Gain"), gain);
    EXPECT_EQ(Find("Test Spatializer"), nullptr);
    EXPECT_EQ(g_Log.releases, 1); // its unit went with it
}

TEST_F(EffectAdapterTest, TheSpatializerIsFoundByTheSettingsNameAndStartsWithIdentityMatrices)
{
    EXPECT_EQ(m_Manager->FindSpatializerEffect(), nullptr);
    m_Manager->SetSpatializerPlugin("Test Gain"); // not a spatializer
    EXPECT_EQ(m_Manager->FindSpatializerEffect(), nullptr);
    m_Manager->SetSpatializerPlugin("Test Spatializer");
    EffectWrapper* wrapper = m_Manager->FindSpatializerEffect();
    ASSERT_NE(wrapper, nullptr);

    EffectSpatializerData* data = nullptr;
    ASSERT_NE(CreateEffectDSP(*wrapper, Kit(), GetAudioEffectHostRecord(), nullptr, nullptr, &data), nullptr);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(g_Log.spatializer, data); // ready before the plugin's create ran
    for (int i = 0; i < 16; ++i)
    {
        // In a flat 4x4 matrix the diagonal lies at 0, 5, 10 and 15, the multiples of 5.
        const float identity = i % 5 == 0 ? 1.0f : 0.0f;
        EXPECT_EQ(data->listenerMatrix[i], identity);
        EXPECT_EQ(data->sourceMatrix[i], identity);
    }
}

TEST_F(EffectAdapterTest, UnitsProcessGroupsWithTheHostClockAndPluginFailuresBecomeUnsupported)
{
    EffectWrapper* gain = Find("Test Gain");
    audiokit::DSP* dsp = CreateEffectDSP(*gain, Kit(), GetAudioEffectHostRecord(), nullptr, g_EffectData, nullptr);
    ASSERT_NE(dsp, nullptr);
    EXPECT_EQ(g_Log.creates, 1);
    m_Manager->GetChannelGroup_FX_IgnoreVolume()->addDSP(dsp, nullptr);

    EXPECT_EQ(dsp->setParameter(0, 3.0f), audiokit::kOk);
    EXPECT_EQ(g_Log.gain, 3.0f);
    EXPECT_EQ(dsp->setParameter(0, -1.0f), audiokit::kErrUnsupported);

    // Each call asks for 256 frames, and the test relies on that giving one process call, hence
    // three clocks that lie 256 apart.
    for (int block = 0; block < 3; ++block)
        MixFrames(256);
    ASSERT_EQ(g_Log.clocks.size(), 3u);
    EXPECT_EQ(g_Log.clocks[1] - g_Log.clocks[0], 256u);
    // The first block follows no block; the second follows it without a gap
    // and clears what it leaves, which the third finds.
    EXPECT_EQ(g_Log.effectDataAtProcess[1], 1.0f);
    EXPECT_EQ(g_Log.effectDataAtProcess[2], 0.0f);
}

TEST_F(EffectAdapterTest, ABlockAfterAClockJumpFindsTheEffectDataCleared)
{
    EffectWrapper* gain = Find("Test Gain");
    audiokit::DSP* dsp = CreateEffectDSP(*gain, Kit(), GetAudioEffectHostRecord(), nullptr, g_EffectData, nullptr);
    ASSERT_NE(dsp, nullptr);
    std::vector<float> in(64, 1.0f);
    std::vector<float> out(64, 0.0f);
    // The read callback is called directly instead of through the mixer, so the test alone decides
    // which clock each block sees.
    audiokit::DSPState kitState;
    kitState.instance = dsp;
    const audiokit::DSPDescription& kit = gain->description->kit;
    GetAudioEffectHostRecord().dspClock.store(1000);
    kit.read(&kitState, in.data(), out.data(), 32, 2, 2);
    g_EffectData[0] = 7.0f; // left over from a skipped stretch
    // A block following the first without a gap would come at 1000 + 32 = 1032; 5000 is a jump, so
    // the 7 must be cleared before the plugin runs.
    GetAudioEffectHostRecord().dspClock.store(5000);
    kit.read(&kitState, in.data(), out.data(), 32, 2, 2);
    ASSERT_EQ(g_Log.effectDataAtProcess.size(), 2u);
    EXPECT_EQ(g_Log.effectDataAtProcess[1], 0.0f);
    // Input 1.0 times the log's initial gain of 2.0, as no parameter was set on this unit.
    EXPECT_EQ(out[0], 2.0f);
}

class SpatializedSourceTest : public EffectAdapterTest
{
protected:
    // A fully 3D source at x = 3, spatialized, playing a tone.
    AudioSource& PlaySpatialized()
    {
        ClipRecord record;
        // The bank holds kRate frames, so at this rate it lasts one second, which agrees with the
        // record's default m_Length.
        record.m_Frequency = kRate;
        record.m_Resource.m_Source = WriteTone(kRate).path.c_str();
        AudioClip& clip = Produce<AudioClip>();
        ReadClipRecord(record, clip);
        clip.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        GameObject& gameObject = MakeObject("source", Listener::kNone);
        gameObject.GetTransform().SetPosition(Vector3f(3.0f, 0.0f, 0.0f));
        AudioSource& source = Produce<AudioSource>();
        source.Reset();
        // Keeps waking from starting playback before the clip and the spatialize flag are set;
        // Play below is the one start.
        source.SetPlayOnAwake(false);
        source.GetSpatialBlendCurve().m_Curve[0].value = 1.0f;
        gameObject.AddComponentInternal(&source);
        source.AwakeFromLoad(kDidLoadFromDisk);
        source.SetClip(&clip);
        source.SetSpatialize(true);
        source.Play(0.0);
        // 800 frames at 48000 Hz are a sixtieth of a second; MixFrames also runs the manager's
        // Update, so the caller gets a source that has been through a whole frame.
        MixFrames(800);
        return source;
    }

    static int DSPCount(audiokit::ChannelGroup* group)
    {
        // Starts at -1 so that a query that leaves it unwritten cannot pass for an empty chain.
        int count = -1;
        group->getNumDSPs(&count);
        return count;
    }
};

// The plug-in named in the settings gets a unit on the source's dry group
// and the record of the source's 3D values; the kit's own 3D panning is off.
TEST_F(SpatializedSourceTest, TheSettingsSpatializerRunsOnTheDryGroupFedByTheSource)
{
    // The spatializer is named before the source plays, because the source's unit is made on the
    // way through PlaySpatialized.
    m_Manager->SetSpatializerPlugin("Test Spatializer");
    AudioSource& source = PlaySpatialized();
    EXPECT_EQ(g_Log.creates, 1);
    EXPECT_EQ(DSPCount(source.GetDryGroup()), 1);
    EffectSpatializerData* data = g_Log.spatializer;
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->spatialBlend, 1.0f);
    // Element 12 holds the x translation, here the 3 given to SetPosition.
    EXPECT_EQ(data->sourceMatrix[12], 3.0f) << "the source's place";
    EXPECT_EQ(data->listenerMatrix[12], 3.0f) << "no listener: the source's own matrix";
    audiokit::Channel* channel = source.GetMainChannel()->GetFMODChannel();
    ASSERT_NE(channel, nullptr);
    // The pan level is 0 although the spatial blend is 1, so the sound is not placed in space
    // twice.
    EXPECT_EQ(channel->PanLevel(), 0.0f);

    source.SetSpatialize(false);
    EXPECT_EQ(g_Log.releases, 1);
    EXPECT_EQ(DSPCount(source.GetDryGroup()), 0);
}

// A plug-in that computes its own attenuation: the source's attenuation is
// that value, and the channel's volume follows it as far as the source is 3D.
TEST_F(SpatializedSourceTest, ThePluginsAttenuationSetsTheChannelVolume)
{
    m_Manager->SetSpatializerPlugin("Test Spatializer");
    AudioSource& source = PlaySpatialized();
    ASSERT_NE(g_Log.spatializer, nullptr);
    // Can only be installed now: the record comes into being with the unit. The lambda captures
    // nothing, which lets it convert to a plain function pointer.
    g_Log.spatializer->distanceAttenuation = [](EffectState*, float, float, float* out) {
        *out = 0.25f;
        return 0;
    };
    EXPECT_EQ(source.GetDistanceAttenuation(), 0.25f);
    source.SetVolume(0.8f);
    float volume = 0.0f;
    source.GetMainChannel()->GetFMODChannel()->getVolume(&volume);
    // 0.8 set on the source times 0.25 from the plugin gives 0.2, with the blend at 1 so that the
    // attenuation counts in full.
    EXPECT_FLOAT_EQ(volume, 0.2f);

    // A plug-in that declines leaves the source's own rolloff (1: without a
    // listener the distance is 0).
    g_Log.spatializer->distanceAttenuation = [](EffectState*, float, float, float*) { return 1; };
    EXPECT_EQ(source.GetDistanceAttenuation(), 1.0f);
}
} // namespace
