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

// Frames of the shell run: a new player's launch, whose welcome popup the
// replay's first tap closes (speeding up the intro behind it), then the
// title's Play, tapped the frame before the run starts; past the minute of
// run time the replay runs on long enough for the runner to meet a hazard
// after its last swipe and for the game-over screen to commit the run. The
// recorder sets the run up once the intro is over, before the tap, and
// follows the run from the frame it starts.
inline constexpr unsigned long long kExitSetUpFrame = 100;
inline constexpr unsigned long long kExitStartFrame = 112;
inline constexpr long kExitFrames = kExitStartFrame + 125 * 60;

// The shell's status.
int RunExitReplay(const ExitRunFiles& files);
