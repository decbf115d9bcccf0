/*
 * Plays small generated banks through the kit and compares the rendered samples with values worked
 * out by hand. The usual path is to start a kit, add the capture unit to the master, get a paused
 * channel from Play, set it up, unpause it and call Mix with a number of frames; Left(i) then
 * reads frame i of the interleaved stereo capture. The capture grows from one Mix to the next, so
 * tests clear it or remember where they began. Other tests look at a WAV file, open states or the
 * clock instead.
 */
#include "tests/platform/audiokit/AudioKitTest.h"

#include <algorithm>
#include <thread>

using namespace audiokit;

namespace
{
// A plain int is enough because update() brings the end callback to the test's thread even when a
// mixer thread renders. It outlives each test, so a test sets it to 0 before the channel it counts
// is played.
int g_Ended = 0;
int CountEnd(Channel*, int type, void*, void*)
{
    if (type == kChannelCallbackEnd)
        ++g_Ended;
    return 0;
}

// Leaves the channel paused, so that volume, delay and callbacks are in place before its first
// frame is mixed.
Channel* Play(System* system, Sound* sound)
{
    Channel* channel = nullptr;
    EXPECT_EQ(system->playSound(-1, sound, true, &channel), kOk);
    return channel;
}
} // namespace

TEST_F(AudioKitTest, ChannelsAndGroupsSumTimesTheirVolumes)
{
    StartKit();
    Capture();
    Sound* quarter = OpenSub(WriteBank(std::vector<float>(4800, 0.25f), 48000, "a.bank"));
    Sound* half = OpenSub(WriteBank(std::vector<float>(4800, 0.5f), 48000, "b.bank"));
    ChannelGroup* group = nullptr;
    ASSERT_EQ(m_System->createChannelGroup("music", &group), kOk);
    group->setVolume(0.5f);
    Channel* a = Play(m_System, quarter);
    a->setChannelGroup(group);
    Channel* b = Play(m_System, half);
    b->setVolume(0.5f);
    b->setPan(1.0f); // right only
    a->setPaused(false);
    b->setPaused(false);
    Mix(256);
    // Left holds 0.25 x 0.5 from the group. Right adds 0.5 x 0.5 from the channel panned hard
    // right: 0.125 + 0.25 = 0.375. The unpanned channel reaches both sides at full level.
    EXPECT_FLOAT_EQ(Left(10), 0.125f);
    EXPECT_FLOAT_EQ(m_Captured[2 * 10 + 1], 0.375f);
}

TEST_F(AudioKitTest, ResamplesLinearlyAndPlaysBackwardsOnNegativeFrequency)
{
    StartKit();
    Capture();
    const size_t n = 1000;
    Sound* ramp = OpenSub(WriteBank(Ramp(n), 24000));
    Channel* slow = Play(m_System, ramp);
    slow->setPaused(false);
    Mix(256);
    // A 24000 Hz sound in a 48000 Hz mix moves half a frame per output sample: sample 101 lies at
    // 50.5, between frames 50 and 51, and reads 0.0505.
    for (size_t i : {0u, 1u, 2u, 101u})
        EXPECT_NEAR(Left(i), float(i) / 2.0f / float(n), 1e-6f) << i;
    slow->stop();

    m_Captured.clear();
    g_Ended = 0;
    Channel* back = Play(m_System, ramp);
    back->setCallback(CountEnd);
    // This replaces the sound's own 24000 Hz, so each sample steps back one whole frame. Playing
    // starts at frame 999, and the 1000 frames run out inside the 1024 mixed, which leaves silence
    // at sample 1005 and one end callback.
    back->setFrequency(-48000.0f);
    back->setPaused(false);
    Mix(1024);
    EXPECT_NEAR(Left(0), float(n - 1) / float(n), 1e-6f);
    EXPECT_NEAR(Left(1), float(n - 2) / float(n), 1e-6f);
    EXPECT_EQ(Left(n + 5), 0.0f);
    EXPECT_EQ(g_Ended, 1);
    bool playing = false;
    EXPECT_EQ(back->isPlaying(&playing), kErrInvalidHandle);
}

