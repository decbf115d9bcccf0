/*
 * Runs the audio kit as a whole: it owns the output, the channel pool, the sounds, groups and DSP
 * units, and hands out raw pointers to them. Settings are made first, then init opens the output,
 * builds the pool and master group and starts the threads. From then on update delivers end
 * callbacks and, with the virtual clock, mixes the pending frames itself. Shared state sits behind
 * one recursive lock, so kit calls made from callbacks can take it again. A callback depth counter
 * postpones a close asked for while kit code is still walking those lists.
 */
#include "platform/audiokit/KitSystem.h"

#include "platform/audiokit/KitFileHooks.h"
#include "platform/audiokit/KitReverb.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace audiokit
{
namespace
{
// Dropping the owning pointer destroys the item, so pointers to it held elsewhere must be cleared
// before this call. An item not in the list changes nothing.
template <typename T>
void Erase(std::vector<std::unique_ptr<T>>& owned, T* item)
{
    owned.erase(std::remove_if(owned.begin(), owned.end(), [item](const auto& p) { return p.get() == item; }),
                owned.end());
}
} // namespace

System::System() : m_Hooks(DefaultFileHooks()) {}

System::~System()
{
    close();
}

int System::Create(System** system)
{
    if (!system)
        return kErrInvalidParam;
    *system = new System();
    return kOk;
}

int System::release()
{
    delete this;
    return kOk;
}

int System::setOutput(OutputType type)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // The output type is fixed once initialised, because init picks the output from it; the other
    // setters that test this flag guard values init reads in the same way.
    if (m_Initialised)
        return kErrInvalidParam;
    if (type != kOutputAutoDetect && type != kOutputNoSound && type != kOutputWavWriter && type != kOutputAlsa)
        return kErrInvalidParam;
    m_OutputType = type;
    return kOk;
}

int System::getOutput(OutputType* type)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!type)
        return kErrInvalidParam;
    *type = m_OutputType;
    return kOk;
}

int System::setWavOutputPath(const char* path)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!path || m_Initialised)
        return kErrInvalidParam;
    m_WavPath = path;
    return kOk;
}

// With the virtual clock init starts no mixer thread, and time moves only by the frames given to
// advanceVirtualClock and mixed in update.
int System::setVirtualClock(bool enabled)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialised)
        return kErrInvalidParam;
    m_VirtualClock = enabled;
    return kOk;
}

int System::getVirtualClock(bool* enabled)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!enabled)
        return kErrInvalidParam;
    *enabled = m_VirtualClock;
    return kOk;
}

int System::setDeviceListReader(DeviceListReader reader, std::chrono::milliseconds period)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialised || !reader || period.count() <= 0)
        return kErrInvalidParam;
    m_DeviceListReader = reader;
    m_DeviceListPeriod = period;
    return kOk;
}

int System::setSoftwareChannels(int count)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialised || count < 0)
        return kErrInvalidParam;
    m_SoftwareChannels = count;
    return kOk;
}

int System::setSoftwareFormat(int sampleRate, int maxInputChannels)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialised || sampleRate < 8000 || sampleRate > 192000 || maxInputChannels < 1 || maxInputChannels > 8)
        return kErrInvalidParam;
    m_SampleRate = sampleRate;
    m_MaxInputChannels = maxInputChannels;
    return kOk;
}

int System::getSoftwareFormat(int* sampleRate, int* maxInputChannels)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (sampleRate)
        *sampleRate = m_SampleRate;
    if (maxInputChannels)
        *maxInputChannels = m_MaxInputChannels;
    return kOk;
}

int System::setDSPBufferSize(unsigned int length, int count)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialised || length < 16 || length > 8192 || count < 2)
        return kErrInvalidParam;
    m_BlockFrames = length;
    m_BlockCount = count;
    return kOk;
}

int System::getDSPBufferSize(unsigned int* length, int* count)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (length)
        *length = m_BlockFrames;
    if (count)
        *count = m_BlockCount;
    return kOk;
}

int System::setFileSystem(const FileHooks& hooks)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // All four hooks are required, since a file read calls each of them without a test of its own.
    if (!hooks.open || !hooks.close || !hooks.read || !hooks.seek)
        return kErrInvalidParam;
    m_Hooks = hooks;
    return kOk;
}

