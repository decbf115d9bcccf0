#include "Runtime/Audio/EffectAdapter.h"
#include "Runtime/Audio/EffectPluginRegistry.h"
#include "tests/Runtime/Audio/AudioTestFixture.h"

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
        g_Log.effectDataAtProcess.push_back(state->record.effectData[0]);
        state->record.effectData[0] = 1.0f; // what a block leaves behind
    }
    for (unsigned int i = 0; i < length * unsigned(inChannels); ++i)
        out[i] = in[i] * g_Log.gain;
    return 0;
}
int SetGain(EffectState*, int, float value)
{
    g_Log.gain = value;
    return value >= 0.0f ? 0 : 1;
}

EffectParameterDefinition g_GainParameter = {"Gain", "x", "Linear gain", 0.0f, 10.0f, 1.0f, {0.0f, 0.0f}};

EffectDefinition MakeDefinition(const char* name, uint32_t flags)
{
    EffectDefinition definition;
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
EffectDefinition* g_Offered[] = {&g_Gain, &g_Spatializer};
int g_OfferedCount = 2;

int TestPlugin(EffectDefinition*** definitions)
{
    *definitions = g_Offered;
    return g_OfferedCount;
}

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
        g_Log = EffectLog();
        g_OfferedCount = 2;
    }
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
    audiokit::DSPState kitState;
    kitState.instance = dsp;
    const audiokit::DSPDescription& kit = gain->description->kit;
    GetAudioEffectHostRecord().dspClock.store(1000);
    kit.read(&kitState, in.data(), out.data(), 32, 2, 2);
    g_EffectData[0] = 7.0f; // left over from a skipped stretch
    GetAudioEffectHostRecord().dspClock.store(5000);
    kit.read(&kitState, in.data(), out.data(), 32, 2, 2);
    ASSERT_EQ(g_Log.effectDataAtProcess.size(), 2u);
    EXPECT_EQ(g_Log.effectDataAtProcess[1], 0.0f);
    EXPECT_EQ(out[0], 2.0f);
}
} // namespace
