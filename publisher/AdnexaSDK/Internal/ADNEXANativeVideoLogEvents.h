#pragma once
// The native video player's measurements for the event upload: category
// "native_video", named by their type.

#include "publisher/AdnexaSDK/Internal/EventLogging/MPLogEvent.h"

#include <memory>
#include <optional>

namespace adnexa
{
enum ADNEXANativeVideoEventType : int
{
    ADNEXANativeVideoEventDownloadStart = 0,
    ADNEXANativeVideoEventVideoReady = 1,
    ADNEXANativeVideoEventBuffering = 2,
    ADNEXANativeVideoEventDownloadFinished = 3,
    ADNEXANativeVideoEventFailedToPlay = 4,
    ADNEXANativeVideoEventErrorDuringPlayback = 5,
};

inline constexpr const char* kMPLogEventCategoryNativeVideo = "native_video";

// "download_start" and the rest.
const char* ADNEXANativeVideoEventName(ADNEXANativeVideoEventType type);
// Made now and handed to the shared recorder at once.
void ADNEXARecordNativeVideoEvent(const std::optional<MPAdConfigurationLogEventProperties>& properties,
                                  ADNEXANativeVideoEventType type);
} // namespace adnexa
