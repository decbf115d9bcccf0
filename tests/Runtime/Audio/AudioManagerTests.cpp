/*
 * The tests drive an AudioManager through settings, restarts, scheduling, pauses, listeners and
 * device choice, and compare its state with the kit and with the effect host record. Settings take
 * effect in AwakeFromLoad, while scheduled starts and device changes are handled by the next
 * Update. Most tests move the clock themselves, by mixing a number of frames or advancing virtual
 * time, so sample positions can be checked exactly; RealTimeAudioTest leaves that to a mixer
 * thread. The derived fixtures vary the output or the settings in force when the kit starts.
 * Global state such as hooks, the clock mode and the ALSA environment is put back after use.
 */
#include "Runtime/Audio/AudioModule.h"
#include "platform/foundation/Clock.h"
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "tests/Runtime/Audio/AudioTestFixture.h"

#include "platform/audiokit/KitChannelGroup.h"

#include <alsa/asoundlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace
{
using AudioManagerTest = AudioTest;

// The group must not be null. The zeroed buffer makes the result an empty string if getName writes
// nothing.
std::string GroupName(audiokit::ChannelGroup* group)
{
    char name[32] = {};
    group->getName(name, sizeof(name));
    return name;
}

TEST_F(AudioManagerTest, TheKitStartsWithTheGroupTreeAndTheMasterUnitCountsMixedSamples)
{
    ASSERT_NE(m_Manager->GetFMODSystem(), nullptr);
    ASSERT_NE(m_Manager->GetSoundManager(), nullptr);
    audiokit::ChannelGroup* master = m_Manager->GetChannelGroup_FMODMaster();
    audiokit::ChannelGroup* parent = nullptr;
    // The tree checked here has each UseVolume group under its IgnoreVol group, and both IgnoreVol
    // groups directly under the master.
    m_Manager->GetChannelGroup_FX_UseVolume()->getParentGroup(&parent);
    EXPECT_EQ(GroupName(parent), "FX_IgnoreVol");
    m_Manager->GetChannelGroup_NoFX_UseVolume()->getParentGroup(&parent);
    EXPECT_EQ(GroupName(parent), "NoFX_IgnoreVol");
    for (audiokit::ChannelGroup* group :
         {m_Manager->GetChannelGroup_FX_IgnoreVolume(), m_Manager->GetChannelGroup_NoFX_IgnoreVolume()})
    {
        group->getParentGroup(&parent);
        EXPECT_EQ(parent, master);
    }
    int units = 0;
    master->getNumDSPs(&units);
    EXPECT_EQ(units, 1);

    // The host clock is compared as a difference, so its starting value does not matter, whereas
    // the manager's own clock is expected to count from zero for this kit.
    const uint64_t before = GetAudioEffectHostRecord().dspClock.load();
    MixFrames(1000);
    EXPECT_EQ(GetAudioEffectHostRecord().dspClock.load() - before, 1000u);
    EXPECT_EQ(m_Manager->GetDSPClock(), 1000u);
    EXPECT_EQ(GetAudioEffectHostRecord().sampleRate.load(), kRate);
}

TEST_F(AudioManagerTest, TheSettingsAreStoredInTheirFixedOrderAndTypes)
{
    TypeTree tree;
    GenerateTypeTree(*m_Manager, tree, kNoTransferInstructionFlags);
    std::vector<std::string> fields;
    for (TypeTreeIterator field = tree.Root().FirstChild(); !field.IsNull(); field = field.Next())
        fields.push_back(std::string(field.GetName()) + ":" + field.GetType());
    // Names, types and order together form the stored layout. Renaming or moving a field changes
    // what existing data is matched against, so the odd names with spaces have to stay.
    EXPECT_EQ(fields, (std::vector<std::string>{"m_Volume:float", "Rolloff Scale:float", "Doppler Factor:float",
                                                "Default Speaker Mode:int", "m_SampleRate:int", "m_DSPBufferSize:int",
                                                "m_VirtualVoiceCount:int", "m_RealVoiceCount:int",
                                                "m_SpatializerPlugin:string", "m_DisableAudio:bool"}));
    EXPECT_NE(tree.Root().FirstChild().GetNode().m_MetaFlag & 0x800u, 0u);
}

// Every settings field outside its range is clamped as it is read.
TEST_F(AudioManagerTest, SettingsAreClampedWhenTheyAreLoaded)
{
    // The setter and getter are wrapped as functions so that fields of different types fit one
    // table. Results are compared as float, which holds all the expected values exactly, up to
    // 96000.
    struct Case
    {
        const char* name;
        std::function<void(AudioManager&)> set;
        std::function<float(const AudioManager&)> get;
        float expected;
    };
    // The speaker mode is tried at both ends, 0 becoming 1 and 9 becoming 7; each of the other
    // fields is tried beyond one end of its range.
    const Case cases[] = {
        {"speaker mode 0", [](AudioManager& m) { m.SetSpeakerMode(0); }, [](const AudioManager& m) { return float(m.GetSpeakerMode()); }, 1},
        {"speaker mode 9", [](AudioManager& m) { m.SetSpeakerMode(9); }, [](const AudioManager& m) { return float(m.GetSpeakerMode()); }, 7},
        {"virtual voices 4096", [](AudioManager& m) { m.SetVirtualVoiceCount(4096); }, [](const AudioManager& m) { return float(m.GetVirtualVoiceCount()); }, 4095},
        {"real voices 0", [](AudioManager& m) { m.SetRealVoiceCount(0); }, [](const AudioManager& m) { return float(m.GetRealVoiceCount()); }, 1},
        {"sample rate 200000", [](AudioManager& m) { m.SetSampleRate(200000); }, [](const AudioManager& m) { return float(m.GetSampleRate()); }, 96000},
        {"volume -1", [](AudioManager& m) { m.SetVolume(-1.0f); }, [](const AudioManager& m) { return m.GetVolume(); }, 0},
        {"DSP buffer 9000", [](AudioManager& m) { m.SetDSPBufferSize(9000); }, [](const AudioManager& m) { return float(m.GetDSPBufferSize()); }, 8192},
    };
    for (const Case& c : cases)
    {
        AudioManager& written = Produce<AudioManager>();
        written.Reset();
        c.set(written);
        dynamic_array<uint8_t> bytes;
        WriteObjectToVector(written, bytes);
        // A second manager reads the bytes, so the value checked has gone through serialization
        // and is not simply what the setter left in the first one.
        AudioManager& read = Produce<AudioManager>();
        read.Reset();
        ReadObjectFromVector(read, bytes);
        EXPECT_EQ(c.get(read), c.expected) << c.name;
    }
}

// This is global because the hooks that fill it capture nothing; the test clears it before use.
std::vector<std::string> g_Lifecycle;

TEST_F(AudioManagerTest, ASettingChangeRestartsTheKitAndRebuildsItsSources)
{
    g_Lifecycle.clear();
    AudioKitLifecycleHooks hooks;
    hooks.saveScriptFilterStates = [] { g_Lifecycle.push_back("save filters"); };
    hooks.releaseClipSounds = [] { g_Lifecycle.push_back("release clips"); };
    // The hook notes whether a kit exists, so reloading clips before the new kit is up would
    // appear as a different entry and fail the order check.
    hooks.reloadClips = [] { g_Lifecycle.push_back(GetFMODSystem() != nullptr ? "reload clips" : "reload too early"); };
    hooks.restoreScriptFilterStates = [] { g_Lifecycle.push_back("restore filters"); };
    // Installing hooks returns the previous set, which is put back right after the restart. The
    // second AwakeFromLoad below therefore runs with the original hooks, and the source's counter
    // alone shows that nothing restarted.
    const AudioKitLifecycleHooks installed = SetAudioKitLifecycleHooks(hooks);
    RecordingSource source;
    m_Manager->AddSource(source);
    m_Manager->SetDSPBufferSize(512);
    m_Manager->AwakeFromLoad(kDidLoadFromDisk);
    SetAudioKitLifecycleHooks(installed);
    EXPECT_EQ(g_Lifecycle,
              (std::vector<std::string>{"save filters", "release clips", "reload clips", "restore filters"}));
    EXPECT_EQ(source.releases, 1);
    EXPECT_EQ(source.rebuilds, 1);
    unsigned int length = 0;
    Kit().getDSPBufferSize(&length, nullptr);
    EXPECT_EQ(length, 512u);
    EXPECT_EQ(GetAudioEffectHostRecord().dspBufferLength.load(), 512);

    // Applying the same settings again restarts nothing.
    m_Manager->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(source.releases, 1);
    // The source is a local object, so it has to leave the manager's list before it goes out of
    // scope.
    m_Manager->RemoveSourceNodes(source);
}

TEST_F(AudioManagerTest, ScheduledStartsDelayTheMainChannelOnTheDSPClock)
{
    const SoundHandle sound = OpenBlocking(WriteTone(kRate));
    // Mixing first moves the clock to 1000, which lets the check tell a start relative to now from
    // one counted from zero.
    MixFrames(1000);

    RecordingSource delayed;
    delayed.mainChannel = sound.GetInstance()->CreateChannel(const_cast<SoundHandle&>(sound), true);
    // A negative time is a delay from the current clock: 0.5 s is 24000 samples at 48000 per
    // second, so the start falls at 1000 + 24000 = 25000.
    m_Manager->ScheduleSource(delayed, -0.5);
    m_Manager->Update();
    // The start is a 64-bit sample position split into two 32-bit halves. Starting high at 1 shows
    // that the kit really wrote the 0.
    uint32_t high = 1;
    uint32_t low = 0;
    delayed.mainChannel->getDelay(audiokit::kDelayDspClockStart, &high, &low);
    EXPECT_EQ(high, 0u);
    EXPECT_EQ(low, 1000u + 24000u);
    EXPECT_TRUE(delayed.hasScheduledStart);
    EXPECT_EQ(delayed.updates3D, 1);
    EXPECT_EQ(delayed.pauseUpdates, 1);

    // An absolute start counts the time spent paused: 2 s paused delay it 2 s.
    m_Manager->SetApplicationPause(true);
    m_Manager->SetApplicationPause(true); // a second pause does not move the recorded start
    // The sample clock keeps running during the pause, going from 1000 to 97000, and those 96000
    // samples are what later starts are shifted by.
    MixFrames(2 * kRate);
    m_Manager->SetApplicationPause(false);
    RecordingSource absolute;
    absolute.mainChannel = sound.GetInstance()->CreateChannel(const_cast<SoundHandle&>(sound), true);
    // A positive time is absolute: 1 s is sample 48000, and the 96000 samples spent paused move it
    // to 144000.
    m_Manager->ScheduleSource(absolute, 1.0);
    m_Manager->Update();
    absolute.mainChannel->getDelay(audiokit::kDelayDspClockStart, &high, &low);
    EXPECT_EQ(low, uint32_t(2 * kRate + kRate));

    // A start of 0 plays at once: no delay, but the source joins the list.
    RecordingSource immediate;
    m_Manager->ScheduleSource(immediate, 0.0);
    m_Manager->Update();
    EXPECT_FALSE(immediate.hasScheduledStart);
    EXPECT_EQ(immediate.updates, 1);
    // All three sources are locals, so their nodes are unlinked before the test ends.
    for (RecordingSource* source : {&delayed, &absolute, &immediate})
        m_Manager->RemoveSourceNodes(*source);
}

TEST_F(AudioManagerTest, PauseFlagsCombineForSourcesAndReachTheHostFlags)
{
    RecordingSource source;
    m_Manager->AddSource(source);
    m_Manager->SetListenerPause(true);
    // The argument tells whether a source ignores the listener's pause. Such a source keeps
    // playing here, but the application pause further down stops it too.
    EXPECT_TRUE(m_Manager->IsSourcePaused(false));
    EXPECT_FALSE(m_Manager->IsSourcePaused(true));
    m_Manager->SetListenerPause(true);
    // Setting the same pause state again does not notify the sources a second time.
    EXPECT_EQ(source.pauseUpdates, 1);
    m_Manager->SetApplicationPause(true);
    EXPECT_TRUE(m_Manager->IsSourcePaused(true));
    m_Manager->Update();
    // The bit worth 2 follows the application pause and is gone after it ends, although the
    // listener is still paused. The bit worth 1 is set in both checks.
    EXPECT_EQ(GetAudioEffectHostRecord().flags.load() & 3u, 3u);
    m_Manager->SetApplicationPause(false);
    m_Manager->Update();
    EXPECT_EQ(GetAudioEffectHostRecord().flags.load() & 3u, 1u);
    m_Manager->RemoveSourceNodes(source);
}

TEST_F(AudioManagerTest, AKitThreadDeviceChangeIsTakenOnceByTheNextUpdate)
{
    std::thread kitThread([this] { Kit().NotifyDeviceListChanged(); });
    kitThread.join();
    audiokit::DeviceChangeFlags& flags = m_Manager->GetDeviceChangeFlags();
    // The kit thread only raises the flags; the reaction waits for Update on the main thread,
    // which also clears them so that one change is handled once.
    EXPECT_TRUE(flags.configurationChanged.load());
    EXPECT_TRUE(flags.deviceWasChanged.load());
    m_Manager->Update();
    EXPECT_FALSE(flags.configurationChanged.load());
    EXPECT_FALSE(flags.deviceWasChanged.load());
    EXPECT_FALSE(flags.resetRequested.load());
}

TEST_F(AudioManagerTest, ListenersAreKeptInOrderAndTheFirstIsCurrent)
{
    EXPECT_EQ(m_Manager->GetFirstListener(), nullptr);
    AudioListener& first = Produce<AudioListener>();
    AudioListener& second = Produce<AudioListener>();
    // The list links nodes that belong to the listeners themselves, so both are removed again
    // before the test ends, including the last one.
    m_Manager->AddListener(first.GetManagerNode());
    m_Manager->AddListener(second.GetManagerNode());
    EXPECT_EQ(m_Manager->GetFirstListener(), &first);
    m_Manager->RemoveListener(first.GetManagerNode());
    EXPECT_EQ(m_Manager->GetFirstListener(), &second);
    m_Manager->RemoveListener(second.GetManagerNode());
}

TEST_F(AudioManagerTest, OnTheVirtualClockEachFrameMixesTheTimeThatPassed)
{
    foundation::SetClockVirtual(true);
    // The kit was started before the clock became virtual, so it is shut down and started again to
    // run on virtual time.
    m_Manager->Cleanup();
    m_Manager->AwakeFromLoad(kDidLoadFromDisk); // started on the virtual clock
    for (int frame = 0; frame < 60; ++frame)
    {
        foundation::AdvanceVirtualClock(1.0 / 60.0);
        m_Manager->Update();
    }
    foundation::SetClockVirtual(false);
    // Sixty steps of 1/60 s make one second. At 48000 samples per second that is 800 per frame,
    // and no sample may be lost or added by rounding along the way.
    EXPECT_EQ(m_Manager->GetDSPClock(), uint64_t(kRate));
    EXPECT_EQ(GetAudioEffectHostRecord().dspClock.load(), m_Manager->GetDSPClock());
}

TEST_F(AudioManagerTest, AnOutputDriverIsChosenByItsIdentifier)
{
    uint8_t identifier[16] = {};
    int drivers = 0;
    Kit().getNumDrivers(&drivers);
    ASSERT_EQ(drivers, 1);
    Kit().getDriverInfo(0, nullptr, 0, identifier);
    // Null is accepted without naming a driver, while an identifier has to match one: changing a
    // single byte below is enough for it to be refused.
    EXPECT_TRUE(m_Manager->SetOutputDriverByGUID(nullptr));
    EXPECT_TRUE(m_Manager->SetOutputDriverByGUID(identifier));
    identifier[3] ^= 0xFF;
    EXPECT_FALSE(m_Manager->SetOutputDriverByGUID(identifier));
    // This call stores the bytes without matching them to a driver, so the identifier refused just
    // above comes back whole.
    const uint8_t* stored = m_Manager->SetOutputDeviceGUID(identifier);
    EXPECT_EQ(std::memcmp(stored, identifier, 16), 0);
    EXPECT_EQ(m_Manager->SetOutputDeviceGUID(nullptr)[3], 0);
}

class RealTimeAudioTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        // The base SetUp has already started a kit. The output choice is read only at a start, so
        // the kit is shut down, the choice changed and the kit started again.
        m_Manager->Cleanup();
        AudioOutputChoice choice;
        choice.output = audiokit::kOutputNoSound;
        SetAudioOutputChoice(choice);
        m_Manager->AwakeFromLoad(kDidLoadFromDisk);
    }
};

