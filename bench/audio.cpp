// Mixing one second of 32 voices at 48000 Hz, each a looping mono sound at its
// own rate (resampled linearly) and volume: the kit (a bank opened and played
// on its virtual clock) against a plain loop over the same PCM buffers.
#include "platform/audiokit/AudioBankFormat.h"
#include "platform/audiokit/KitSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace
{
constexpr int kVoices = 32;
constexpr int kOutputRate = 48000;
constexpr int kSourceRate = 44100;

// The tone is one second long at kSourceRate, a sine of amplitude 0.5 that turns 0.01 * (voice +
// 1) radians a sample: 0.01 for voice 0 and 0.32 for voice 31, so no two voices share a buffer's
// content.
std::vector<float> Tone(int voice)
{
    std::vector<float> samples(kSourceRate);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * float(std::sin(double(i) * 0.01 * (voice + 1)));
    return samples;
}

// Runs from 33075 Hz for voice 0 to about 60417 Hz for voice 31. Voices 0 to 16 fall below the
// output rate and the rest above it, so both kinds of resampling are measured.
float Rate(int voice)
{
    return float(kSourceRate) * (0.75f + 0.02f * float(voice));
}

float Volume(int voice)
{
    return 1.0f / float(voice + 2);
}

// A folder only this process can use: a fixed name in the shared temporary
// folder could be raced or planted by another user.
std::filesystem::path MakePrivateFolder()
{
    // mkdtemp overwrites the six X characters in place, so the pattern must be a mutable string;
    // after success the same string holds the folder's real name. On failure the caller gets an
    // empty path.
    std::string pattern = (std::filesystem::temp_directory_path() / "bench_audio.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}

void Mix32Ours(benchmark::State& state)
{
    const std::filesystem::path folder = MakePrivateFolder();
    if (folder.empty())
    {
        state.SkipWithError("cannot make a private temporary folder");
        return;
    }
    const std::string path = (folder / "mix32.bank").string();
    std::vector<audiokit::BankEntry> entries;
    std::vector<std::vector<uint8_t>> data;
    for (int voice = 0; voice < kVoices; ++voice)
    {
        const std::vector<float> tone = Tone(voice);
        audiokit::BankEntry entry;
        entry.format = audiokit::BankSampleFormat::PcmFloat;
        entry.channels = 1;
        entry.frequency = kSourceRate;
        entry.frames = tone.size();
        entries.push_back(entry);
        data.emplace_back(tone.size() * 4);
        std::memcpy(data.back().data(), tone.data(), data.back().size());
    }
    const std::vector<uint8_t> bank = audiokit::WriteBank(entries, data);
    // The stream is a temporary, destroyed at the end of this statement, so the bank is flushed
    // and closed before createSound opens it by path.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bank.data()), std::streamsize(bank.size()));

    audiokit::System* system = nullptr;
    audiokit::System::Create(&system);
    system->setOutput(audiokit::kOutputNoSound);
    system->setVirtualClock(true);
    system->setSoftwareFormat(kOutputRate, 8);
    system->setSoftwareChannels(kVoices);
    system->init(64, 0, nullptr);
    audiokit::Sound* container = nullptr;
    system->createSound(path.c_str(), audiokit::kModeLoopNormal, nullptr, &container);
    for (int voice = 0; voice < kVoices; ++voice)
    {
        audiokit::Sound* sound = nullptr;
        container->getSubSound(voice, &sound);
        audiokit::Channel* channel = nullptr;
        // Each channel starts paused, so its rate, volume and pan level are in place before any of
        // it is mixed.
        system->playSound(-1, sound, true, &channel);
        channel->setFrequency(Rate(voice));
        channel->setVolume(Volume(voice));
        channel->set3DPanLevel(0.0f);
        channel->setPaused(false);
    }
    for (auto _ : state)
    {
        // 48000 frames at 48000 Hz is one second of output, the same amount the baseline mixes in
        // an iteration.
        system->advanceVirtualClock(kOutputRate);
        system->update();
    }
    // The system goes before the folder, so the bank file is not deleted while the system that
    // opened it still exists.
    system->release();
    std::filesystem::remove_all(folder);
}

void Mix32Baseline(benchmark::State& state)
{
    std::vector<std::vector<float>> tones;
    for (int voice = 0; voice < kVoices; ++voice)
        tones.push_back(Tone(voice));
    // Positions outlive an iteration, so each voice carries on from where the last second ended,
    // as a playing channel does.
    std::vector<double> positions(kVoices, 0.0);
    std::vector<float> out(size_t(kOutputRate) * 2);
    for (auto _ : state)
    {
        std::fill(out.begin(), out.end(), 0.0f);
        for (int voice = 0; voice < kVoices; ++voice)
        {
            const std::vector<float>& tone = tones[size_t(voice)];
            // Source samples per output frame: 33075 / 48000 = 0.689 for voice 0, about 1.259 for
            // voice 31.
            const double step = double(Rate(voice)) / kOutputRate;
            const float volume = Volume(voice);
            double position = positions[size_t(voice)];
            for (int i = 0; i < kOutputRate; ++i)
            {
                const size_t i0 = size_t(position);
                // The last sample is interpolated towards the first: with i0 = 44099, i1 becomes
                // 0, which closes the loop without reading past the end.
                const size_t i1 = i0 + 1 < tone.size() ? i0 + 1 : 0;
                const float frac = float(position - double(i0));
                const float s = (tone[i0] + (tone[i1] - tone[i0]) * frac) * volume;
                out[2 * size_t(i)] += s;
                out[2 * size_t(i) + 1] += s;
                position += step;
                // One subtraction is enough because a step is far shorter than the tone. It keeps
                // position below tone.size(), which the indexing above relies on.
                if (position >= double(tone.size()))
                    position -= double(tone.size());
            }
            positions[size_t(voice)] = position;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
} // namespace

BENCHMARK(Mix32Ours)->Name("Mix32/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(Mix32Baseline)->Name("Mix32/baseline")->Unit(benchmark::kMillisecond);