int System::setStreamBufferSize(uint32_t size, TimeUnit unit)
{
    // Only the arguments are checked and no size is kept: sounds are decoded whole when they open.
    return size > 0 && unit == kTimeUnitRawBytes ? kOk : kErrInvalidParam;
}

int System::getNumDrivers(int* count)
{
    if (!count)
        return kErrInvalidParam;
    *count = 1; // ALSA's default device stands for every device
    return kOk;
}

int System::getDriver(int* driver)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!driver)
        return kErrInvalidParam;
    *driver = m_Driver;
    return kOk;
}

int System::setDriver(int driver)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (driver != 0)
        return kErrInvalidParam;
    m_Driver = driver;
    // Before init there is no output to reopen, and the null and WAV outputs do not depend on a
    // device.
    if (!m_Initialised || m_OutputType != kOutputAlsa)
        return kOk;
    return ReopenDeviceOutput();
}

int System::ReopenDeviceOutput()
{
    // The device the output has may be gone: ALSA's default is opened anew,
    // whatever it names now.
    std::lock_guard<std::mutex> output(m_OutputLock);
    // The old output is closed before the new one opens, so the two do not compete for the device.
    m_Output->Close();
    m_Output = MakeAlsaOutput();
    if (m_Output->Open(m_SampleRate, kOutputChannels, m_BlockFrames) == kOk)
        return kOk;
    // Mixing goes on; a later device change tries the device again.
    Warn("The default audio device could not be opened; the mix goes to the null output.");
    // m_OutputType stays kOutputAlsa here, which is what lets a later setDriver get past its test
    // and try the device again.
    m_Output = MakeNullOutput();
    m_Output->Open(m_SampleRate, kOutputChannels, m_BlockFrames);
    return kErrOutputInit;
}

int System::getDriverInfo(int driver, char* name, int nameLength, uint8_t guid[16])
{
    if (driver != 0)
        return kErrInvalidParam;
    if (name && nameLength > 0)
        std::snprintf(name, size_t(nameLength), "%s", "default");
    if (guid)
        std::memset(guid, 0, 16);
    return kOk;
}

int System::getDriverCaps(int driver, int* caps, int* speakerMode)
{
    if (driver != 0)
        return kErrInvalidParam;
    if (caps)
        *caps = 0;
    if (speakerMode)
        *speakerMode = 2;
    return kOk;
}

int System::setSpeakerMode(int mode)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (mode < 1 || mode > 7)
        return kErrInvalidParam;
    m_SpeakerMode = mode; // mixed as stereo whatever the mode
    return kOk;
}

int System::getSpeakerMode(int* mode)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!mode)
        return kErrInvalidParam;
    *mode = m_SpeakerMode;
    return kOk;
}

int System::setWarningCallback(void (*callback)(const char* message))
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_WarningCallback = callback;
    return kOk;
}

// init and setDriver reach this with the kit lock held, so a callback runs under that lock and
// should return quickly.
void System::Warn(const char* message)
{
    if (m_WarningCallback)
        m_WarningCallback(message);
    else
        std::fprintf(stderr, "audiokit: %s\n", message);
}

