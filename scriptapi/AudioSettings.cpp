/*
 * Binds the audio configuration event to the script runtime and forwards add, remove and invoke to
 * one static event object. Everything is static, so handlers added from anywhere land in the same
 * event, and the change notice reaches them with the device flag passed through as given.
 */
#include "scriptapi/AudioSettings.h"

namespace OrvexEngine
{

BRISOL_REGISTER(AudioSettings, "OrvexEngine", "OrvexEngine")
void AudioSettings::Bind(brisol::ClassBuilder<AudioSettings>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&AudioSettings::add_OnAudioConfigurationChanged>("add_OnAudioConfigurationChanged");
    c.Method<&AudioSettings::remove_OnAudioConfigurationChanged>("remove_OnAudioConfigurationChanged");
    c.Method<&AudioSettings::InvokeOnAudioConfigurationChanged>("InvokeOnAudioConfigurationChanged");
}

// The handler class is nested, so it is registered with its script name given explicitly; its Bind
// adds nothing.
BRISOL_REGISTER_NAMED(AudioSettings::AudioConfigurationHandler, "OrvexEngine", "OrvexEngine",
                      "AudioConfigurationHandler")
void AudioSettings::AudioConfigurationHandler::Bind(brisol::ClassBuilder<AudioConfigurationHandler>&) {}

void AudioSettings::add_OnAudioConfigurationChanged(brisol::Ref<AudioConfigurationHandler> handler)
{
    OnAudioConfigurationChanged.Add(handler);
}

void AudioSettings::remove_OnAudioConfigurationChanged(brisol::Ref<AudioConfigurationHandler> handler)
{
    OnAudioConfigurationChanged.Remove(handler);
}

void AudioSettings::InvokeOnAudioConfigurationChanged(bool deviceWasChanged)
{
    OnAudioConfigurationChanged.Invoke(deviceWasChanged);
}

} // namespace OrvexEngine
