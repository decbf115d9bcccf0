#pragma once

// OrvexEngine.AudioSettings: the notice that the audio configuration changed
// (the output device, or settings that restarted the audio system).

#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/Registration.h"

namespace OrvexEngine
{

class AudioSettings : public brisol::Object
{
    BRISOL_CLASS(AudioSettings, brisol::Object)

public:
    // Whether the output device changed.
    class AudioConfigurationHandler : public brisol::DelegateType<void, bool>
    {
        BRISOL_CLASS(AudioConfigurationHandler, brisol::MulticastDelegate)
    };

    static void add_OnAudioConfigurationChanged(brisol::Ref<AudioConfigurationHandler> handler);
    static void remove_OnAudioConfigurationChanged(brisol::Ref<AudioConfigurationHandler> handler);
    // The audio module calls this by name; without handlers it does nothing.
    static void InvokeOnAudioConfigurationChanged(bool deviceWasChanged);

    static inline brisol::StaticEvent<AudioConfigurationHandler> OnAudioConfigurationChanged;
};

} // namespace OrvexEngine
