/*
 * Changes or tears down the mix tree from places where it is in use: very deep nesting, groups
 * released by read callbacks, and a system closed from a callback or while another thread opens a
 * sound. Where the result can be heard, the captured stereo samples are compared with the sum of
 * constant sounds. The callbacks are plain functions, so they reach the test's objects through
 * static variables, which have to be set before a callback can run. A closed system is recognised
 * by update() returning kErrInvalidParam.
 */
#include "tests/platform/audiokit/AudioKitTest.h"

#include "platform/audiokit/KitFileHooks.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using namespace audiokit;

namespace
{
// Starts the channel paused so that it is in its group before a block can be mixed; unpaused
// first, it could be heard through the master.
Channel* PlayNow(System* system, Sound* sound, ChannelGroup* group)
{
    Channel* channel = nullptr;
    EXPECT_EQ(system->playSound(-1, sound, true, &channel), kOk);
    if (channel)
    {
        EXPECT_EQ(channel->setChannelGroup(group), kOk);
        EXPECT_EQ(channel->setPaused(false), kOk);
    }
    return channel;
}

ChannelGroup* MakeGroup(System* system, ChannelGroup* parent)
{
    ChannelGroup* group = nullptr;
    EXPECT_EQ(system->createChannelGroup("g", &group), kOk);
    EXPECT_EQ(parent->addGroup(group), kOk);
    return group;
}
} // namespace

TEST_F(AudioKitTest, AHundredThousandNestedGroupsMix)
{
    StartKit();
    Capture();
    Sound* quarter = OpenSub(WriteBank(std::vector<float>(4800, 0.25f), 48000, "a.bank"));
    Sound* half = OpenSub(WriteBank(std::vector<float>(4800, 0.5f), 48000, "b.bank"));
    // A chain with a side branch halfway, so later siblings are mixed too.
    ChannelGroup* deepest = m_Master;
    ChannelGroup* side = nullptr;
    // A mixer that called itself once per level would need 100000 nested stack frames for this
    // chain.
    for (int depth = 0; depth < 100000; ++depth)
    {
        deepest = MakeGroup(m_System, deepest);
        // The group at this depth gets three children in turn: an empty one, side, and the next
        // link, which the following pass of the loop makes.
        if (depth == 50000)
        {
            MakeGroup(m_System, deepest); // the chain goes on in the first child
            side = MakeGroup(m_System, deepest);
        }
    }
    ASSERT_NE(side, nullptr);
    PlayNow(m_System, quarter, deepest);
    PlayNow(m_System, half, side);
    Mix(256);
    ASSERT_EQ(m_Captured.size(), 2u * 256u);
    // 0.25 from the end of the chain plus 0.5 from the side branch, as the groups' volumes are
    // left alone.
    EXPECT_FLOAT_EQ(Left(10), 0.75f);
}

TEST_F(AudioKitTest, ReadCallbacksMayReleaseTheirOwnGroupOrASiblingStillToBeMixed)
{
    StartKit();
    Capture();
    Sound* quarter = OpenSub(WriteBank(std::vector<float>(4800, 0.25f), 48000, "a.bank"));
    Sound* half = OpenSub(WriteBank(std::vector<float>(4800, 0.5f), 48000, "b.bank"));
    // Master's children in mix order: the releasing group, then the sibling it releases, then one more.
    ChannelGroup* releasing = MakeGroup(m_System, m_Master);
    // Static, because a read callback is a plain function pointer and its lambda cannot capture
    // the groups.
    static ChannelGroup* s_Doomed[2] = {};
    s_Doomed[0] = releasing;
    s_Doomed[1] = MakeGroup(m_System, m_Master);
    ChannelGroup* last = MakeGroup(m_System, m_Master);
    DSPDescription releaser;
    releaser.read = [](DSPState*, float* in, float* out, unsigned length, int inChannels, int) {
        std::memcpy(out, in, length * unsigned(inChannels) * sizeof(float));
        // std::exchange empties the slot before release() runs, so later blocks find null and
        // release nothing twice.
        for (ChannelGroup*& group : s_Doomed)
            if (group)
                std::exchange(group, nullptr)->release();
        return 0;
    };
    DSP* dsp = nullptr;
    ASSERT_EQ(m_System->createDSP(&releaser, &dsp), kOk);
    ASSERT_EQ(releasing->addDSP(dsp, nullptr), kOk);
    Channel* onSibling = PlayNow(m_System, half, s_Doomed[1]);
    PlayNow(m_System, quarter, last);

    Mix(256);
    ASSERT_EQ(m_Captured.size(), 2u * 256u);
    EXPECT_FLOAT_EQ(Left(10), 0.75f) << "the released sibling still mixes in the block it was released in";
    // Both released groups are gone by now, so the test goes on with the channel alone.
    ChannelGroup* now = nullptr;
    ASSERT_EQ(onSibling->getChannelGroup(&now), kOk);
    EXPECT_EQ(now, m_Master) << "its channel moved to the master once the block was mixed";
    m_Captured.clear();
    Mix(256);
    EXPECT_FLOAT_EQ(Left(10), 0.75f);
}

