// The platform layer's text conversion against the least work it could do.
#include "Runtime/PlatformEntry/UTFConversion.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
// Mostly ASCII, as engine paths, names and log lines are, with an accented
// letter, a currency sign and an emoji now and then.
std::string MostlyAsciiText()
{
    std::string text;
    const char* words[] = {"Assets/Scenes/Main.orvex ", "caf\xC3\xA9 ", "Player score ", "\xE2\x82\xAC", "runner ",
                           "\xF0\x9F\x8F\x83 ", "level0 loaded in 12 ms\n"};
    for (int i = 0; text.size() < 64 * 1024; ++i)
        text += words[i % 7];
    return text;
}

void Utf8ToUtf16Ours(benchmark::State& state)
{
    const std::string text = MostlyAsciiText();
    std::vector<char16_t> units(text.size());
    for (auto _ : state)
    {
        size_t count = 0;
        UTF8ToUTF16(text.data(), text.size(), units.data(), &count);
        benchmark::DoNotOptimize(units.data());
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Widens every byte as it stands: the floor any UTF-8 decoder is measured against.
void Utf8ToUtf16Baseline(benchmark::State& state)
{
    const std::string text = MostlyAsciiText();
    std::vector<char16_t> units(text.size());
    for (auto _ : state)
    {
        for (size_t i = 0; i < text.size(); ++i)
            units[i] = static_cast<unsigned char>(text[i]);
        benchmark::DoNotOptimize(units.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
} // namespace

BENCHMARK(Utf8ToUtf16Ours)->Name("Utf8ToUtf16/ours");
BENCHMARK(Utf8ToUtf16Baseline)->Name("Utf8ToUtf16/baseline");
