/*
 * Builds camera objects from the device profile, copying each camera's formats and frame-rate
 * ranges, and holds the frame durations a client configures. A client picks a device, locks it,
 * sets durations, unlocks it and wraps it in an input for a session, which reads the minimum
 * duration from there.
 */
#include "platform/media/CaptureDevice.h"

#include "platform/foundation/DeviceProfile.h"

namespace media
{
namespace
{
// Frame durations are counted in microseconds: exact enough for any rate a
// profile names, from a frame a millisecond to one a minute.
constexpr int32_t kFrameDurationTimescale = 1000000;
} // namespace

MediaTime FrameRateRange::MinFrameDuration() const
{
    // The highest rate gives the shortest time: 30 frames a second become 33333 ticks. A rate of 0
    // divides to infinity, which FromSeconds turns into an invalid time.
    return MediaTime::FromSeconds(1.0 / maxFrameRate, kFrameDurationTimescale);
}

MediaTime FrameRateRange::MaxFrameDuration() const
{
    return MediaTime::FromSeconds(1.0 / minFrameRate, kFrameDurationTimescale);
}

std::vector<std::shared_ptr<CaptureDevice>> CaptureDevice::VideoDevices()
{
    std::vector<std::shared_ptr<CaptureDevice>> devices;
    const foundation::DeviceProfile profile = foundation::GetDeviceProfile();
    // Each call makes new objects, so a lock or duration set on one camera-0 does not show on the
    // next call's camera-0.
    for (size_t i = 0; i < profile.cameras.size(); ++i)
        devices.push_back(std::make_shared<CaptureDevice>(profile.cameras[i], "camera-" + std::to_string(i)));
    return devices;
}

CaptureDevice::CaptureDevice(const foundation::CameraDescription& description, std::string uniqueID)
    : m_Name(description.name), m_UniqueID(std::move(uniqueID))
{
    for (const foundation::CameraFormat& format : description.formats)
    {
        CaptureDeviceFormat ours{format.width, format.height, {}};
        for (const foundation::CameraFrameRateRange& range : format.frameRateRanges)
            ours.videoSupportedFrameRateRanges.push_back({range.minFrameRate, range.maxFrameRate});
        m_Formats.push_back(std::move(ours));
    }
}

bool CaptureDevice::LockForConfiguration()
{
    // No other application here can hold the camera.
    m_Locked = true;
    return true;
}

void CaptureDevice::SetActiveVideoMinFrameDuration(const MediaTime& duration)
{
    // Without the lock the call is dropped silently.
    if (m_Locked)
        m_MinFrameDuration = duration;
}

void CaptureDevice::SetActiveVideoMaxFrameDuration(const MediaTime& duration)
{
    if (m_Locked)
        m_MaxFrameDuration = duration;
}

std::shared_ptr<CaptureDeviceInput> CaptureDeviceInput::Create(std::shared_ptr<CaptureDevice> device, MediaError* error)
{
    if (!device)
    {
        if (error != nullptr)
            *error = MediaError{kMediaErrorUnknown, kMediaErrorDomain, "Cannot use the device", "no device"};
        return nullptr;
    }
    return std::shared_ptr<CaptureDeviceInput>(new CaptureDeviceInput(std::move(device)));
}
} // namespace media
