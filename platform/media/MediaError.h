#pragma once
// Stands in for the error objects the media framework hands its clients.

#include <string>

namespace media
{
inline const std::string kMediaErrorDomain = "AVFoundationErrorDomain";
// The framework's "unknown error" and "media not found" codes.
inline constexpr int kMediaErrorUnknown = -11800;
inline constexpr int kMediaErrorNoSourceTrack = -11838;

struct MediaError
{
    int code = kMediaErrorUnknown;
    std::string domain = kMediaErrorDomain;
    std::string localizedDescription = "The operation could not be completed";
    std::string failureReason;
};
} // namespace media