int System::init(int maxChannels, uint32_t /*flags*/, void* /*extraDriverData*/)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialised || maxChannels < 1 || maxChannels > 4095)
        return kErrInvalidParam;
    const bool wantAlsa = m_OutputType == kOutputAlsa || m_OutputType == kOutputAutoDetect;
    if (m_OutputType == kOutputWavWriter)
        m_Output = MakeWavOutput(m_WavPath);
    else if (wantAlsa)
        m_Output = MakeAlsaOutput();
    else
        m_Output = MakeNullOutput();
    int result = m_Output->Open(m_SampleRate, kOutputChannels, m_BlockFrames);
    // Only a device output falls back to the null output. A WAV writer that cannot open returns
    // its error, so a missing recording does not go unnoticed.
    if (result != kOk && wantAlsa)
    {
        Warn("No audio output device could be opened; the mix goes to the null output.");
        m_Output = MakeNullOutput();
        // The type is changed to what is really in use, so getOutput reports it and no device
        // watcher is started below.
        m_OutputType = kOutputNoSound;
        result = m_Output->Open(m_SampleRate, kOutputChannels, m_BlockFrames);
    }
    else if (result == kOk && m_OutputType == kOutputAutoDetect)
        m_OutputType = kOutputAlsa;
    if (result != kOk)
    {
        m_Output.reset();
        return result;
    }
    m_Channels.clear();
    m_FreeChannels.clear();
    // Every channel is made up front and listed as free; playing a sound later takes a slot from
    // this list and allocates no channel.
    for (int i = 0; i < maxChannels; ++i)
    {
        m_Channels.push_back(std::make_unique<Channel>(*this));
        m_FreeChannels.push_back(m_Channels.back().get());
    }
    // The master group must exist before anything plays or another group is created, as both
    // attach to it.
    m_Groups.push_back(std::make_unique<ChannelGroup>(*this, "ChannelGroup"));
    m_Master = m_Groups.back().get();
    // One block of interleaved samples: 1024 frames in stereo need 2048 floats. update never mixes
    // more than m_BlockFrames at once, so the buffer is large enough.
    m_Scratch.assign(size_t(m_BlockFrames) * kOutputChannels, 0.0f);
    m_Clock.store(0, std::memory_order_release);
    // Set before the reverb is made, because createDSP refuses to work on a system that is not
    // initialised.
    m_Initialised = true;
    const DSPDescription reverb = ReverbDescription();
    createDSP(&reverb, &m_Reverb);
    if (m_OutputType == kOutputAlsa)
        m_DeviceWatcher = std::make_unique<DeviceWatcher>(m_DeviceListReader, m_DeviceListPeriod,
                                                          [this] { NotifyDeviceListChanged(); });
    // The mixer thread starts last, when the channels, master group and scratch buffer it may need
    // are in place.
    if (!m_VirtualClock)
    {
        m_StopMixer.store(false);
        m_Mixer = std::thread([this] { MixerThread(); });
    }
    return kOk;
}

void System::StopThreads()
{
    m_DeviceWatcher.reset();
    if (m_Mixer.joinable())
    {
        m_StopMixer.store(true);
        m_Mixer.join();
    }
    if (m_Loader.joinable())
    {
        {
            // The flag changes under the loader's own mutex, so the loader cannot test it, miss
            // the wake-up and then sleep for good.
            std::lock_guard<std::mutex> lock(m_LoaderLock);
            m_StopLoader = true;
        }
        m_LoaderWake.notify_all();
        m_Loader.join();
        // Cleared after the join so that a loader started after a later init does not stop at
        // once.
        m_StopLoader = false;
    }
}

int System::close()
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        // Called from a callback: the kit code that called it still uses
        // channels, sounds and groups, so the close waits until it returns.
        // The mixer thread cannot stop itself: its close waits for an update.
        if (m_CallbackDepth > 0 || OnMixerThread())
        {
            m_ClosePending = true;
            return kOk;
        }
        m_Closing = true; // no open is queued for a loader that is stopping
    }
    // The lock taken above has been given back by now: loading a sound and reporting a device
    // change both take it, and a join would wait on a thread that waits for the lock.
    StopThreads();
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // Nothing was opened, or another close finished first; a repeated close is harmless and still
    // reports success.
    if (!m_Initialised)
    {
        m_Closing = false;
        return kOk;
    }
    // The raised depth turns a close made by an end callback into a pending one, so m_Channels is
    // not cleared while this loop walks it.
    EnterCallbacks();
    for (const auto& channel : m_Channels)
        if (channel->Active())
            channel->Finish();
    // Lowered by hand, since LeaveCallbacks could act on the pending flag and start a second close
    // from inside this one.
    --m_CallbackDepth;
    m_ClosePending = false; // an end callback asked for the close already under way
    m_Ended.clear();
    // Units go before the groups because ForgetDSP detaches each from its group, which must still
    // be alive. The loop counts on release taking the unit off the list.
    while (!m_DSPs.empty())
        m_DSPs.back()->release();
    // The channels have been finished by now, so none is still playing the samples freed here.
    m_Sounds.clear();
    m_Groups.clear();
    m_Master = nullptr;
    m_LoadQueue.clear();
    m_Channels.clear();
    m_FreeChannels.clear();
    if (m_Output)
        m_Output->Close();
    m_Output.reset();
    m_Initialised = false;
    m_Closing = false;
    return kOk;
}

int System::advanceVirtualClock(uint64_t frames)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!m_VirtualClock)
        return kErrInvalidParam;
    // Frames add up over several calls and are mixed at the next update; no audio is produced
    // here.
    m_PendingVirtualFrames += frames;
    return kOk;
}

