// A unit played on a channel: its read callback, given silence, makes the
// channel's signal, which the channel's volume, pan and start delay shape
// like a sound's; the channel ends when the unit goes.
#include "tests/platform/audiokit/AudioKitTest.h"

using namespace audiokit;

namespace
{
int g_Ended = 0;
int CountEnd(Channel*, int type, void*, void*)
{
    if (type == kChannelCallbackEnd)
        ++g_Ended;
    return 0;
}

// Writes a constant into every sample and records the largest input it saw.
struct Source
{
    float level = 0.25f;
    float loudestInput = 0.0f;
    int blocks = 0;
};

DSP* MakeSource(System* system, Source& source)
{
    DSPDescription description;
    description.userData = &source;
    description.read = [](DSPState* state, float* in, float* out, unsigned length, int inChannels, int outChannels) {
        void* user = nullptr;
        state->instance->getUserData(&user);
        Source& self = *static_cast<Source*>(user);
        for (unsigned i = 0; i < length * unsigned(inChannels); ++i)
            self.loudestInput = std::max(self.loudestInput, std::fabs(in[i]));
        for (unsigned i = 0; i < length * unsigned(outChannels); ++i)
            out[i] = self.level;
        ++self.blocks;
        return 0;
    };
    DSP* dsp = nullptr;
    EXPECT_EQ(system->createDSP(&description, &dsp), kOk);
    return dsp;
}

class PlayedDSPTest : public AudioKitTest
{
protected:
    void SetUp() override
    {
        StartKit();
        Capture();
        g_Ended = 0;
        m_DSP = MakeSource(m_System, m_Source);
    }

    Channel* PlayUnit()
    {
        Channel* channel = nullptr;
        EXPECT_EQ(m_System->playDSP(-1, m_DSP, true, &channel), kOk);
        if (channel)
        {
            channel->setCallback(&CountEnd);
            channel->setPaused(false);
        }
        return channel;
    }

    float Right(size_t frame) const { return m_Captured[2 * frame + 1]; }

    Source m_Source;
    DSP* m_DSP = nullptr;
};

TEST_F(PlayedDSPTest, TheUnitsOutputIsTheChannelsSignalShapedByVolumePanAndStartDelay)
{
    Channel* channel = PlayUnit();
    ASSERT_NE(channel, nullptr);
    channel->setVolume(0.5f);
    channel->setPan(0.5f);
    Mix(256);
    EXPECT_FLOAT_EQ(Left(10), 0.0625f); // 0.25 x 0.5, half off the left
    EXPECT_FLOAT_EQ(Right(10), 0.125f);
    EXPECT_EQ(m_Source.loudestInput, 0.0f) << "a played unit is given silence";

    // A start later in the next block: silence before it, the unit after.
    m_Captured.clear();
    const uint64_t start = m_System->DSPClock() + 100;
    channel->setDelay(kDelayDspClockStart, uint32_t(start >> 32), uint32_t(start));
    channel->setPan(0.0f);
    Mix(256);
    EXPECT_EQ(Left(99), 0.0f);
    EXPECT_FLOAT_EQ(Left(100), 0.125f);

    // Paused, the unit is not run at all.
    const int blocks = m_Source.blocks;
    channel->setPaused(true);
    m_Captured.clear();
    Mix(256);
    EXPECT_EQ(m_Source.blocks, blocks);
    EXPECT_EQ(Left(10), 0.0f);
}

// 3D by its mode: the distance from the listener then lowers it.
TEST_F(PlayedDSPTest, ModeBitsMakeThePlayedUnit3D)
{
    Channel* channel = PlayUnit();
    ASSERT_NE(channel, nullptr);
    const Vector3 far{0.0f, 0.0f, 10.0f};
    channel->set3DAttributes(&far, nullptr);
    Mix(256);
    EXPECT_FLOAT_EQ(Left(10), 0.25f) << "2D until its mode says otherwise";

    ASSERT_EQ(channel->setMode(kModeSoftware | kMode3D | kModeLoopNormal), kOk);
    m_Captured.clear();
    Mix(256);
    EXPECT_FLOAT_EQ(Left(10), 0.025f); // min distance 1 over 10
}

TEST_F(PlayedDSPTest, StoppingTheChannelOrReleasingTheUnitEndsIt)
{
    Channel* channel = PlayUnit();
    ASSERT_NE(channel, nullptr);
    Mix(256);
    ASSERT_EQ(channel->stop(), kOk);
    EXPECT_EQ(g_Ended, 1);
    m_Captured.clear();
    Mix(256);
    EXPECT_EQ(Left(10), 0.0f);

    channel = PlayUnit();
    ASSERT_NE(channel, nullptr);
    Mix(256);
    ASSERT_EQ(m_DSP->release(), kOk);
    m_DSP = nullptr;
    EXPECT_EQ(g_Ended, 2) << "the channel ended with its unit";
    bool playing = false;
    EXPECT_EQ(channel->isPlaying(&playing), kErrInvalidHandle);
    m_Captured.clear();
    Mix(256);
    EXPECT_EQ(Left(10), 0.0f);
}

// A unit runs once per block: one in a group's chain, or already playing,
// is refused; with every voice taken the answer is the out-of-channels code.
TEST_F(PlayedDSPTest, AUnitThatWouldRunTwiceOrFindsNoFreeVoiceIsRefused)
{
    Channel* channel = nullptr;
    ASSERT_EQ(m_System->playDSP(-1, m_DSP, true, &channel), kOk);
    EXPECT_EQ(m_System->playDSP(-1, m_DSP, true, &channel), kErrInvalidParam);
    EXPECT_EQ(channel, nullptr);

    Source chained;
    DSP* inChain = MakeSource(m_System, chained);
    ASSERT_EQ(m_Master->addDSP(inChain, nullptr), kOk);
    EXPECT_EQ(m_System->playDSP(-1, inChain, true, &channel), kErrInvalidParam);
    EXPECT_EQ(m_System->playDSP(0, m_DSP, true, &channel), kErrInvalidParam);

    System* small = nullptr;
    ASSERT_EQ(System::Create(&small), kOk);
    small->setOutput(kOutputNoSound);
    small->setVirtualClock(true);
    ASSERT_EQ(small->init(1, 0, nullptr), kOk);
    Source first, second;
    DSP* a = MakeSource(small, first);
    DSP* b = MakeSource(small, second);
    ASSERT_EQ(small->playDSP(-1, a, true, &channel), kOk);
    EXPECT_EQ(small->playDSP(-1, b, true, &channel), kErrChannelAlloc);
    small->release();
}
} // namespace
