#pragma once

// A running object model with the audio classes registered and no audio
// manager: what loading and saving audio data needs.

#include "Runtime/Audio/AudioClassList.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioSource.h"
#include "tests/support/HierarchyTestFixture.h"

class AudioDataTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override { RegisterAudioClasses(); }
};