int System::update()
{
    int result = kOk;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        if (!m_Initialised)
            return kErrInvalidParam;
        EnterCallbacks();
        while (m_VirtualClock && m_PendingVirtualFrames > 0)
        {
            // The pending frames are cut into blocks: 2500 frames with blocks of 1024 are mixed as
            // 1024, 1024 and 452.
            const unsigned int frames = unsigned(std::min<uint64_t>(m_PendingVirtualFrames, m_BlockFrames));
            m_PendingVirtualFrames -= frames;
            MixBlock(m_Scratch.data(), frames);
            // A failed write is remembered but does not stop the loop, so the clock and the end
            // callbacks keep up with the frames asked for.
            if (m_Output->Write(m_Scratch.data(), frames) != kOk)
                result = kErrOutputWrite;
        }
        DeliverEndCallbacks();
        LeaveCallbacks();
        // With the virtual clock LeaveCallbacks has already carried out a pending close. With a
        // mixer thread it is done below, once this scope has given the lock back.
        if (!m_ClosePending || m_CallbackDepth > 0)
            return result;
        m_ClosePending = false;
    }
    close();
    return result;
}

// A counter and not a flag, because brackets nest: update raises it to 1, and an end callback that
// releases a sound raises it to 2. Leaving the inner bracket returns it to 1, so a pending close
// waits for the outer one.
void System::EnterCallbacks()
{
    ++m_CallbackDepth;
}

void System::LeaveCallbacks()
{
    // With a mixer thread the close waits for an update, made without the
    // kit lock this bracket's caller holds.
    if (--m_CallbackDepth == 0 && m_ClosePending && m_VirtualClock)
    {
        m_ClosePending = false;
        close();
    }
}

int System::getDSPClock(uint32_t* high, uint32_t* low)
{
    if (!high || !low)
        return kErrInvalidParam;
    // Read once, so both halves come from the same moment: a clock of 4294967301 gives 1 in high
    // and 5 in low.
    const uint64_t clock = DSPClock();
    *high = uint32_t(clock >> 32);
    *low = uint32_t(clock);
    return kOk;
}

int System::getChannelsPlaying(int* count)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // A channel counts until its slot is back on the free list, so paused channels are included.
    if (!count)
        return kErrInvalidParam;
    *count = int(m_Channels.size() - m_FreeChannels.size());
    return kOk;
}

int System::createSound(const char* name, uint32_t mode, const CreateSoundInfo* info, Sound** sound)
{
    if (!name || !sound)
        return kErrInvalidParam;
    *sound = nullptr;
    const CreateSoundInfo where = info ? *info : CreateSoundInfo();
    if (where.suggestedSoundType != 0 && where.suggestedSoundType != kSoundTypeBank)
        return kErrFormat;
    // The sound is built before the lock is taken and stays owned by this call until it is listed,
    // so each refusal below also frees it.
    auto owned = std::make_unique<Sound>(*this, name, mode, where);
    Sound* created = owned.get();
    if (mode & kModeNonBlocking)
    {
        // Listed and queued in one step, so a close either sees the sound
        // queued (and its loader stopped) or refuses it.
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        if (!m_Initialised || m_Closing)
            return kErrInvalidParam;
        m_Sounds.push_back(std::move(owned));
        QueueLoad(created);
        *sound = created;
        return kOk;
    }
    // The file reads run outside the kit lock, and the sound is listed only
    // once it is read: a close on another thread meanwhile frees nothing the
    // open still writes.
    const int result = created->Load();
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // Tested again after the load, because the system may have been closed while the file was
    // read; that outcome takes precedence over the load's own result.
    if (!m_Initialised || m_Closing)
        return kErrInvalidParam;
    if (result != kOk)
        return result;
    created->FinishOpen(kOk);
    m_Sounds.push_back(std::move(owned));
    *sound = created;
    return kOk;
}

int System::playSound(int channelIndex, Sound* sound, bool paused, Channel** channel)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!channel)
        return kErrInvalidParam;
    *channel = nullptr;
    // The channel index must be -1, which leaves the choice of slot to the kit.
    if (!m_Initialised || !sound || channelIndex != -1)
        return kErrInvalidParam;
    OpenState state = kOpenStateLoading;
    sound->getOpenState(&state);
    if (state == kOpenStateLoading)
        return kErrNotReady;
    // A bank container has no frames of its own, so it is refused here; callers play its
    // sub-sounds.
    if (state == kOpenStateError || sound->Frames() == 0)
        return kErrInvalidParam;
    if (m_FreeChannels.empty())
        return kErrChannelAlloc;
    // Slots are taken from the front and given back at the end, so the one free for longest is
    // reused first and an old channel pointer is slow to meet a new sound.
    Channel* picked = m_FreeChannels.front();
    m_FreeChannels.pop_front();
    picked->Start(sound, m_Master, paused);
    picked->SetStartOrder(m_StartCounter++);
    *channel = picked;
    return kOk;
}