TEST_F(AudioKitTest, AnEndCallbackMayCloseTheSystem)
{
    static System* s_System = nullptr;
    // Closing ends the other channel, whose callback calls close() again from inside the first
    // call, so close() has to bear being entered twice.
    const auto closeOnEnd = [](Channel*, int type, void*, void*) {
        if (type == kChannelCallbackEnd)
            s_System->close();
        return 0;
    };
    struct Case
    {
        const char* what;
        bool stop; // ended by stop() rather than by running out in the mix
    };
    for (const Case& c : {Case{"ran out", false}, Case{"stopped", true}})
    {
        StartKit();
        s_System = m_System;
        Sound* shortSound = OpenSub(WriteBank(std::vector<float>(100, 0.25f), 48000, "a.bank"));
        Sound* looping = OpenSub(WriteBank(std::vector<float>(100, 0.5f), 48000, "b.bank"), kModeLoopNormal);
        Channel* ending = PlayNow(m_System, shortSound, m_Master);
        ASSERT_EQ(ending->setCallback(+closeOnEnd), kOk);
        // The close ends this one too, from inside the first one's end.
        Channel* other = PlayNow(m_System, looping, m_Master);
        ASSERT_EQ(other->setCallback(+closeOnEnd), kOk);
        // One case ends the channel inside stop(); in the other its 100 frames run out within the
        // 256 mixed.
        if (c.stop)
            EXPECT_EQ(ending->stop(), kOk) << c.what;
        else
            Mix(256);
        EXPECT_EQ(m_System->update(), kErrInvalidParam) << c.what << ": the system is closed";
        m_System->release();
        m_System = nullptr;
    }
}

TEST_F(AudioKitTest, AnEndDelayNotAfterTheStartDelayEndsTheChannelAtOnce)
{
    static int s_Ended = 0;
    const auto countEnd = [](Channel*, int type, void*, void*) {
        s_Ended += type == kChannelCallbackEnd ? 1 : 0;
        return 0;
    };
    struct Case
    {
        uint32_t startHigh, startLow, endLow;
    };
    // The start is a 64-bit clock value split into two words: {1, 0, 300} starts at 2^32, after
    // the end, although its low word 0 is less than 300. Comparing low words alone would get it
    // wrong. The other cases are a start after the end and one equal to it.
    for (const Case& c : {Case{1, 0, 300}, Case{0, 600, 300}, Case{0, 700, 700}})
    {
        StartKit();
        Capture();
        Sound* looping = OpenSub(WriteBank(std::vector<float>(100, 0.5f), 48000), kModeLoopNormal);
        Channel* channel = nullptr;
        ASSERT_EQ(m_System->playSound(-1, looping, true, &channel), kOk);
        ASSERT_EQ(channel->setCallback(+countEnd), kOk);
        ASSERT_EQ(channel->setDelay(kDelayDspClockEnd, 0, c.endLow), kOk);
        ASSERT_EQ(channel->setDelay(kDelayDspClockStart, c.startHigh, c.startLow), kOk);
        ASSERT_EQ(channel->setPaused(false), kOk);
        // Reset after the setup, so the end has to be reported during Mix. That covers clocks 0 to
        // 255, before both end values, so the channel must not wait for the clock to reach them.
        s_Ended = 0;
        Mix(256);
        EXPECT_EQ(s_Ended, 1) << c.startLow;
        bool playing = true;
        EXPECT_EQ(channel->isPlaying(&playing), kErrInvalidHandle) << c.startLow;
        EXPECT_EQ(*std::max_element(m_Captured.begin(), m_Captured.end()), 0.0f) << "nothing was heard";
        m_System->release();
        m_System = nullptr;
        m_Captured.clear();
    }
}

