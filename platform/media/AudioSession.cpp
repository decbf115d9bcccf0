/*
 * Keeps the one session of the process and turns a route change into a notification from it, with
 * the reason stored in the info dictionary as an integer.
 */
#include "platform/media/AudioSession.h"

#include "platform/foundation/NotificationCenter.h"

namespace media
{
AudioSession& AudioSession::Shared()
{
    static AudioSession session;
    return session;
}

void AudioSession::ChangeRoute(AudioRouteChangeReason reason)
{
    foundation::Dictionary info;
    info[kAudioSessionRouteChangeReasonKey] = foundation::Value(foundation::Number::Integer(reason));
    foundation::NotificationCenter::Default().Post(kAudioSessionRouteChangeNotification, this,
                                                   foundation::Value(std::move(info)));
}
} // namespace media
