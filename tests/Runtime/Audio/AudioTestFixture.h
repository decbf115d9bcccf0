#pragma once

// A running object model with the audio classes registered.

#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "tests/support/HierarchyTestFixture.h"

class AudioDataTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterEngineClassOf<AudioBehaviour>();
        RegisterEngineClassOf<SampleClip>();
        RegisterEngineClassOf<AudioClip>();
        RegisterEngineClassOf<AudioSource>();
    }
};
