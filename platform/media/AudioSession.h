#pragma once
// Stands in for the shared audio session: whether the application's audio is
// active, and the audio-route changes (headphones plugged in or pulled out)
// the system announces. A route change is posted on the default notification
// centre with the session as the sender and the reason under
// kAudioSessionRouteChangeReasonKey; a test, or the replay of a session,
// makes one with ChangeRoute.
//
// Main thread only.

#include <string>

namespace media
{
inline const std::string kAudioSessionRouteChangeNotification = "AVAudioSessionRouteChangeNotification";
inline const std::string kAudioSessionRouteChangeReasonKey = "AVAudioSessionRouteChangeReasonKey";

// The system's route-change reasons that matter to playback.
enum AudioRouteChangeReason : int
{
    kAudioRouteChangeReasonNewDeviceAvailable = 1,
    kAudioRouteChangeReasonOldDeviceUnavailable = 2,
};

class AudioSession
{
public:
    static AudioSession& Shared();
    bool SetActive(bool active)
    {
        m_Active = active;
        return true;
    }
    bool IsActive() const { return m_Active; }
    void ChangeRoute(AudioRouteChangeReason reason);

private:
    bool m_Active = false;
};
} // namespace media
