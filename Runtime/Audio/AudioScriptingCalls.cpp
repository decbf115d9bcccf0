/*
 * Carries script calls to the native clip or source behind the script object. Getters and simple
 * setters convert the object and forward the value as it is. Setting the pitch, playing with a
 * delay and passing a clip need more: values are rejected, converted or allowed to be null before
 * the source sees them. The calls keep no state of their own.
 */
#include "Runtime/Audio/AudioScriptingCalls.h"

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"

#include <cmath>

namespace
{
// The context of a warning: the source behind the script object, if any.
int32_t ContextOf(brisol::Object* self)
{
    // The null-tolerant lookup lets a warning be logged even with no source behind the object; id
    // 0 then means no context.
    AudioSource* source = ScriptingObjectToNativeOrNull<AudioSource>(self);
    return source != nullptr ? source->GetInstanceID() : 0;
}

AudioSource& Source(brisol::Object* self)
{
    return *ScriptingObjectToNative<AudioSource>(self);
}
} // namespace

float AudioClipGetLength(brisol::Object* self)
{
    return ScriptingObjectToNative<AudioClip>(self)->GetLength();
}

int32_t AudioClipGetSamples(brisol::Object* self)
{
    return static_cast<int32_t>(ScriptingObjectToNative<AudioClip>(self)->GetSampleCount());
}

int32_t AudioClipGetFrequency(brisol::Object* self)
{
    return ScriptingObjectToNative<AudioClip>(self)->GetFrequency();
}

float AudioSourceGetVolume(brisol::Object* self)
{
    return Source(self).GetVolume();
}

void AudioSourceSetVolume(brisol::Object* self, float value)
{
    Source(self).SetVolume(value);
}

float AudioSourceGetPitch(brisol::Object* self)
{
    return Source(self).GetPitch();
}

void AudioSourceSetPitch(brisol::Object* self, float value)
{
    if (std::isinf(value))
    {
        ReportLogMessage("Attempt to set pitch to infinite value from script ignored!", 0, "", 0, kLogModeWarning,
                         ContextOf(self));
        return;
    }
    // NaN needs a test of its own: comparisons with it are false, so it would pass unchanged
    // through a min/max clamp like the one in AudioSource::CheckConsistency.
    if (std::isnan(value))
    {
        ReportLogMessage("Attempt to set pitch to NaN value from script ignored!", 0, "", 0, kLogModeWarning,
                         ContextOf(self));
        return;
    }
    Source(self).SetPitch(value);
}

ScriptingObjectRef AudioSourceGetClip(brisol::Object* self)
{
    return ScriptingWrapperFor(Source(self).GetClip());
}

void AudioSourceSetClip(brisol::Object* self, brisol::Object* clip)
{
    AudioSource& source = Source(self);
    // A null script clip arrives as a null pointer, so a script can take the clip away.
    source.SetClip(ScriptingObjectToNativeOrNull<AudioClip>(clip));
}

void AudioSourcePlay(brisol::Object* self, uint64_t delay)
{
    AudioSource& source = Source(self);
    // The warning does not cancel the delay; it is still applied below.
    if (delay != 0)
        ReportLogMessage("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!",
                         0, "", 0, kLogModeWarning, source.GetInstanceID());
    // Play reads a negative time as a delay and a positive one as a point on the DSP time line,
    // hence the negative factor: 22050 samples become -0.5, half a second. Zero gives -0.0, which
    // compares equal to 0 and so still means at once.
    source.Play(static_cast<double>(delay) * (-1.0 / 44100.0));
}

void AudioSourceStop(brisol::Object* self)
{
    // True stops the one-shots along with the main channel.
    Source(self).Stop(true);
}

bool AudioSourceGetIsPlaying(brisol::Object* self)
{
    return Source(self).IsPlaying();
}

void AudioSourcePlayOneShot(brisol::Object* self, brisol::Object* clip, float volumeScale)
{
    AudioSource& source = Source(self);
    if (AudioClip* native = ScriptingObjectToNativeOrNull<AudioClip>(clip))
        source.PlayOneShot(*native, volumeScale);
}

void AudioSourceSetLoop(brisol::Object* self, bool value)
{
    Source(self).SetLoop(value);
}

void AudioSourceSetPlayOnAwake(brisol::Object* self, bool value)
{
    Source(self).SetPlayOnAwake(value);
}

void AudioSourceSetPriority(brisol::Object* self, int32_t value)
{
    Source(self).SetPriority(value);
}
