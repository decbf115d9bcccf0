#pragma once
// Stands in for the capture devices of the media framework: the cameras the
// device profile describes (platform/foundation/CameraProfile.h), each with
// its formats and their frame-rate ranges, and the frame durations a
// configuration sets on it. The active format is the profile's first one.
//
// Main thread only.

#include "platform/foundation/CameraProfile.h"
#include "platform/media/MediaError.h"
#include "platform/media/MediaTime.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace media
{
struct FrameRateRange
{
    double minFrameRate = 0;
    double maxFrameRate = 0;
    // The shortest and the longest time between two frames the range allows.
    MediaTime MinFrameDuration() const;
    MediaTime MaxFrameDuration() const;
    bool operator==(const FrameRateRange&) const = default;
};

struct CaptureDeviceFormat
{
    int width = 0;
    int height = 0;
    std::vector<FrameRateRange> videoSupportedFrameRateRanges;
};

class CaptureDevice
{
public:
    // The profile's cameras as they are now.
    static std::vector<std::shared_ptr<CaptureDevice>> VideoDevices();
    explicit CaptureDevice(const foundation::CameraDescription& description, std::string uniqueID);

    const std::string& GetLocalizedName() const { return m_Name; }
    const std::string& GetUniqueID() const { return m_UniqueID; }
    const std::vector<CaptureDeviceFormat>& GetFormats() const { return m_Formats; }
    // Null for a camera without formats.
    const CaptureDeviceFormat* GetActiveFormat() const { return m_Formats.empty() ? nullptr : &m_Formats[0]; }

    bool LockForConfiguration();
    void UnlockForConfiguration() { m_Locked = false; }
    // Only while locked; invalid until set.
    void SetActiveVideoMinFrameDuration(const MediaTime& duration);
    void SetActiveVideoMaxFrameDuration(const MediaTime& duration);
    MediaTime GetActiveVideoMinFrameDuration() const { return m_MinFrameDuration; }
    MediaTime GetActiveVideoMaxFrameDuration() const { return m_MaxFrameDuration; }

private:
    std::string m_Name;
    std::string m_UniqueID;
    std::vector<CaptureDeviceFormat> m_Formats;
    bool m_Locked = false;
    MediaTime m_MinFrameDuration;
    MediaTime m_MaxFrameDuration;
};

// The device's own input to a session.
class CaptureDeviceInput
{
public:
    // Null for no device.
    static std::shared_ptr<CaptureDeviceInput> Create(std::shared_ptr<CaptureDevice> device, MediaError* error);
    const std::shared_ptr<CaptureDevice>& GetDevice() const { return m_Device; }

private:
    explicit CaptureDeviceInput(std::shared_ptr<CaptureDevice> device) : m_Device(std::move(device)) {}
    std::shared_ptr<CaptureDevice> m_Device;
};
} // namespace media
