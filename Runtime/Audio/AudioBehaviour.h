#pragma once

#include "Runtime/GameCode/Behaviour.h"

// The common base of the audio components; it adds no data.
class AudioBehaviour : public Behaviour
{
    ORVEX_DECLARE_CLASS(AudioBehaviour, Behaviour, ClassID::AudioBehaviour, true)
public:
    AudioBehaviour(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
};
