// Reading and writing back a 200 KB save-like JSON text (a digest envelope
// around nested records of integers, floats, texts with escapes, flags and
// lists) with the game's codec, against nlohmann-json's insertion-ordered
// parse and dump of the same text.
#include "game/data/JsonText.h"
#include "platform/brisol/ReferenceCounts.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <random>
#include <string>

namespace
{
std::string SaveLikeText()
{
    std::mt19937 random(53);
    std::string records;
    for (int index = 0; records.size() < 200 * 1024; ++index)
    {
        if (index > 0)
            records += ',';
        records += "{\"id\":" + std::to_string(index) + ",\"coins\":" + std::to_string(random() % 1000000) +
                   ",\"ratio\":" + std::to_string(random() % 1000) + "." +
                   std::to_string(random() % 100 + 1) + ",\"name\":\"runner \\u00e9 " +
                   std::to_string(random()) + "\\n\"" + ",\"owned\":" + (random() % 2 ? "true" : "false") +
                   ",\"levels\":[" + std::to_string(random() % 30) + "," + std::to_string(random() % 30) +
                   "," + std::to_string(random() % 30) +
                   "],\"stats\":{\"runs\":" + std::to_string(random() % 500) +
                   ",\"best\":" + std::to_string(random()) + "}}";
    }
    return "{\"digest\":\"0123456789abcdef0123456789abcdef\",\"data\":{\"records\":[" + records + "]}}";
}

const std::string& Text()
{
    static const std::string text = SaveLikeText();
    return text;
}

void JsonRoundTripOurs(benchmark::State& state)
{
    // The game reads and writes its saves on the main thread, whose
    // reference counts are the plain biased ones.
    if (!brisol::OwnBiasedReferenceCounts())
        state.SkipWithError("not on the main thread");
    const brisol::Ref<brisol::String> text = brisol::NewStringFromUTF8(Text().data(), Text().size());
    for (auto _ : state)
    {
        std::string written = Game::JsonCodec::SerializeUTF8(Game::JsonText::Deserialize(text.Get()));
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}

void JsonRoundTripBaseline(benchmark::State& state)
{
    const std::string& text = Text();
    for (auto _ : state)
    {
        std::string written = nlohmann::ordered_json::parse(text).dump();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
} // namespace

BENCHMARK(JsonRoundTripOurs)->Name("JsonRoundTrip/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(JsonRoundTripBaseline)->Name("JsonRoundTrip/baseline")->Unit(benchmark::kMillisecond);