int System::playDSP(int channelIndex, DSP* dsp, bool paused, Channel** channel)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!channel)
        return kErrInvalidParam;
    *channel = nullptr;
    // A unit in a chain would be run twice in one block.
    if (!m_Initialised || !dsp || dsp->Group() || channelIndex != -1)
        return kErrInvalidParam;
    // For the same reason a unit can play on only one active channel at a time.
    for (const auto& other : m_Channels)
        if (other->Active() && other->Plays(dsp))
            return kErrInvalidParam;
    if (m_FreeChannels.empty())
        return kErrChannelAlloc;
    Channel* picked = m_FreeChannels.front();
    m_FreeChannels.pop_front();
    picked->StartDSP(dsp, m_Master, paused, m_SampleRate);
    picked->SetStartOrder(m_StartCounter++);
    *channel = picked;
    return kOk;
}

void System::ReleaseChannelSlot(Channel* channel)
{
    // Leaving the ended queue comes first; an entry left behind would make DeliverEndCallbacks
    // finish whatever plays next in this slot.
    m_Ended.erase(std::remove(m_Ended.begin(), m_Ended.end(), channel), m_Ended.end());
    m_FreeChannels.push_back(channel);
}

void System::QueueEnded(Channel* channel)
{
    // Queued at most once, so the same ending is not delivered twice if it is reported again.
    if (std::find(m_Ended.begin(), m_Ended.end(), channel) == m_Ended.end())
        m_Ended.push_back(channel);
}

void System::DeliverEndCallbacks()
{
    while (!m_Ended.empty())
    {
        // The front is read afresh on each pass, as finishing a channel can run user code that
        // changes the queue. The test below drops the entry if it is still there, so the loop
        // moves on.
        Channel* channel = m_Ended.front();
        channel->Finish(); // removes it from m_Ended
        if (!m_Ended.empty() && m_Ended.front() == channel)
            m_Ended.erase(m_Ended.begin());
    }
}

int System::createChannelGroup(const char* name, ChannelGroup** group)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!group || !m_Initialised)
        return kErrInvalidParam;
    m_Groups.push_back(std::make_unique<ChannelGroup>(*this, name ? name : ""));
    *group = m_Groups.back().get();
    // New groups start under the master, so they are heard without further setup; a null name
    // becomes an empty one.
    m_Master->addGroup(*group);
    return kOk;
}

int System::getMasterChannelGroup(ChannelGroup** group)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!group || !m_Master)
        return kErrInvalidParam;
    *group = m_Master;
    return kOk;
}

int System::createDSP(const DSPDescription* description, DSP** dsp)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!description || !dsp || !m_Initialised)
        return kErrInvalidParam;
    *dsp = nullptr;
    auto created = std::make_unique<DSP>(*this, *description);
    // The unit joins the list only after its creation succeeds; on failure it is destroyed here
    // and the caller's pointer stays null.
    const int result = created->Create();
    if (result != kOk)
        return result;
    *dsp = created.get();
    m_DSPs.push_back(std::move(created));
    return kOk;
}

// Sound::release passes only containers, so freeing one also frees its sub-sounds. Channels
// playing from it are finished first, since they read its samples. The bracket keeps an end
// callback's close from clearing the channel list during the loop.
void System::ForgetSound(Sound* sound)
{
    EnterCallbacks();
    for (const auto& channel : m_Channels)
        if (channel->Active() && channel->PlaysFrom(sound))
            channel->Finish();
    Erase(m_Sounds, sound);
    LeaveCallbacks();
}

