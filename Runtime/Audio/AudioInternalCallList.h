/*
 * Pairs each script-visible method of the audio clip and audio source classes with the native
 * function that carries it out, in one list that users expand with a macro of their own.
 */
#pragma once

// The internal calls of the audio library, which the scripting bridge below
// it cannot name: X(name, native function), as in Runtime/Mono/InternalCallList.h.

#include "Runtime/Audio/AudioScriptingCalls.h"

// The entries stand side by side with no separator, so the X passed in must supply its own
// semicolon or comma. With an X that registers, the Play entry becomes
// RegisterInternalCall("OrvexEngine.AudioSource::Play", AudioSourcePlay); and the others follow
// the same pattern. The string is the key a script method is bound by, so it has to keep the exact
// namespace, class and method spelling of the script side; property accessors appear under their
// get_ and set_ names.
#define ORVEX_AUDIO_INTERNAL_CALLS(X)                                                                        \
    X("OrvexEngine.AudioClip::get_length", AudioClipGetLength)                                               \
    X("OrvexEngine.AudioClip::get_samples", AudioClipGetSamples)                                             \
    X("OrvexEngine.AudioClip::get_frequency", AudioClipGetFrequency)                                         \
    X("OrvexEngine.AudioSource::get_volume", AudioSourceGetVolume)                                           \
    X("OrvexEngine.AudioSource::set_volume", AudioSourceSetVolume)                                           \
    X("OrvexEngine.AudioSource::get_pitch", AudioSourceGetPitch)                                             \
    X("OrvexEngine.AudioSource::set_pitch", AudioSourceSetPitch)                                             \
    X("OrvexEngine.AudioSource::get_clip", AudioSourceGetClip)                                               \
    X("OrvexEngine.AudioSource::set_clip", AudioSourceSetClip)                                               \
    X("OrvexEngine.AudioSource::Play", AudioSourcePlay)                                                      \
    X("OrvexEngine.AudioSource::Stop", AudioSourceStop)                                                      \
    X("OrvexEngine.AudioSource::get_isPlaying", AudioSourceGetIsPlaying)                                     \
    X("OrvexEngine.AudioSource::PlayOneShot", AudioSourcePlayOneShot)                                        \
    X("OrvexEngine.AudioSource::set_loop", AudioSourceSetLoop)                                               \
    X("OrvexEngine.AudioSource::set_playOnAwake", AudioSourceSetPlayOnAwake)                                 \
    X("OrvexEngine.AudioSource::set_priority", AudioSourceSetPriority)

// Adds them to the internal-call table; start-up calls it with the player's.
void RegisterAudioInternalCalls();
