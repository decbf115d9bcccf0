#pragma once

// The audio library's internal calls: the native side of the script classes
// AudioClip and AudioSource.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

float AudioClipGetLength(brisol::Object* self);
int32_t AudioClipGetSamples(brisol::Object* self);
int32_t AudioClipGetFrequency(brisol::Object* self);
float AudioSourceGetVolume(brisol::Object* self);
void AudioSourceSetVolume(brisol::Object* self, float value);
float AudioSourceGetPitch(brisol::Object* self);
// Infinite and NaN values are reported and ignored.
void AudioSourceSetPitch(brisol::Object* self, float value);
ScriptingObjectRef AudioSourceGetClip(brisol::Object* self);
void AudioSourceSetClip(brisol::Object* self, brisol::Object* clip);
// `delay` counts samples at 44100 Hz; a non-zero one is deprecated.
void AudioSourcePlay(brisol::Object* self, uint64_t delay);
void AudioSourceStop(brisol::Object* self);
bool AudioSourceGetIsPlaying(brisol::Object* self);
// Nothing for a null or destroyed clip.
void AudioSourcePlayOneShot(brisol::Object* self, brisol::Object* clip, float volumeScale);
void AudioSourceSetLoop(brisol::Object* self, bool value);
void AudioSourceSetPlayOnAwake(brisol::Object* self, bool value);
void AudioSourceSetPriority(brisol::Object* self, int32_t value);
