#pragma once

// What the exit test reads back: the recorder's run.log and probes.txt, the
// replay's swipes and the WAV capture.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A run.log line: its frame, its event and its other words by key.
struct RunLogLine
{
    uint64_t frame = 0;
    std::string event;
    std::map<std::string, std::string> words;

    const std::string& operator[](const std::string& key) const;
    long Number(const std::string& key) const;
    double Real(const std::string& key) const;
};
std::vector<RunLogLine> ReadRunLog(const std::string& path);

// A stroke of the replay: the frame its finger lifts and where it went, a
// tap where it lifts where it came down.
struct Swipe
{
    uint64_t frame = 0;
    char way = '?'; // u, d, l, r, or t for a tap
};
std::vector<Swipe> ReadSwipes(const std::string& inputPath);
// False, with the first line that is not, unless every line of the replay
// is a comment, a touch or a screenshot mark.
bool OnlyTouchesAndMarks(const std::string& inputPath, std::string& offending);

// A marked frame's probe points ("none" where the frame has nothing to probe).
struct ProbePoint
{
    bool present = false;
    int x = 0;
    int y = 0;
};
struct FrameProbe
{
    uint64_t frame = 0;
    std::string label;
    double fog = 0.0;
    bool whiteout = false;
    ProbePoint runner, road, coin;
};
std::vector<FrameProbe> ReadProbes(const std::string& path);

// The capture as mono samples at its rate.
struct Capture
{
    int rate = 0;
    std::vector<float> samples;
};
Capture ReadWav(const std::string& path);
// The tone's power (Goertzel) over each display-link frame's samples: frame
// f's entry covers [f / 60, (f + 1) / 60) seconds of the capture.
std::vector<double> TonePowerPerFrame(const Capture& capture, double frequency);

// An 8-bit RGBA picture, rows top first.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};
Picture ReadPng(const std::string& path);
std::string ReadFileBytes(const std::string& path);
