#pragma once

// Where bilm's audio goes: a capture file when asked for, the null output in
// a headless run, and ALSA's default device in a window (the kit falls back
// to the null output with one warning when it will not open). A stepped run
// mixes on the virtual clock, so its audio repeats exactly.

#include "Classes/UI/ShellMain.h"
#include "Runtime/Audio/AudioOutputChoice.h"

AudioOutputChoice ChooseAudioOutput(const ShellOptions& options, bool hasDisplay);