// The mixer thread advances the host clock while the main thread updates.
TEST_F(RealTimeAudioTest, TheMixerThreadAdvancesTheHostClockWhileFramesRun)
{
    ASSERT_NE(m_Manager->GetFMODSystem(), nullptr);
    const uint64_t before = GetAudioEffectHostRecord().dspClock.load();
    // The loop ends as soon as the clock moves. Otherwise it gives up after 200 frames of at least
    // 2 ms each, so a stalled mixer fails the check instead of hanging the test.
    for (int frame = 0; frame < 200 && GetAudioEffectHostRecord().dspClock.load() == before; ++frame)
    {
        m_Manager->Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GT(GetAudioEffectHostRecord().dspClock.load(), before);
    EXPECT_EQ(GetAudioEffectHostRecord().flags.load() & 1u, 1u);
}

// A window run asks for ALSA's default device; this configuration's default
// names a card that does not exist, as a machine without sound has none.
class MissingDeviceTest : public AudioTest
{
protected:
    void SetUp() override
    {
        const std::string config = m_Folder / "asound.conf";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // ALSA reads it.
        std::ofstream(config) << "pcm.!default {\n  type hw\n  card 97\n}\n";
        setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
        // ALSA caches its global configuration. Dropping the cache makes the next open read the
        // file named by the variable, and TearDown does the same after unsetting it.
        snd_config_update_free_global();
        AudioTest::SetUp();
    }
    void TearDown() override
    {
        AudioTest::TearDown();
        unsetenv("ALSA_CONFIG_PATH");
        snd_config_update_free_global();
    }
    // The base must not start the kit during SetUp, because the test first has to choose the
    // output and begin capturing the log.
    bool StartsKit() const override { return false; }
};

TEST_F(MissingDeviceTest, AWindowRunWithoutADeviceFallsBackToTheNullOutputWithOneWarning)
{
    AudioOutputChoice choice;
    choice.output = audiokit::kOutputAlsa;
    choice.virtualClock = true;
    SetAudioOutputChoice(choice);
    LogCapture log;
    m_Manager->AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_NE(m_Manager->GetFMODSystem(), nullptr);
    // The variable starts as the requested output, so the check passes only if the kit reports a
    // different one.
    audiokit::OutputType output = audiokit::kOutputAlsa;
    Kit().getOutput(&output);
    EXPECT_EQ(output, audiokit::kOutputNoSound);
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, kLogTypeWarning);
    // The fallback keeps the virtual clock of the original choice: the clock stands at exactly the
    // 480 frames mixed here.
    MixFrames(480);
    EXPECT_EQ(m_Manager->GetDSPClock(), 480u);
}