void System::ForgetGroup(ChannelGroup* group)
{
    // The master group stays until close, because playback and the regrouping below fall back on
    // it.
    if (group == m_Master)
        return;
    if (m_Mixing)
    {
        // The mix may be walking this group or its parent's children.
        if (std::find(m_ReleasedWhileMixing.begin(), m_ReleasedWhileMixing.end(), group) ==
            m_ReleasedWhileMixing.end())
            m_ReleasedWhileMixing.push_back(group);
        return;
    }
    ChannelGroup* parent = group->Parent() ? group->Parent() : m_Master;
    // Children move up to the released group's parent. Both loops walk copies, because moving a
    // child or removing a unit changes the list being read.
    for (ChannelGroup* child : std::vector<ChannelGroup*>(group->Children()))
        parent->addGroup(child);
    // Units are only taken out of the chain; they stay in m_DSPs and can be used again.
    for (DSP* dsp : std::vector<DSP*>(group->Chain()))
        dsp->remove();
    if (group->Parent())
        group->Parent()->DetachChild(group);
    // Channels keep playing under the master group; they must be moved before the erase, or they
    // would point to a freed group.
    for (const auto& channel : m_Channels)
        if (channel->Active() && channel->Group() == group)
            channel->setChannelGroup(m_Master);
    Erase(m_Groups, group);
}

int System::getReverbDSP(DSP** dsp)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!dsp || !m_Reverb)
        return kErrInvalidParam;
    *dsp = m_Reverb;
    return kOk;
}

int System::setReverbLevel(int millibels)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // Levels run downwards from 0, so a value that would mean amplification is refused.
    if (millibels > 0)
        return kErrInvalidParam;
    m_ReverbLevel = millibels;
    return kOk;
}

void System::ForgetDSP(DSP* dsp)
{
    // Forgotten first, so getReverbDSP reports an error from here on instead of handing out a
    // freed unit.
    if (dsp == m_Reverb)
        m_Reverb = nullptr;
    EnterCallbacks();
    for (const auto& channel : m_Channels)
        if (channel->Active() && channel->Plays(dsp))
            channel->Finish();
    // Channels and chain both let go of the unit before the erase below destroys it.
    if (dsp->Group())
        dsp->Group()->DetachDSP(dsp);
    Erase(m_DSPs, dsp);
    LeaveCallbacks();
}

int System::set3DListenerAttributes(int listener, const Vector3* position, const Vector3* velocity,
                                    const Vector3* forward, const Vector3* up)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (listener != 0)
        return kErrInvalidParam;
    // All the vectors given are checked before one is stored, so a refused call leaves the
    // listener as it was. A null vector keeps its present value.
    for (const Vector3* vector : {position, velocity, forward, up})
        if (vector && !IsFinite(*vector))
            return kErrInvalidParam;
    if (position)
        m_ListenerPosition = *position;
    if (velocity)
        m_ListenerVelocity = *velocity;
    if (forward)
        m_ListenerForward = *forward;
    if (up)
        m_ListenerUp = *up;
    return kOk;
}

int System::get3DListenerAttributes(int listener, Vector3* position, Vector3* velocity, Vector3* forward,
                                    Vector3* up)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (listener != 0)
        return kErrInvalidParam;
    if (position)
        *position = m_ListenerPosition;
    if (velocity)
        *velocity = m_ListenerVelocity;
    if (forward)
        *forward = m_ListenerForward;
    if (up)
        *up = m_ListenerUp;
    return kOk;
}

int System::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // Written as a negated comparison so that a distance factor that is not a number is refused
    // along with zero and negative ones.
    if (!(distanceFactor > 0.0f) || dopplerScale < 0.0f || rolloffScale < 0.0f)
        return kErrInvalidParam;
    m_DopplerScale = dopplerScale;
    m_DistanceFactor = distanceFactor;
    m_RolloffScale = rolloffScale;
    return kOk;
}

int System::get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (dopplerScale)
        *dopplerScale = m_DopplerScale;
    if (distanceFactor)
        *distanceFactor = m_DistanceFactor;
    if (rolloffScale)
        *rolloffScale = m_RolloffScale;
    return kOk;
}

int System::set3DRolloffCallback(RolloffCallback callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Rolloff = callback;
    return kOk;
}

int System::setCallback(SystemCallback callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_SystemCallback = callback;
    return kOk;
}

// Handed to the device watcher by init. The callback is copied under the lock and called after it
// is released, so user code here does not hold up the rest of the kit.
void System::NotifyDeviceListChanged()
{
    SystemCallback callback = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        callback = m_SystemCallback;
    }
    if (callback)
        callback(this, kSystemCallbackDeviceListChanged, nullptr, nullptr);
}
} // namespace audiokit