TEST_F(AudioKitTest, StartDelayAndEndCallbackFollowTheDSPClock)
{
    StartKit();
    Capture();
    Sound* ramp = OpenSub(WriteBank(Ramp(500), 48000));
    g_Ended = 0;
    Channel* channel = Play(m_System, ramp);
    channel->setCallback(CountEnd);
    // Frame 0 falls on clock 300 and the last of the 500 frames on 799, so the end comes in the
    // second block of 512. The test looks at sample 301 because the ramp's frame 0 is itself
    // silent.
    channel->setDelay(kDelayDspClockStart, 0, 300);
    channel->setPaused(false);
    Mix(512);
    EXPECT_EQ(Left(299), 0.0f);
    EXPECT_FLOAT_EQ(Left(301), 1.0f / 500.0f);
    EXPECT_EQ(g_Ended, 0) << "still playing at clock 512";
    Mix(512);
    EXPECT_EQ(g_Ended, 1);
    EXPECT_EQ(m_System->DSPClock(), 1024u);
    // high starts at 1 so that a call that left it untouched would be noticed.
    uint32_t high = 1, low = 0;
    m_System->getDSPClock(&high, &low);
    EXPECT_EQ(high, 0u);
    EXPECT_EQ(low, 1024u);
}

TEST_F(AudioKitTest, RealVoicesGoByPriorityAndVirtualVoicesRunOut)
{
    // One real voice and two channels: both sounds get a channel but only one is heard, and the
    // smaller priority number wins, 10 over 200. A third play finds both channels taken and is
    // refused.
    StartKit(kOutputNoSound, 1, 2);
    Capture();
    Sound* loud = OpenSub(WriteBank(std::vector<float>(4800, 0.5f), 48000, "loud.bank"));
    Sound* soft = OpenSub(WriteBank(std::vector<float>(4800, 0.25f), 48000, "soft.bank"));
    Channel* first = Play(m_System, loud);
    first->setPriority(200);
    Channel* second = Play(m_System, soft);
    second->setPriority(10);
    first->setPaused(false);
    second->setPaused(false);
    Channel* third = nullptr;
    EXPECT_EQ(m_System->playSound(-1, loud, false, &third), kErrChannelAlloc);
    EXPECT_EQ(third, nullptr);
    Mix(256);
    EXPECT_FLOAT_EQ(Left(0), 0.25f);
    bool isVirtual = false;
    first->isVirtual(&isVirtual);
    EXPECT_TRUE(isVirtual);
    second->stop();
    m_Captured.clear();
    Mix(256);
    EXPECT_FLOAT_EQ(Left(0), 0.5f) << "the virtual voice kept its place";
}

TEST_F(AudioKitTest, DSPReadCallbackRunsUnlessBypassed)
{
    StartKit();
    DSPDescription doubler;
    doubler.read = [](DSPState*, float* in, float* out, unsigned length, int inChannels, int outChannels) {
        EXPECT_EQ(inChannels, outChannels);
        for (unsigned i = 0; i < length * unsigned(inChannels); ++i)
            out[i] = 2.0f * in[i];
        return 0;
    };
    DSP* dsp = nullptr;
    ASSERT_EQ(m_System->createDSP(&doubler, &dsp), kOk);
    ASSERT_EQ(m_Master->addDSP(dsp, nullptr), kOk);
    Capture(); // after the doubler in the chain
    Channel* channel = Play(m_System, OpenSub(WriteBank(std::vector<float>(4800, 0.25f), 48000)));
    channel->setPaused(false);
    Mix(256);
    EXPECT_FLOAT_EQ(Left(5), 0.5f);
    // Bypass hands the input on unchanged and does not mute the chain, so the plain 0.25 comes
    // through.
    dsp->setBypass(true);
    m_Captured.clear();
    Mix(256);
    EXPECT_FLOAT_EQ(Left(5), 0.25f);
}

