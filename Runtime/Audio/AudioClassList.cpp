/*
 * Turns each entry of the class list into one registration call, in list order, which puts
 * SampleClip before the AudioClip derived from it.
 */
#include "Runtime/Audio/AudioClassList.h"

#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/BaseClasses/EngineClassList.h"

void RegisterAudioClasses()
{
#define ORVEX_REGISTER_AUDIO_CLASS(name) RegisterEngineClassOf<name>();
    ORVEX_REGISTERED_AUDIO_CLASSES(ORVEX_REGISTER_AUDIO_CLASS)
#undef ORVEX_REGISTER_AUDIO_CLASS
}
