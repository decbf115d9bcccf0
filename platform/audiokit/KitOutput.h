#pragma once

// Where mixed blocks go: interleaved float frames, opened once at start.

#include <memory>
#include <string>

namespace audiokit
{
class Output
{
public:
    virtual ~Output() = default;
    virtual int Open(int sampleRate, int channels, unsigned int blockFrames) = 0;
    virtual int Write(const float* frames, unsigned int count) = 0;
    virtual void Close() = 0;
    // Whether the writer blocks at the device's pace; the mixer thread paces the others.
    virtual bool Paced() const = 0;
};

std::unique_ptr<Output> MakeNullOutput();
std::unique_ptr<Output> MakeWavOutput(std::string path);
// ALSA's default PCM device.
std::unique_ptr<Output> MakeAlsaOutput();
} // namespace audiokit
