/*
 * Renders a sound frame by frame: a noise or sine value is scaled by amplitude and envelope, then
 * encoded once per channel. Phase and noise state carry over from one frame to the next, so frames
 * must be produced in order.
 */
#include "tools/orvex-audio/Synthesis.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr double kTwoPi = 6.283185307179586;

// A small deterministic generator (xorshift32) so a seed gives the same noise everywhere.
struct Noise
{
    uint32_t state;
    // Xorshift never leaves a zero state, so seed 0 is replaced by a fixed nonzero one.
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    double Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 2147483647.5 - 1.0;
    }
};

// Where attack and release overlap, the smaller gain wins. For a 1 second sound with release 0.05,
// t = 0.99 leaves 0.01 and gives a gain of 0.2.
double Envelope(const SynthSound& sound, double t)
{
    double gain = 1.0;
    if (sound.attack > 0.0 && t < sound.attack)
        gain = t / sound.attack;
    const double left = sound.seconds - t;
    if (sound.release > 0.0 && left < sound.release)
        gain = std::min(gain, std::max(0.0, left / sound.release));
    return gain;
}

void PutSample(std::vector<uint8_t>& data, const std::string& format, double value)
{
    value = std::clamp(value, -1.0, 1.0);
    // 8-bit samples are unsigned around 128: -1, 0 and 1 become 1, 128 and 255.
    if (format == "pcm8")
        data.push_back(uint8_t(std::lround(value * 127.0) + 128));
    else if (format == "pcm16")
    {
        const int16_t s = int16_t(std::lround(value * 32767.0));
        // Low byte first, whatever the host's byte order.
        data.push_back(uint8_t(uint16_t(s)));
        data.push_back(uint8_t(uint16_t(s) >> 8));
    }
    else
    {
        const float f = float(value);
        uint8_t bytes[4];
        std::memcpy(bytes, &f, 4);
        data.insert(data.end(), bytes, bytes + 4);
    }
}
} // namespace

void Synthesise(const SynthSound& sound, audiokit::BankEntry& entry, std::vector<uint8_t>& data)
{
    entry.format = sound.format == "pcm8"    ? audiokit::BankSampleFormat::Pcm8
                   : sound.format == "pcm16" ? audiokit::BankSampleFormat::Pcm16
                                             : audiokit::BankSampleFormat::PcmFloat;
    entry.channels = sound.channels;
    entry.frequency = sound.rate;
    entry.frames = FrameCount(sound);
    data.clear();
    Noise noise(sound.seed);
    double phase = 0.0;
    for (uint64_t i = 0; i < entry.frames; ++i)
    {
        const double t = double(i) / sound.rate;
        double value = 0.0;
        if (sound.kind == "noise")
            value = noise.Next();
        else
        {
            value = std::sin(phase);
            // Dividing by seconds is safe here: the loop runs only when there are frames, which
            // needs a length above zero.
            const double f = sound.kind == "sweep" ? sound.frequency + (sound.to - sound.frequency) * (t / sound.seconds)
                                                   : sound.frequency;
            // Phase is accumulated from the current frequency, which keeps a sweep's wave
            // continuous; the wrap at one turn keeps it small over long sounds. At 440 Hz and
            // 44100 frames a second each step is about 0.0627 radians.
            phase = std::fmod(phase + kTwoPi * f / sound.rate, kTwoPi);
        }
        value *= sound.amplitude * Envelope(sound, t);
        // Channels are interleaved and all carry the same value.
        for (unsigned c = 0; c < sound.channels; ++c)
            PutSample(data, sound.format, value);
    }
}
