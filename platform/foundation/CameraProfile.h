#pragma once
// The cameras a device profile (DeviceProfile.h) describes, under the key
// "cameras": cameras separated by "|", each its name, then "; " and its
// formats: a size "WIDTHxHEIGHT" and the frame-rate ranges it supports as
// "MIN-MAX" frames per second, space separated. The first format is the one
// active when capture starts. A camera without formats has no active format.
//
//   cameras = Back Camera; 640x480 2-30; 1280x720 2-30 2-60 | Front Camera; 640x480 2-30
//
// An empty value: the device has no camera.

#include <optional>
#include <string>
#include <vector>

namespace foundation
{
struct CameraFrameRateRange
{
    double minFrameRate = 0;
    double maxFrameRate = 0;
    bool operator==(const CameraFrameRateRange&) const = default;
};

struct CameraFormat
{
    int width = 0;
    int height = 0;
    std::vector<CameraFrameRateRange> frameRateRanges;
    bool operator==(const CameraFormat&) const = default;
};

struct CameraDescription
{
    std::string name;
    std::vector<CameraFormat> formats;
    bool operator==(const CameraDescription&) const = default;
};

// What a phone without a profile has: one back camera of the common sizes.
std::vector<CameraDescription> DefaultCameras();

// Null for a malformed value: a size not of two numbers from 1 to 8192, a
// range not of two numbers with 0 < min <= max <= 1000, a camera without a name.
std::optional<std::vector<CameraDescription>> ParseCameras(const std::string& value);
} // namespace foundation
