#pragma once

// A recording stand-in for the native audio source calls the UI sound makes:
// each one-shot play is noted with its clip, volume, pitch and priority and
// the name of the object whose source played it.

#include "Runtime/Mono/InternalCallRegistry.h"
#include "scriptapi/AudioSource.h"
#include "scriptapi/GameObject.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace ToolkitSounds
{

struct SourceSettings
{
    float pitch = 1.0f;
    int32_t priority = 128;
};

inline std::map<brisol::Object*, SourceSettings>& Settings()
{
    static std::map<brisol::Object*, SourceSettings> settings;
    return settings;
}

inline std::vector<std::string>& Played()
{
    static std::vector<std::string> played;
    return played;
}

inline void SetPitch(brisol::Object* self, float value)
{
    Settings()[self].pitch = value;
}

inline void SetPriority(brisol::Object* self, int32_t value)
{
    Settings()[self].priority = value;
}

inline void PlayOneShot(brisol::Object* self, brisol::Object* clip, float volumeScale)
{
    const SourceSettings& settings = Settings()[self];
    brisol::Ref<OrvexEngine::AudioSource> source = brisol::Ref<OrvexEngine::AudioSource>::FromObject(self);
    char line[160];
    std::snprintf(line, sizeof line, "%s on %s: volume %.3f pitch %.3f priority %d", clip ? "clip" : "none",
                  source->get_gameObject()->get_name()->ToUTF8().c_str(), volumeScale, settings.pitch,
                  settings.priority);
    Played().push_back(line);
}

// Installs the stand-ins; call after the frame's internal calls are set up.
inline void RecordSounds()
{
    RegisterInternalCall("OrvexEngine.AudioSource::set_pitch", &SetPitch);
    RegisterInternalCall("OrvexEngine.AudioSource::set_priority", &SetPriority);
    RegisterInternalCall("OrvexEngine.AudioSource::PlayOneShot", &PlayOneShot);
    Settings().clear();
    Played().clear();
}

} // namespace ToolkitSounds
