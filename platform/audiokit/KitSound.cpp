/*
 * Opens a sound bank through the file hooks and turns each entry into a sub-sound holding decoded
 * float samples. Load fills the container, then FinishOpen publishes the outcome through the
 * atomic open state, which the accessors test before they touch the sub-sounds or the length. The
 * container owns its sub-sounds, so they live and die with it. Most accessors take the system's
 * recursive lock, while Load holds it only long enough to copy the hooks.
 */
#include "platform/audiokit/KitSound.h"

#include "platform/audiokit/AudioBankFormat.h"
#include "platform/audiokit/KitSystem.h"

namespace audiokit
{
namespace
{
// Reads length bytes from offset through the hooks (0: to the end of the file).
int ReadFileRange(const FileHooks& hooks, const std::string& name, uint64_t offset, uint64_t length,
                  std::vector<uint8_t>& bytes)
{
    void* handle = nullptr;
    uint64_t fileSize = 0;
    int result = hooks.open(name.c_str(), &fileSize, &handle);
    if (result != kOk)
        return result;
    // The offset is tested first so that the subtraction cannot wrap. With a file of 100 bytes and
    // an offset of 60, a length of 40 passes and 41 is refused.
    if (offset > fileSize || (length != 0 && length > fileSize - offset))
    {
        hooks.close(handle);
        return kErrFileEndOfFile;
    }
    if (length == 0)
        length = fileSize - offset;
    result = hooks.seek(handle, offset);
    if (result == kOk)
    {
        bytes.resize(size_t(length));
        uint64_t done = 0;
        while (done < length && result == kOk)
        {
            // Reads go in pieces of at most 1 MiB, which also keeps the count within the hook's 32
            // bits.
            const uint32_t chunk = uint32_t(std::min<uint64_t>(length - done, 1u << 20));
            uint32_t got = 0;
            result = hooks.read(handle, bytes.data() + done, chunk, &got);
            done += got;
            // A read that succeeds with no bytes counts as the end of the file; otherwise this
            // loop would never finish.
            if (result == kOk && got == 0)
                result = kErrFileEndOfFile;
        }
    }
    hooks.close(handle);
    return result;
}
} // namespace

Sound::Sound(System& system, std::string name, uint32_t mode, const CreateSoundInfo& info)
    : m_System(system), m_Name(std::move(name)), m_Mode(mode), m_Info(info), m_UserData(info.userData)
{
}

// A sub-sound starts out ready because it has no open of its own: callers reach it through
// getSubSound, which waits for the container to be ready.
Sound::Sound(System& system, Sound* parent, uint32_t mode) : m_System(system), m_Mode(mode), m_Parent(parent)
{
    m_OpenState.store(kOpenStateReady, std::memory_order_release);
}

Sound::~Sound() = default;

int Sound::Load()
{
    FileHooks hooks;
    {
        std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
        hooks = m_System.Hooks();
    }
    std::vector<uint8_t> bytes;
    int result = ReadFileRange(hooks, m_Name, m_Info.fileOffset, m_Info.length, bytes);
    if (result != kOk)
        return result;
    std::vector<BankEntry> entries;
    result = ReadBankEntries(bytes.data(), bytes.size(), entries);
    if (result != kOk)
        return result;
    for (const BankEntry& entry : entries)
    {
        std::unique_ptr<Sound> sub(new Sound(m_System, this, m_Mode));
        DecodeBankSamples(entry, bytes.data(), sub->m_Samples);
        sub->m_Frames = entry.frames;
        sub->m_Channels = int(entry.channels);
        sub->m_Frequency = float(entry.frequency);
        // Loop ends are inclusive, so a sound of 1000 frames loops over 0 to 999 by default.
        sub->m_LoopEnd = entry.frames ? entry.frames - 1 : 0;
        m_SubSounds.push_back(std::move(sub));
    }
    return kOk;
}

// The result is written before the release store, so a thread that sees the final state through an
// acquire load also sees the matching result.
void Sound::FinishOpen(int result)
{
    m_OpenResult = result;
    m_OpenState.store(result == kOk ? kOpenStateReady : kOpenStateError, std::memory_order_release);
}

int Sound::release()
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (m_Parent)
        return kOk; // sub-sounds go with their container
    // A sound still loading is being written by its open, so it cannot be freed yet; the caller
    // has to try again later.
    if (m_OpenState.load(std::memory_order_acquire) == kOpenStateLoading)
        return kErrNotReady;
    m_System.ForgetSound(this); // deletes this
    return kOk;
}

