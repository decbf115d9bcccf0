#pragma once

// One headless run of the built bundle as a phone plays it, for the wave's
// exit test: the shell on the virtual clock with an input replay of touch
// swipes, marked screenshots and a WAV capture of the mix. The recorder
// writes what the run did to run.log, one line per event (key=value words,
// the frame first), and where the marked frames should show the runner, the
// track and a coin to probes.txt. The engine starts once per process, so the
// test runs each replay in a process of its own (ExitRunMain).

#include <string>

struct ExitRunFiles
{
    std::string input;  // the replay
    std::string folder; // run.log, probes.txt, capture.wav and shots/ go here
};

// Frames of the shell run: the run starts on frame 90, once the title
// screen's scheduled menu music has started, so the run music it starts is
// not replaced a second in; past the minute of run time the replay runs on
// long enough for the runner to meet a hazard after its last swipe.
inline constexpr unsigned long long kExitStartFrame = 90;
inline constexpr long kExitFrames = kExitStartFrame + 75 * 60;

// The shell's status.
int RunExitReplay(const ExitRunFiles& files);
