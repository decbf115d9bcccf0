#pragma once

// A synthesis spec: one `sound NAME` line per sub-sound, in bank order, each
// followed by indented `key: value` lines; `#` starts a comment.
//   sound Beep
//     kind: tone          # tone, sweep or noise
//     frequency: 440      # start frequency of a sweep
//     to: 880             # end frequency of a sweep
//     seed: 7             # noise
//     seconds: 0.25
//     rate: 44100
//     channels: 1
//     amplitude: 0.5
//     attack: 0.01        # linear envelope, seconds
//     release: 0.05
//     format: pcm16       # pcm8, pcm16 or float

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

struct SynthSound
{
    std::string name;
    int line = 0;
    std::string kind = "tone";
    double frequency = 440.0;
    double to = 440.0;
    unsigned seed = 1;
    double seconds = 1.0;
    unsigned rate = 44100;
    unsigned channels = 1;
    double amplitude = 0.5;
    double attack = 0.0;
    double release = 0.0;
    std::string format = "pcm16";
};

// The frames a sound renders to: its seconds at its rate, rounded.
inline uint64_t FrameCount(const SynthSound& sound)
{
    return uint64_t(std::llround(sound.seconds * sound.rate));
}

// Parses the spec text; on failure returns false with "file:line: text".
bool ParseSynthSpec(const std::string& file, const std::string& text, std::vector<SynthSound>& sounds,
                    std::string& error);