int Sound::getOpenState(OpenState* state, int* openResult)
{
    if (!state)
        return kErrInvalidParam;
    *state = OpenState(m_OpenState.load(std::memory_order_acquire));
    // While loading, m_OpenResult is not read, as the opening side may still write it.
    if (openResult)
        *openResult = *state == kOpenStateLoading ? kOk : m_OpenResult;
    return kOk;
}

int Sound::getNumSubSounds(int* count)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (!count)
        return kErrInvalidParam;
    if (m_OpenState.load(std::memory_order_acquire) != kOpenStateReady)
        return kErrNotReady;
    *count = int(m_SubSounds.size());
    return kOk;
}

int Sound::getSubSound(int index, Sound** subSound)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (!subSound)
        return kErrInvalidParam;
    *subSound = nullptr;
    if (m_OpenState.load(std::memory_order_acquire) != kOpenStateReady)
        return kErrNotReady;
    if (index < 0 || size_t(index) >= m_SubSounds.size())
        return kErrInvalidParam;
    *subSound = m_SubSounds[size_t(index)].get();
    return kOk;
}

int Sound::getLength64(uint64_t* length, TimeUnit unit)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (!length)
        return kErrInvalidParam;
    if (m_OpenState.load(std::memory_order_acquire) != kOpenStateReady)
        return kErrNotReady;
    switch (unit)
    {
    case kTimeUnitPcm: *length = m_Frames; return kOk;
    // 22050 frames at 44100 Hz give 500 ms; a frequency of zero gives 0 instead of a division by
    // zero.
    case kTimeUnitMs: *length = m_Frequency > 0.0f ? uint64_t(double(m_Frames) * 1000.0 / m_Frequency) : 0; return kOk;
    case kTimeUnitPcmBytes: *length = m_Frames * uint64_t(m_Channels) * sizeof(float); return kOk;
    default: return kErrInvalidParam;
    }
}

int Sound::getLength(uint32_t* length, TimeUnit unit)
{
    // A failed query leaves wide at 0, so the caller's length becomes 0 along with the error code.
    uint64_t wide = 0;
    const int result = getLength64(&wide, unit);
    if (length)
        *length = uint32_t(wide);
    return result;
}

int Sound::getDefaults(float* frequency, float* volume, float* pan, int* priority)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (frequency)
        *frequency = m_Frequency;
    if (volume)
        *volume = 1.0f;
    if (pan)
        *pan = 0.0f;
    if (priority)
        *priority = 128;
    return kOk;
}

int Sound::setUserData(void* userData)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    m_UserData = userData;
    return kOk;
}

int Sound::getUserData(void** userData)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (!userData)
        return kErrInvalidParam;
    *userData = m_UserData;
    return kOk;
}

// Only milliseconds are converted: 500 at 44100 Hz become frame 22050. A value in another unit is
// taken as a frame number.
uint64_t Sound::ToPcm(uint32_t value, TimeUnit unit) const
{
    return unit == kTimeUnitMs ? uint64_t(double(value) * m_Frequency / 1000.0) : value;
}

int Sound::setLoopPoints(uint32_t start, TimeUnit startUnit, uint32_t end, TimeUnit endUnit)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    const uint64_t first = ToPcm(start, startUnit);
    const uint64_t last = ToPcm(end, endUnit);
    // The upper bound holds for sub-sounds, whose frame count is known: with 1000 frames, 999 is
    // the last end accepted. Equal start and end points are allowed.
    if (first > last || (m_Frames != 0 && last >= m_Frames && m_Parent))
        return kErrInvalidParam;
    m_LoopStart = first;
    m_LoopEnd = last;
    return kOk;
}

int Sound::getLoopPoints(uint32_t* start, TimeUnit startUnit, uint32_t* end, TimeUnit endUnit)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    const auto convert = [this](uint64_t pcm, TimeUnit unit) {
        // Fractions of a millisecond are cut off, so points set in milliseconds may read back
        // slightly lower.
        return uint32_t(unit == kTimeUnitMs && m_Frequency > 0.0f ? double(pcm) * 1000.0 / m_Frequency : double(pcm));
    };
    if (start)
        *start = convert(m_LoopStart, startUnit);
    if (end)
        *end = convert(m_LoopEnd, endUnit);
    return kOk;
}

int Sound::getMode(uint32_t* mode)
{
    if (!mode)
        return kErrInvalidParam;
    *mode = m_Mode;
    return kOk;
}
} // namespace audiokit
