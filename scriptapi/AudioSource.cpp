/*
 * Lets scripts drive a native audio source: each method forwards to an engine function named by
 * its full managed signature, and the script object goes along as the first argument to say which
 * source is meant. No playback state is kept on this side, so the getters ask the engine again on
 * each call. The call objects are function-local statics, built the first time their method runs
 * and reused for all instances afterwards. The short forms of Play and PlayOneShot go through the
 * longer ones, so each has one path to the engine.
 */
#include "scriptapi/AudioSource.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/ScriptCast.h"

namespace OrvexEngine
{

BRISOL_REGISTER(AudioSource, "OrvexEngine", "OrvexEngine")
void AudioSource::Bind(brisol::ClassBuilder<AudioSource>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&AudioSource::get_volume>("get_volume");
    c.Method<&AudioSource::set_volume>("set_volume");
    c.Method<&AudioSource::get_pitch>("get_pitch");
    c.Method<&AudioSource::set_pitch>("set_pitch");
    c.Method<&AudioSource::get_clip>("get_clip");
    c.Method<&AudioSource::set_clip>("set_clip");
    // Play and PlayOneShot are overloaded, so a cast picks the member pointer for each; the two
    // entries share one script name and differ only in their parameters.
    c.Method<static_cast<void (AudioSource::*)()>(&AudioSource::Play)>("Play");
    c.Method<static_cast<void (AudioSource::*)(uint64_t)>(&AudioSource::Play)>("Play");
    c.Method<&AudioSource::Stop>("Stop");
    c.Method<&AudioSource::get_isPlaying>("get_isPlaying");
    c.Method<static_cast<void (AudioSource::*)(Ref<AudioClip>)>(&AudioSource::PlayOneShot)>("PlayOneShot");
    c.Method<static_cast<void (AudioSource::*)(Ref<AudioClip>, float)>(&AudioSource::PlayOneShot)>("PlayOneShot");
    c.Method<&AudioSource::set_loop>("set_loop");
    c.Method<&AudioSource::set_playOnAwake>("set_playOnAwake");
    c.Method<&AudioSource::set_priority>("set_priority");
}

float AudioSource::get_volume()
{
    static InternalCall<float(brisol::Object*)> icall{"OrvexEngine.AudioSource::get_volume()"};
    return icall(this);
}

void AudioSource::set_volume(float value)
{
    // The value is not clamped or checked on this side; 1.5 is handed to the engine as 1.5.
    static InternalCall<void(brisol::Object*, float)> icall{"OrvexEngine.AudioSource::set_volume(System.Single)"};
    icall(this, value);
}

float AudioSource::get_pitch()
{
    static InternalCall<float(brisol::Object*)> icall{"OrvexEngine.AudioSource::get_pitch()"};
    return icall(this);
}

void AudioSource::set_pitch(float value)
{
    static InternalCall<void(brisol::Object*, float)> icall{"OrvexEngine.AudioSource::set_pitch(System.Single)"};
    icall(this, value);
}

Ref<AudioClip> AudioSource::get_clip()
{
    static InternalCall<ScriptingObjectRef(brisol::Object*)> icall{"OrvexEngine.AudioSource::get_clip()"};
    // The engine hands back an untyped script object reference, which is cast to the clip type.
    return CastTo<AudioClip>(icall(this));
}

void AudioSource::set_clip(Ref<AudioClip> value)
{
    static InternalCall<void(brisol::Object*, brisol::Object*)> icall{
        "OrvexEngine.AudioSource::set_clip(OrvexEngine.AudioClip)"};
    // The engine takes a raw pointer; the by-value Ref parameter stays in scope until the call
    // returns.
    icall(this, value.Get());
}

void AudioSource::Play()
{
    Play(0);
}

void AudioSource::Play(uint64_t delay)
{
    // The delay is counted in samples, not seconds: 22050 at 44100 Hz is half a second.
    static InternalCall<void(brisol::Object*, uint64_t)> icall{"OrvexEngine.AudioSource::Play(System.UInt64)"};
    icall(this, delay);
}

void AudioSource::Stop()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.AudioSource::Stop()"};
    icall(this);
}

bool AudioSource::get_isPlaying()
{
    static InternalCall<bool(brisol::Object*)> icall{"OrvexEngine.AudioSource::get_isPlaying()"};
    return icall(this);
}

void AudioSource::PlayOneShot(Ref<AudioClip> clip)
{
    PlayOneShot(clip, 1.0f);
}

void AudioSource::PlayOneShot(Ref<AudioClip> clip, float volumeScale)
{
    static InternalCall<void(brisol::Object*, brisol::Object*, float)> icall{
        "OrvexEngine.AudioSource::PlayOneShot(OrvexEngine.AudioClip,System.Single)"};
    icall(this, clip.Get(), volumeScale);
}

void AudioSource::set_loop(bool value)
{
    static InternalCall<void(brisol::Object*, bool)> icall{"OrvexEngine.AudioSource::set_loop(System.Boolean)"};
    icall(this, value);
}

void AudioSource::set_playOnAwake(bool value)
{
    static InternalCall<void(brisol::Object*, bool)> icall{"OrvexEngine.AudioSource::set_playOnAwake(System.Boolean)"};
    icall(this, value);
}

void AudioSource::set_priority(int32_t value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{"OrvexEngine.AudioSource::set_priority(System.Int32)"};
    icall(this, value);
}

} // namespace OrvexEngine
