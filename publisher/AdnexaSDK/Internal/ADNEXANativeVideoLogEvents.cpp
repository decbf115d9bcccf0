/*
 * Turns a player event type into its upload name, wraps it in a log event with the ad's properties
 * and passes that to the shared recorder.
 */
#include "publisher/AdnexaSDK/Internal/ADNEXANativeVideoLogEvents.h"

#include "publisher/AdnexaSDK/Internal/EventLogging/MPLogEventRecorder.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"

namespace adnexa
{
const char* ADNEXANativeVideoEventName(ADNEXANativeVideoEventType type)
{
    // There is no default case, so compilers that check enum switches can point out a type added
    // without a name. A value outside the enum falls through to the empty name below.
    switch (type)
    {
    case ADNEXANativeVideoEventDownloadStart: return "download_start";
    case ADNEXANativeVideoEventVideoReady: return "download_video_ready";
    case ADNEXANativeVideoEventBuffering: return "download_buffering";
    case ADNEXANativeVideoEventDownloadFinished: return "download_finished";
    case ADNEXANativeVideoEventFailedToPlay: return "error_failed_to_play";
    case ADNEXANativeVideoEventErrorDuringPlayback: return "error_during_playback";
    }
    return "";
}

void ADNEXARecordNativeVideoEvent(const std::optional<MPAdConfigurationLogEventProperties>& properties,
                                  ADNEXANativeVideoEventType type)
{
    auto event = std::make_shared<MPLogEvent>(kMPLogEventCategoryNativeVideo, ADNEXANativeVideoEventName(type));
    // The properties are passed on as they are, also when the optional is empty.
    event->setLogEventProperties(properties);
    MPCoreInstanceProvider::sharedProvider().sharedLogEventRecorder()->addEvent(std::move(event));
}
} // namespace adnexa
