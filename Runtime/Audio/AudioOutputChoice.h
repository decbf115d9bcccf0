#pragma once

// Where the mix goes, chosen by the application shell before the audio
// manager starts the kit: the null output (headless runs and tests), ALSA's
// default device (a run in a window; the kit falls back to the null output
// with one warning when it does not open) or a WAV file (a capture). On the
// virtual clock the kit mixes each frame's time in the manager's update
// instead of on a mixer thread, so a stepped run mixes the same samples
// every time.

#include "platform/audiokit/KitTypes.h"

#include <string>

struct AudioOutputChoice
{
    audiokit::OutputType output = audiokit::kOutputNoSound;
    std::string wavPath;
    bool virtualClock = false;
};

void SetAudioOutputChoice(const AudioOutputChoice& choice);
const AudioOutputChoice& GetAudioOutputChoice();
