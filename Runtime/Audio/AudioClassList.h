#pragma once

// The classes of the audio library, registered after the engine's own list
// and before start-up builds the derivation table.
#define ORVEX_REGISTERED_AUDIO_CLASSES(X) X(AudioBehaviour) X(SampleClip) X(AudioClip) X(AudioSource)

void RegisterAudioClasses();
