#include "Classes/AudioOutputSelection.h"

AudioOutputChoice ChooseAudioOutput(const ShellOptions& options, bool hasDisplay)
{
    AudioOutputChoice choice;
    choice.virtualClock = options.stepped;
    if (!options.audioCapture.empty())
    {
        choice.output = audiokit::kOutputWavWriter;
        choice.wavPath = options.audioCapture;
    }
    else if (!options.headless && hasDisplay)
        choice.output = audiokit::kOutputAlsa;
    else
        choice.output = audiokit::kOutputNoSound;
    return choice;
}
