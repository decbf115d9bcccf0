#pragma once

// The classes of the audio library, registered beside the lighting
// library's, before start-up builds the derivation table.
#define ORVEX_REGISTERED_AUDIO_CLASSES(X)                                                                    \
    X(AudioManager)                                                                                          \
    X(AudioBehaviour)                                                                                        \
    X(AudioListener)                                                                                         \
    X(SampleClip)                                                                                            \
    X(AudioClip)                                                                                             \
    X(AudioSource)

void RegisterAudioClasses();