namespace
{
// The two flags order the threads: the loader sets g_OpenInRead and waits, then the test closes
// the kit and sets g_KitClosed to let the read go on.
std::atomic<bool> g_OpenInRead{false};
std::atomic<bool> g_KitClosed{false};

// Reads once the kit has closed, having said that the open got this far.
int ReadAfterTheClose(void* handle, void* buffer, uint32_t size, uint32_t* bytesRead)
{
    g_OpenInRead = true;
    while (!g_KitClosed)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return DefaultFileHooks().read(handle, buffer, size, bytesRead);
}
} // namespace

// Another thread (the engine's loader) may be opening a sound through the
// file hooks while the kit closes for a restart: the open is refused once
// its bytes are read, and writes into nothing the close freed.
TEST_F(AudioKitTest, ABlockingOpenOnAnotherThreadWhileTheKitClosesIsRefused)
{
    StartKit();
    const std::string path = WriteBank(std::vector<float>(4800, 0.25f), 48000);
    FileHooks hooks = DefaultFileHooks();
    hooks.read = &ReadAfterTheClose;
    ASSERT_EQ(m_System->setFileSystem(hooks), kOk);
    g_OpenInRead = false;
    g_KitClosed = false;
    int opened = kOk;
    Sound* sound = nullptr;
    std::thread loader([&] { opened = m_System->createSound(path.c_str(), kModeLoopOff, nullptr, &sound); });
    while (!g_OpenInRead)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // An EXPECT and not an ASSERT: returning early here would leave the loader waiting for
    // g_KitClosed and destroy a joinable std::thread, which terminates the process.
    EXPECT_EQ(m_System->close(), kOk);
    g_KitClosed = true;
    // The loader writes opened and sound, so they are read only after the join.
    loader.join();
    EXPECT_NE(opened, kOk);
    EXPECT_EQ(sound, nullptr);
}

// With a mixer thread, a close asked for from a callback, on the mixer thread
// (a unit's read) or on the main thread (the end callback of a stop), is made
// by the next update: the mixer thread never joins itself, and no one waits
// for it while holding the kit lock it may be waiting for.
TEST_F(AudioKitTest, ACloseFromACallbackWithAMixerThreadIsMadeByTheNextUpdate)
{
    static System* s_System = nullptr;
    static std::atomic<int> s_Asked{0};
    const auto closeFromRead = [](DSPState*, float*, float*, unsigned int, int, int) {
        // The unit may run for more blocks before the close is made, so the counter lets only the
        // first call ask for it.
        if (s_Asked.fetch_add(1) == 0)
            s_System->close();
        return 0;
    };
    const auto closeOnEnd = [](Channel*, int type, void*, void*) {
        if (type == kChannelCallbackEnd && s_Asked.fetch_add(1) == 0)
            s_System->close();
        return 0;
    };
    for (const bool fromMixerThread : {true, false})
    {
        const char* what = fromMixerThread ? "a unit's read" : "an end callback";
        s_Asked = 0;
        ASSERT_EQ(System::Create(&m_System), kOk);
        s_System = m_System;
        m_System->setOutput(kOutputNoSound);
        m_System->setDSPBufferSize(64, 4);
        ASSERT_EQ(m_System->init(8, 0, nullptr), kOk);
        m_System->getMasterChannelGroup(&m_Master);
        if (fromMixerThread)
        {
            DSPDescription closer;
            closer.read = +closeFromRead;
            DSP* dsp = nullptr;
            ASSERT_EQ(m_System->createDSP(&closer, &dsp), kOk);
            ASSERT_EQ(dsp->setBypass(false), kOk);
            ASSERT_EQ(m_Master->addDSP(dsp, nullptr), kOk);
            // Gives the mixer thread 2000 sleeps to reach the unit; if it does not, the check on
            // s_Asked below fails.
            for (int wait = 0; wait < 2000 && s_Asked.load() == 0; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        else
        {
            // The sound loops and so does not run out: its end comes from stop(), on this thread.
            Sound* looping = OpenSub(WriteBank(std::vector<float>(100, 0.5f), 48000), kModeLoopNormal);
            Channel* channel = PlayNow(m_System, looping, m_Master);
            ASSERT_NE(channel, nullptr);
            ASSERT_EQ(channel->setCallback(+closeOnEnd), kOk);
            EXPECT_EQ(channel->stop(), kOk) << what;
        }
        ASSERT_GT(s_Asked.load(), 0) << what;
        EXPECT_EQ(m_System->update(), kOk) << what << ": the update makes the close";
        EXPECT_EQ(m_System->update(), kErrInvalidParam) << what << ": the system is closed";
        m_System->release();
        m_System = nullptr;
    }
}