TEST_F(AudioKitTest, WavOutputHoldsTheMix)
{
    const std::string wav = (m_Dir / "mix.wav").string();
    ASSERT_EQ(System::Create(&m_System), kOk);
    m_System->setOutput(kOutputWavWriter);
    m_System->setWavOutputPath(wav.c_str());
    m_System->setVirtualClock(true);
    m_System->setSoftwareFormat(48000, 8);
    ASSERT_EQ(m_System->init(8, 0, nullptr), kOk);
    m_System->getMasterChannelGroup(&m_Master);
    Channel* channel = Play(m_System, OpenSub(WriteBank(Ramp(100), 48000)));
    channel->setVolume(0.5f);
    channel->setPaused(false);
    Mix(300);
    // The file has to be complete once close() returns, since its length, the data size in its
    // header and its samples are checked right after.
    m_System->close();

    std::ifstream in(wav, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 44 header bytes, then 300 frames x 2 channels x 4-byte floats = 2400; the data size itself
    // stands at byte 40.
    ASSERT_EQ(bytes.size(), 44u + 300u * 2u * 4u);
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    uint32_t dataSize = 0;
    std::memcpy(&dataSize, bytes.data() + 40, 4);
    EXPECT_EQ(dataSize, 2400u);
    std::vector<float> samples(600);
    std::memcpy(samples.data(), bytes.data() + 44, 2400);
    // The sound has 100 frames, so frame 50 holds 0.5 x 0.5 = 0.25 on both sides, and frame 150
    // lies past its end.
    EXPECT_FLOAT_EQ(samples[2 * 50], 0.5f * 50.0f / 100.0f);
    EXPECT_FLOAT_EQ(samples[2 * 50 + 1], 0.5f * 50.0f / 100.0f);
    EXPECT_EQ(samples[2 * 150], 0.0f);
}

TEST_F(AudioKitTest, LoaderThreadOpensWithoutBlocking)
{
    StartKit();
    const std::string path = WriteBank(Ramp(480), 48000);
    std::vector<Sound*> sounds(4, nullptr);
    // With kModeNonBlocking, kOk means only that the request was taken; the outcome shows in
    // getOpenState. The missing file further down is therefore accepted here too and turns into
    // kErrFileNotFound later.
    for (Sound*& sound : sounds)
        ASSERT_EQ(m_System->createSound(path.c_str(), kModeNonBlocking, nullptr, &sound), kOk);
    for (Sound* sound : sounds)
    {
        OpenState state = kOpenStateLoading;
        for (int i = 0; i < 2000 && state == kOpenStateLoading; ++i)
        {
            sound->getOpenState(&state);
            if (state == kOpenStateLoading)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(state, kOpenStateReady);
        Sound* sub = nullptr;
        ASSERT_EQ(sound->getSubSound(0, &sub), kOk);
        uint32_t frames = 0;
        sub->getLength(&frames, kTimeUnitPcm);
        EXPECT_EQ(frames, 480u);
    }
    Sound* missing = nullptr;
    ASSERT_EQ(m_System->createSound((m_Dir / "none.bank").c_str(), kModeNonBlocking, nullptr, &missing), kOk);
    OpenState state = kOpenStateLoading;
    int result = kOk;
    for (int i = 0; i < 2000 && state == kOpenStateLoading; ++i)
    {
        missing->getOpenState(&state, &result);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(state, kOpenStateError);
    EXPECT_EQ(result, kErrFileNotFound);
}

TEST_F(AudioKitTest, MixerThreadAdvancesTheClockAndUpdateDeliversTheEnd)
{
    ASSERT_EQ(System::Create(&m_System), kOk);
    m_System->setOutput(kOutputNoSound);
    m_System->setDSPBufferSize(128, 4);
    ASSERT_EQ(m_System->init(8, 0, nullptr), kOk);
    g_Ended = 0;
    Channel* channel = Play(m_System, OpenSub(WriteBank(Ramp(480), 48000)));
    channel->setCallback(CountEnd);
    channel->setPaused(false);
    // No Mix is called: the mixer thread renders 128 frames at a time, so the 480 frames end in
    // the channel's fourth block, and update() then delivers the callback.
    for (int i = 0; i < 2000 && g_Ended == 0; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_System->update();
    }
    EXPECT_EQ(g_Ended, 1);
    EXPECT_GE(m_System->DSPClock(), 480u);
}

TEST_F(AudioKitTest, ReverbIsASendUnitFedByTheChannelsRoomLevel)
{
    StartKit();
    Capture();
    DSP* reverb = nullptr;
    ASSERT_EQ(m_System->getReverbDSP(&reverb), kOk);
    char name[32] = {};
    reverb->getInfo(name, nullptr, nullptr);
    EXPECT_STREQ(name, "SFX Reverb");
    // The click is 1 at frame 0 and silent after it, so a sound captured 1777 frames later comes
    // from the reverb and not from the channel itself.
    std::vector<float> impulse(4000, 0.0f);
    impulse[0] = 1.0f;
    Sound* click = OpenSub(WriteBank(impulse, 48000));
    const auto echoAt1777 = [&](int room, int level) {
        m_System->setReverbLevel(level);
        Channel* channel = Play(m_System, click);
        ReverbChannelProperties properties;
        properties.room = room;
        channel->setReverbProperties(&properties);
        channel->setPaused(false);
        // The capture keeps growing over the calls, so start is the number of frames already
        // there, at two floats per frame.
        const size_t start = m_Captured.size() / 2;
        Mix(2048);
        channel->stop();
        return m_Captured[2 * (start + 1777)];
    };
    EXPECT_EQ(echoAt1777(0, -10000), 0.0f) << "the reverb's output starts off";
    EXPECT_NEAR(echoAt1777(0, 0), 1.0f, 1e-6f);
    // Levels count in hundredths of a decibel: -2000 is -20 dB, a factor of 0.1. The value -10000
    // is treated as fully off and not as 0.00001.
    EXPECT_NEAR(echoAt1777(-2000, 0), 0.1f, 1e-6f);
    EXPECT_EQ(echoAt1777(-10000, 0), 0.0f);
    reverb->setBypass(true);
    EXPECT_EQ(echoAt1777(0, 0), 0.0f);
}

TEST_F(AudioKitTest, BackwardsLoopWrapsFromTheFirstFrameToTheLast)
{
    StartKit();
    Capture();
    const size_t n = 100;
    Channel* channel = Play(m_System, OpenSub(WriteBank(Ramp(n), 48000), kModeLoopNormal));
    channel->setFrequency(-48000.0f);
    channel->setPaused(false);
    Mix(256);
    // Sample i reads frame 99 - i at first: sample 99 is frame 0, sample 100 wraps to frame 99,
    // and sample 205 is five frames into the third pass, at frame 94.
    EXPECT_NEAR(Left(n - 1), 0.0f, 1e-6f);
    EXPECT_NEAR(Left(n), float(n - 1) / float(n), 1e-6f);
    EXPECT_NEAR(Left(2 * n + 5), float(n - 6) / float(n), 1e-6f);
    bool playing = false;
    EXPECT_EQ(channel->isPlaying(&playing), kOk);
}

TEST_F(AudioKitTest, RolloffCallbackScales3DChannelsByTheirPanLevel)
{
    StartKit();
    Capture();
    m_System->set3DRolloffCallback([](Channel*, float distance) { return 1.0f / distance; });
    // Listener and source share x = 1, so the distance is 4 and the gain 1/4. Measured from the
    // origin it would be about 4.12, and the check would fail.
    const Vector3 listener{1.0f, 0.0f, 0.0f};
    m_System->set3DListenerAttributes(0, &listener, nullptr, nullptr, nullptr);
    Sound* flat = OpenSub(WriteBank(std::vector<float>(4800, 1.0f), 48000), kMode3D);
    const Vector3 where{1.0f, 4.0f, 0.0f};
    Channel* full = Play(m_System, flat);
    full->set3DAttributes(&where, nullptr);
    full->setPaused(false);
    Mix(256);
    EXPECT_FLOAT_EQ(Left(0), 0.25f);
    // The pan level blends the flat gain with the rolloff's: 0.5 x 1 + 0.5 x 0.25 = 0.625.
    full->set3DPanLevel(0.5f);
    m_Captured.clear();
    Mix(256);
    EXPECT_FLOAT_EQ(Left(0), 0.625f);
    full->set3DPanLevel(0.0f);
    m_Captured.clear();
    Mix(256);
    EXPECT_FLOAT_EQ(Left(0), 1.0f) << "a 2D channel ignores distance";
}

TEST_F(AudioKitTest, OpensABankAtAnOffsetInsideALargerFile)
{
    StartKit();
    const std::string bank = WriteBank(Ramp(64), 48000);
    std::ifstream in(bank, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string resource = (m_Dir / "resource.bin").string();
    // The bank sits between 1000 bytes of filler and 50 more, so the offsets stored in it have to
    // be counted from fileOffset and not from the start of the file.
    std::ofstream(resource, std::ios::binary) << std::string(1000, 'x') << bytes << std::string(50, 'y');
    CreateSoundInfo info;
    info.fileOffset = 1000;
    info.length = bytes.size();
    info.suggestedSoundType = kSoundTypeBank;
    Sound* container = nullptr;
    ASSERT_EQ(m_System->createSound(resource.c_str(), kModeLoopOff, &info, &container), kOk);
    Sound* sub = nullptr;
    ASSERT_EQ(container->getSubSound(0, &sub), kOk);
    uint64_t frames = 0;
    sub->getLength64(&frames, kTimeUnitPcm);
    EXPECT_EQ(frames, 64u);

    // With 50 bytes of filler behind the bank, 51 more reach exactly one byte too far.
    info.length = bytes.size() + 51; // past the file's end
    EXPECT_EQ(m_System->createSound(resource.c_str(), kModeLoopOff, &info, &container), kErrFileEndOfFile);
    info.length = 0;
    info.suggestedSoundType = 3; // not a bank
    EXPECT_EQ(m_System->createSound(resource.c_str(), kModeLoopOff, &info, &container), kErrFormat);
}

TEST_F(AudioKitTest, NonFiniteVolumesAndPositionsNeverReachTheMix)
{
    const float nan = std::nanf("");
    const float inf = INFINITY;
    struct Case
    {
        const char* what;
        void (*poison)(System*, ChannelGroup*, Channel*, float);
        float value;
    };
    const Case cases[] = {
        {"group volume NaN", [](System*, ChannelGroup* g, Channel*, float v) { g->setVolume(v); }, nan},
        {"group volume inf", [](System*, ChannelGroup* g, Channel*, float v) { g->setVolume(v); }, inf},
        {"channel position NaN",
         [](System*, ChannelGroup*, Channel* c, float v) {
             const Vector3 p{v, 0.0f, 0.0f};
             c->set3DAttributes(&p, nullptr);
         },
         nan},
        {"listener position NaN",
         [](System* s, ChannelGroup*, Channel*, float v) {
             const Vector3 p{0.0f, v, 0.0f};
             s->set3DListenerAttributes(0, &p, nullptr, nullptr, nullptr);
         },
         nan},
    };
    StartKit();
    Capture();
    // The sound loops so that one channel keeps playing through the cases, and it is 3D so that
    // positions take part in its gain.
    Sound* flat = OpenSub(WriteBank(std::vector<float>(48000, 0.5f), 48000), kMode3D | kModeLoopNormal);
    ChannelGroup* group = nullptr;
    ASSERT_EQ(m_System->createChannelGroup("poisoned", &group), kOk);
    Channel* channel = Play(m_System, flat);
    channel->setChannelGroup(group);
    channel->setPaused(false);
    for (const Case& c : cases)
    {
        const Vector3 origin;
        // Puts back what the previous case spoiled, so that a failure belongs to the value named
        // by c.what.
        group->setVolume(1.0f);
        channel->set3DAttributes(&origin, nullptr);
        m_System->set3DListenerAttributes(0, &origin, nullptr, nullptr, nullptr);
        c.poison(m_System, group, channel, c.value);
        m_Captured.clear();
        Mix(256);
        // std::all_of is true for an empty range, so a mix that produced nothing has to be caught
        // first.
        ASSERT_FALSE(m_Captured.empty()) << c.what;
        EXPECT_TRUE(std::all_of(m_Captured.begin(), m_Captured.end(), [](float s) { return std::isfinite(s); }))
            << c.what;
    }
}

TEST_F(AudioKitTest, ReadCallbacksMayReleaseTheirOwnDSPOrASoundStillToBeMixed)
{
    StartKit();
    // On the master chain: a unit that releases itself on its first block,
    // then the capture and a pass-through, which must each run once in it.
    DSPDescription once;
    once.read = [](DSPState* state, float* in, float* out, unsigned length, int inChannels, int) {
        std::memcpy(out, in, length * unsigned(inChannels) * sizeof(float));
        // The release comes last: the block has already been copied through, and the callback does
        // not use state afterwards.
        state->instance->release();
        return 0;
    };
    DSP* self = nullptr;
    ASSERT_EQ(m_System->createDSP(&once, &self), kOk);
    ASSERT_EQ(m_Master->addDSP(self, nullptr), kOk);
    Capture();
    DSPDescription passThrough;
    passThrough.read = [](DSPState*, float* in, float* out, unsigned length, int inChannels, int) {
        std::memcpy(out, in, length * unsigned(inChannels) * sizeof(float));
        return 0;
    };
    DSP* last = nullptr;
    ASSERT_EQ(m_System->createDSP(&passThrough, &last), kOk);
    ASSERT_EQ(m_Master->addDSP(last, nullptr), kOk);
    // A child group is mixed before the master's own channels: its unit
    // releases the sound a master channel plays, which then adds nothing.
    static Sound* s_Doomed = nullptr;
    s_Doomed = nullptr;
    Sound* container = nullptr;
    ASSERT_EQ(m_System->createSound(WriteBank(std::vector<float>(4800, 0.25f), 48000).c_str(), kModeLoopOff,
                                    nullptr, &container),
              kOk);
    Sound* sub = nullptr;
    ASSERT_EQ(container->getSubSound(0, &sub), kOk);
    DSPDescription releaser;
    releaser.read = [](DSPState*, float* in, float* out, unsigned length, int inChannels, int) {
        std::memcpy(out, in, length * unsigned(inChannels) * sizeof(float));
        if (s_Doomed)
            std::exchange(s_Doomed, nullptr)->release();
        return 0;
    };
    // This group has no channels, yet its unit has to run in the mix, because the release of the
    // sound depends on it.
    ChannelGroup* child = nullptr;
    ASSERT_EQ(m_System->createChannelGroup("child", &child), kOk);
    DSP* releasing = nullptr;
    ASSERT_EQ(m_System->createDSP(&releaser, &releasing), kOk);
    ASSERT_EQ(child->addDSP(releasing, nullptr), kOk);
    Channel* channel = Play(m_System, sub);
    channel->setPaused(false);
    // Set once everything else is in place, since the next block makes the release. The container
    // is released, and the channel plays its sub-sound, which must go silent with it.
    s_Doomed = container;
    Mix(256);
    ASSERT_EQ(m_Captured.size(), 2u * 256u) << "the capture after the released unit ran";
    EXPECT_EQ(*std::max_element(m_Captured.begin(), m_Captured.end()), 0.0f);
}

TEST_F(AudioKitTest, ReleasingTheSystemStopsItsThreadsWithOpensPendingAndChannelsPlaying)
{
    const std::string path = WriteBank(Ramp(48000), 48000);
    // Repeated because the result depends on how far the mixer and loader threads have come when
    // the release arrives.
    for (int round = 0; round < 20; ++round)
    {
        ASSERT_EQ(System::Create(&m_System), kOk);
        m_System->setOutput(kOutputNoSound);
        m_System->setDSPBufferSize(64, 4);
        ASSERT_EQ(m_System->init(8, 0, nullptr), kOk);
        Channel* channel = Play(m_System, OpenSub(path, kModeLoopNormal));
        channel->setPaused(false);
        for (int i = 0; i < 8; ++i)
        {
            Sound* pending = nullptr;
            ASSERT_EQ(m_System->createSound(path.c_str(), kModeNonBlocking, nullptr, &pending), kOk);
            // The loader may or may not have finished this open, so both answers are right. An
            // open that answers kErrNotReady is left for the system's release to deal with.
            const int released = pending->release();
            EXPECT_TRUE(released == kOk || released == kErrNotReady) << released;
        }
        m_System->release();
        m_System = nullptr;
    }
}
