#pragma once
// The process entry of bilm:
//   bilm [--bundle DIR] [--headless] [--frames N] [--stepped] [--screenshots DIR] [--input FILE]
//        [--audio-capture FILE]
// plus the engine's own single-dash flags, which pass through to it.

#include <cstdint>
#include <functional>
#include <string>

struct ShellOptions
{
    std::string bundle;
    bool headless = false;
    // Display-link frames to run before terminating; 0 runs until closed.
    long frames = 0;
    bool stepped = false;
    std::string screenshots;
    std::string input;
    // The mix is written to this WAV file instead of the sound device.
    std::string audioCapture;
    bool help = false;
    bool version = false;
};

// False with `error` for an unknown "--" option or a missing or bad value.
bool ParseShellOptions(int argc, const char* const* argv, ShellOptions& options, std::string* error);

// Called after each display-link frame with the frames so far, once the
// input replay has applied that frame's events (a host running the shell in
// its own process acts on the game between frames through it).
using ShellFrameHook = std::function<void(uint64_t frames)>;

// Runs the application; returns the process status.
int ShellMain(int argc, char** argv, const ShellFrameHook& afterFrame = nullptr);
