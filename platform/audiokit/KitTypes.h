#pragma once

// Shared numbers and records of the audio kit: mode bits, time units, delay
// types, open states, 3D vectors, reverb records and the kit's callbacks.

#include <cmath>
#include <cstdint>

namespace audiokit
{
class Channel;
class DSP;

// Sound and channel mode bits.
constexpr uint32_t kModeLoopOff = 0x1;
constexpr uint32_t kModeLoopNormal = 0x2;
constexpr uint32_t kMode2D = 0x8;
constexpr uint32_t kMode3D = 0x10;
constexpr uint32_t kModeHardware = 0x20;
constexpr uint32_t kModeSoftware = 0x40;
constexpr uint32_t kModeCreateStream = 0x80;
constexpr uint32_t kModeCreateSample = 0x100;
constexpr uint32_t kModeCreateCompressedSample = 0x200;
constexpr uint32_t kModeAccurateTime = 0x4000;
constexpr uint32_t kModeNonBlocking = 0x10000;

enum TimeUnit : uint32_t
{
    kTimeUnitMs = 1,
    kTimeUnitPcm = 2,
    kTimeUnitPcmBytes = 4,
    kTimeUnitRawBytes = 8,
};

enum DelayType : int
{
    kDelayEndMs = 0,
    kDelayDspClockStart = 1,
    kDelayDspClockEnd = 2,
    kDelayDspClockPause = 3,
    kDelayTypeCount = 4,
};

enum OpenState : int
{
    kOpenStateReady = 0,
    kOpenStateLoading = 1,
    kOpenStateError = 2,
};

enum OutputType : int
{
    kOutputAutoDetect = 0,
    kOutputNoSound = 2,
    kOutputWavWriter = 3,
    kOutputAlsa = 4,
};

// The suggested type of a sound bank in the create-info record.
constexpr int kSoundTypeBank = 8;

struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// A position or velocity the mixer can compute with: every component finite.
inline bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct ReverbChannelProperties
{
    int direct = 0;
    int room = 0;
    uint32_t flags = 0;
    DSP* connectionPoint = nullptr;
};

// Where a sound comes from: its bytes start fileOffset into the file and run
// length bytes (0: to the end). Sizes and offsets are 64-bit.
struct CreateSoundInfo
{
    uint64_t length = 0;
    uint64_t fileOffset = 0;
    int suggestedSoundType = 0;
    void* userData = nullptr;
};

// Channel callback type 0: the channel's sound ended (or it was stopped).
constexpr int kChannelCallbackEnd = 0;
using ChannelCallback = int (*)(Channel* channel, int type, void* data1, void* data2);

// System callback type 0: the list of output devices changed (kit thread).
constexpr int kSystemCallbackDeviceListChanged = 0;
using SystemCallback = int (*)(class System* system, int type, void* data1, void* data2);

// Distance attenuation of a 3D channel: the gain at a distance.
using RolloffCallback = float (*)(Channel* channel, float distance);

// File hooks (the kit reads every file through them); sizes and positions are 64-bit.
struct FileHooks
{
    int (*open)(const char* name, uint64_t* fileSize, void** handle) = nullptr;
    int (*close)(void* handle) = nullptr;
    int (*read)(void* handle, void* buffer, uint32_t size, uint32_t* bytesRead) = nullptr;
    int (*seek)(void* handle, uint64_t position) = nullptr;
};
} // namespace audiokit
