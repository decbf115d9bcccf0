/*
 * Holds one output choice for the whole program, default-constructed on first use and replaced
 * whole by each set.
 */
#include "Runtime/Audio/AudioOutputChoice.h"

namespace
{
AudioOutputChoice& Choice()
{
    static AudioOutputChoice choice;
    return choice;
}
} // namespace

void SetAudioOutputChoice(const AudioOutputChoice& choice)
{
    Choice() = choice;
}

const AudioOutputChoice& GetAudioOutputChoice()
{
    return Choice();
}
