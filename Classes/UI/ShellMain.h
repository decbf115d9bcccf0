#pragma once
// The process entry of bilm:
//   bilm [--bundle DIR] [--headless] [--frames N] [--stepped] [--screenshots DIR] [--input FILE]
//        [--audio-capture FILE]
// plus the engine's own single-dash flags, which pass through to it.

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

// Runs the application; returns the process status.
int ShellMain(int argc, char** argv);
