#pragma once

// Stands in for the audio kit the engine's audio layer is written against: a
// software mixer of our own. It opens sound banks (platform/audiokit/
// AudioBankFormat.h) blocking or on a loader thread, plays them on a pool of
// virtual voices of which the most important ones are mixed, with linear
// resampling (a negative frequency plays backwards), start delays on the
// 64-bit DSP clock and end callbacks; it mixes float blocks master <- groups
// <- channels through each group's DSP chain, and writes them to ALSA, the
// null output or a WAV file. With the virtual clock the main thread's update
// mixes the samples it was given; otherwise a mixer thread feeds the output.
// Every call is guarded by one kit lock; callbacks run with it held. A group
// released while a block is mixed goes once the block is done, and a close
// asked for from a callback waits until the kit call that ran it returns.
// With a mixer thread running, a close asked for from a callback (on either
// thread) waits for the next update, which runs it without the kit lock: the
// close stops the mixer thread, which may be waiting for that lock.

#include "platform/audiokit/KitChannel.h"
#include "platform/audiokit/KitChannelGroup.h"
#include "platform/audiokit/KitDSP.h"
#include "platform/audiokit/KitDeviceWatcher.h"
#include "platform/audiokit/KitOutput.h"
#include "platform/audiokit/KitResult.h"
#include "platform/audiokit/KitSound.h"
#include "platform/audiokit/KitTypes.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace audiokit
{
constexpr int kOutputChannels = 2;

class System
{
public:
    System();
    ~System();

    static int Create(System** system);
    int release();

    // Before init.
    int setOutput(OutputType type);
    int getOutput(OutputType* type);
    int setWavOutputPath(const char* path);
    int setVirtualClock(bool enabled);
    int getVirtualClock(bool* enabled);
    int setSoftwareChannels(int count);
    int setSoftwareFormat(int sampleRate, int maxInputChannels);
    int getSoftwareFormat(int* sampleRate, int* maxInputChannels);
    int setDSPBufferSize(unsigned int length, int count);
    int getDSPBufferSize(unsigned int* length, int* count);
    int setFileSystem(const FileHooks& hooks);
    int setStreamBufferSize(uint32_t size, TimeUnit unit);
    int getNumDrivers(int* count);
    int getDriver(int* driver);
    // On a running system playing through ALSA this opens the output again
    // on the default device (the one it had may have been removed):
    // kErrOutputInit, with the mix going to the null output, when none opens.
    int setDriver(int driver);
    int getDriverInfo(int driver, char* name, int nameLength, uint8_t guid[16]);
    // The device's capability flags (none) and speaker mode (stereo, 2).
    int getDriverCaps(int driver, int* caps, int* speakerMode);
    int setSpeakerMode(int mode);
    int getSpeakerMode(int* mode);
    int setWarningCallback(void (*callback)(const char* message));

    int init(int maxChannels, uint32_t flags, void* extraDriverData);
    int close();
    // Also carries out a close a callback asked for.
    int update();
    // Virtual clock: the next update mixes this many more output frames.
    int advanceVirtualClock(uint64_t frames);

    int getDSPClock(uint32_t* high, uint32_t* low);
    uint64_t DSPClock() const { return m_Clock.load(std::memory_order_acquire); }
    int getChannelsPlaying(int* count);

    int createSound(const char* name, uint32_t mode, const CreateSoundInfo* info, Sound** sound);
    int playSound(int channelIndex, Sound* sound, bool paused, Channel** channel);
    // Plays a unit that sits in no group's chain (its read callback is given
    // silence; its output is the channel's signal) until the channel is
    // stopped or the unit released.
    int playDSP(int channelIndex, DSP* dsp, bool paused, Channel** channel);
    int createChannelGroup(const char* name, ChannelGroup** group);
    int getMasterChannelGroup(ChannelGroup** group);
    int createDSP(const DSPDescription* description, DSP** dsp);
    // The reverb send unit ("SFX Reverb"), made by init.
    int getReverbDSP(DSP** dsp);
    // The level of the reverb's output in millibels; -10000 (the start) is off.
    int setReverbLevel(int millibels);

    int set3DListenerAttributes(int listener, const Vector3* position, const Vector3* velocity,
                                const Vector3* forward, const Vector3* up);
    int get3DListenerAttributes(int listener, Vector3* position, Vector3* velocity, Vector3* forward, Vector3* up);
    int set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    int get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale);
    int set3DRolloffCallback(RolloffCallback callback);
    int setCallback(SystemCallback callback);
    // Called by the device watcher (kit thread) when the device list changes.
    void NotifyDeviceListChanged();
    // Before init: where a run that plays through ALSA reads its device
    // list (ALSA's cards unless a test gives its own) and how often.
    int setDeviceListReader(DeviceListReader reader, std::chrono::milliseconds period);

    // Kit side.
    std::recursive_mutex& Lock() { return m_Lock; }
    int SampleRate() const { return m_SampleRate; }
    const FileHooks& Hooks() const { return m_Hooks; }
    void Warn(const char* message);
    void ForgetSound(Sound* sound);
    void ForgetGroup(ChannelGroup* group);
    void ForgetDSP(DSP* dsp);
    void QueueLoad(Sound* sound);
    void QueueEnded(Channel* channel);
    void ReleaseChannelSlot(Channel* channel);
    // Bracket kit code that runs user callbacks; a close asked for inside
    // waits until the outermost bracket ends (which may run it).
    void EnterCallbacks();
    void LeaveCallbacks();
    void MixBlock(float* out, unsigned int frames);

private:
    // A group of the mix tree whose children are still being mixed.
    struct PendingGroup
    {
        ChannelGroup* group;
        float* out;
        size_t nextChild;
        float* childOut; // the buffer lent to the child being mixed, if any
    };
    void MixTree(float* out, unsigned int frames, const std::vector<Channel*>& audible);
    // The group's channels, DSP chain and volume over its children's sum in `out`.
    void MixGroupItself(ChannelGroup* group, float* out, unsigned int frames, const std::vector<Channel*>& audible);
    float* BorrowGroupBuffer(size_t samples);
    void ChooseRealVoices(unsigned int frames, std::vector<Channel*>& audible);
    float ChannelGain(Channel* channel);
    bool ReverbOn() const;
    void DeliverEndCallbacks();
    void MixerThread();
    bool OnMixerThread() const { return m_MixerThreadID.load() == std::this_thread::get_id(); }
    void LoaderThread();
    void StopThreads();
    int ReopenDeviceOutput();

    std::recursive_mutex m_Lock;
    bool m_Initialised = false;
    bool m_Closing = false; // from the start of a close until it is done
    OutputType m_OutputType = kOutputAutoDetect;
    std::string m_WavPath;
    bool m_VirtualClock = false;
    uint64_t m_PendingVirtualFrames = 0;
    int m_SoftwareChannels = 64;
    int m_SampleRate = 48000;
    int m_MaxInputChannels = 8;
    unsigned int m_BlockFrames = 1024;
    int m_BlockCount = 4;
    int m_SpeakerMode = 2;
    int m_Driver = 0;
    FileHooks m_Hooks;
    void (*m_WarningCallback)(const char*) = nullptr;
    std::atomic<uint64_t> m_Clock{0};
    uint64_t m_StartCounter = 0;

    std::vector<std::unique_ptr<Channel>> m_Channels;
    std::deque<Channel*> m_FreeChannels;
    std::vector<Channel*> m_Ended;
    std::vector<std::unique_ptr<Sound>> m_Sounds;
    std::vector<std::unique_ptr<ChannelGroup>> m_Groups;
    std::vector<std::unique_ptr<DSP>> m_DSPs;
    ChannelGroup* m_Master = nullptr;
    DSP* m_Reverb = nullptr;
    int m_ReverbLevel = -10000;

    Vector3 m_ListenerPosition;
    Vector3 m_ListenerVelocity;
    Vector3 m_ListenerForward{0.0f, 0.0f, 1.0f};
    Vector3 m_ListenerUp{0.0f, 1.0f, 0.0f};
    float m_DopplerScale = 1.0f;
    float m_DistanceFactor = 1.0f;
    float m_RolloffScale = 1.0f;
    RolloffCallback m_Rolloff = nullptr;
    SystemCallback m_SystemCallback = nullptr;

    std::unique_ptr<Output> m_Output;
    // Held by the mixer thread while it writes, which it does without the kit lock.
    std::mutex m_OutputLock;
    std::vector<float> m_Scratch;
    std::vector<float> m_Send;
    std::vector<float> m_Voice;
    std::vector<float> m_DSPScratch;
    std::deque<std::vector<float>> m_GroupBuffers; // lent to later siblings; growing keeps references
    size_t m_GroupBuffersInUse = 0;
    std::vector<PendingGroup> m_MixStack;
    bool m_Mixing = false;
    int m_CallbackDepth = 0;
    bool m_ClosePending = false;
    std::atomic<std::thread::id> m_MixerThreadID{}; // while the mixer thread runs
    std::vector<ChannelGroup*> m_ReleasedWhileMixing;
    std::vector<Channel*> m_Audible;

    DeviceListReader m_DeviceListReader = &ReadAlsaCardList;
    std::chrono::milliseconds m_DeviceListPeriod{1000};
    std::unique_ptr<DeviceWatcher> m_DeviceWatcher;
    std::thread m_Mixer;
    std::atomic<bool> m_StopMixer{false};
    std::thread m_Loader;
    std::mutex m_LoaderLock;
    std::condition_variable m_LoaderWake;
    std::deque<Sound*> m_LoadQueue;
    bool m_StopLoader = false;
};
} // namespace audiokit
