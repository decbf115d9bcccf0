#pragma once

// OrvexEngine.AudioSource: the script object of an audio source; every
// member is a wrapper of the native source.

#include "scriptapi/AudioClip.h"
#include "scriptapi/Behaviour.h"

#include <cstdint>

namespace OrvexEngine
{

class AudioSource : public Behaviour
{
    BRISOL_CLASS(AudioSource, Behaviour)

public:
    float get_volume();
    void set_volume(float value);
    float get_pitch();
    void set_pitch(float value);
    Ref<AudioClip> get_clip();
    void set_clip(Ref<AudioClip> value);
    // At once.
    void Play();
    // After `delay` samples at 44100 Hz (an older form of a delayed start).
    void Play(uint64_t delay);
    void Stop();
    bool get_isPlaying();
    // At the source's own volume.
    void PlayOneShot(Ref<AudioClip> clip);
    void PlayOneShot(Ref<AudioClip> clip, float volumeScale);
    void set_loop(bool value);
    void set_playOnAwake(bool value);
    void set_priority(int32_t value);
};

} // namespace OrvexEngine