class DisabledAudioTest : public AudioTest
{
protected:
    // Audio is disabled before the manager would start its kit, so no kit is created at all.
    void ConfigureManager(AudioManager& manager) override { manager.SetDisableAudio(true); }
};

TEST_F(DisabledAudioTest, DisabledAudioCreatesNoKitAndEveryCallStaysSilent)
{
    LogCapture log;
    EXPECT_EQ(m_Manager->GetFMODSystem(), nullptr);
    EXPECT_EQ(GetSoundManager(), nullptr);
    EXPECT_FALSE(m_Manager->InitializeAudioSystem());
    RecordingSource source;
    m_Manager->AddSource(source);
    m_Manager->Update();
    m_Manager->FixedUpdate();
    m_Manager->SetApplicationPause(true);
    m_Manager->ReloadAudioSystem();
    EXPECT_EQ(m_Manager->GetDSPClock(), 0u);
    EXPECT_EQ(m_Manager->GetOutputSampleRate(), 0);
    // The count starts at -1 to show that the call writes 0 even when it has no list to return.
    int count = -1;
    EXPECT_EQ(m_Manager->GetEffectList(&count), nullptr);
    EXPECT_EQ(count, 0);
    // With a kit running, null is accepted; without one, even that is refused.
    EXPECT_FALSE(m_Manager->SetOutputDriverByGUID(nullptr));
    AudioModule module;
    module.Update();
    module.FixedUpdate();
    // One check on the sum is enough, since the counters only grow: the source was added, yet none
    // of the calls above reached it.
    EXPECT_EQ(source.updates + source.fixedUpdates + source.pauseUpdates, 0);
    EXPECT_EQ(GetFMODSystem(), nullptr);
    EXPECT_TRUE(log.Take().empty());
    m_Manager->RemoveSourceNodes(source);
}
} // namespace
