/*
 * Registers handlers for the audio source's internal calls, so script code that sets or plays a
 * source writes to two shared stores instead of sounding. One store maps a source to its present
 * state, which the get calls read back; the other is a list of one-shots that tests count or
 * search. Install has to run before the code under test uses a source, and it also empties both
 * stores.
 */
#pragma once

// A recording stand-in for the native audio calls: each source keeps its
// volume, pitch, clip and playing state, and every one-shot is logged with
// its source, clip, volume, pitch and frame.

#include "Runtime/Audio/AudioClassList.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/AudioSource.h"
#include "scriptapi/Time.h"

#include <cstdint>
#include <map>
#include <vector>

namespace RecordedAudio
{
// These defaults are what a source reads before anything has been set on it, since the first
// lookup creates its entry.
struct SourceState
{
    float volume = 1.0f;
    float pitch = 1.0f;
    brisol::Object* clip = nullptr;
    bool playing = false;
    bool loop = false;
};

// Volume, pitch and frame are copied at the moment of the play, so later changes to the source
// leave a logged shot as it was. The two pointers serve to tell which source and clip were meant.
struct OneShot
{
    brisol::Object* source;
    brisol::Object* clip;
    float volume;
    float pitch;
    int32_t frame;
};

// A static inside an inline function is one object for the whole program, so each file including
// this header sees the same map. Entries stay until Install clears them.
inline std::map<brisol::Object*, SourceState>& Sources()
{
    static std::map<brisol::Object*, SourceState> sources;
    return sources;
}

inline std::vector<OneShot>& OneShots()
{
    static std::vector<OneShot> plays;
    return plays;
}

inline void Install()
{
    // The plus sign turns each lambda into a plain function pointer.
    RegisterInternalCall("OrvexEngine.AudioSource::get_volume", +[](brisol::Object* self) { return Sources()[self].volume; });
    RegisterInternalCall("OrvexEngine.AudioSource::set_volume",
                         +[](brisol::Object* self, float value) { Sources()[self].volume = value; });
    RegisterInternalCall("OrvexEngine.AudioSource::get_pitch", +[](brisol::Object* self) { return Sources()[self].pitch; });
    RegisterInternalCall("OrvexEngine.AudioSource::set_pitch",
                         +[](brisol::Object* self, float value) { Sources()[self].pitch = value; });
    RegisterInternalCall("OrvexEngine.AudioSource::get_clip",
                         +[](brisol::Object* self) { return brisol::Ref<brisol::Object>(Sources()[self].clip); });
    RegisterInternalCall("OrvexEngine.AudioSource::set_clip",
                         +[](brisol::Object* self, brisol::Object* clip) { Sources()[self].clip = clip; });
    RegisterInternalCall("OrvexEngine.AudioSource::set_loop",
                         +[](brisol::Object* self, bool value) { Sources()[self].loop = value; });
    RegisterInternalCall("OrvexEngine.AudioSource::get_isPlaying",
                         +[](brisol::Object* self) { return Sources()[self].playing; });
    // The second argument is ignored and no clock runs here: a source counts as playing from Play
    // until Stop, however short its clip.
    RegisterInternalCall("OrvexEngine.AudioSource::Play",
                         +[](brisol::Object* self, uint64_t) { Sources()[self].playing = true; });
    RegisterInternalCall("OrvexEngine.AudioSource::Stop", +[](brisol::Object* self) { Sources()[self].playing = false; });
    RegisterInternalCall("OrvexEngine.AudioSource::PlayOneShot",
                         +[](brisol::Object* self, brisol::Object* clip, float volume)
                         {
                             // The call carries no pitch, so it is taken from the source's state.
                             // The playing flag stays untouched.
                             OneShots().push_back({self, clip, volume, Sources()[self].pitch,
                                                   OrvexEngine::Time::get_frameCount()});
                         });
    // The stores outlive a single test, so what an earlier one recorded is dropped here.
    Sources().clear();
    OneShots().clear();
}
} // namespace RecordedAudio
