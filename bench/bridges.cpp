// Reading and writing back a 100 KB game-centre score list (the answer the
// game reads at load: an array of score objects) with the plugin bridges'
// JSON codec, against nlohmann-json's parse and dump of the same text. Run
// with --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
// and compare the medians.
#include "platform/brisol/ReferenceCounts.h"
#include "scriptlibs/pluginjson/PluginJsonCodec.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <random>
#include <string>

namespace
{
std::string ScoreListText()
{
    std::mt19937 random(80);
    std::string scores;
    for (int rank = 1; scores.size() < 100 * 1024; ++rank)
    {
        const unsigned value = 1000000 - static_cast<unsigned>(rank) * 37 - random() % 37;
        if (rank > 1)
            scores += ", ";
        scores += "{\"playerId\":\"G:" + std::to_string(100000000 + random() % 900000000) + "\", \"alias\":\"runner " +
                  std::to_string(random() % 100000) + (rank % 7 == 0 ? " \\u00e9\\u00e8" : "") +
                  "\", \"value\":" + std::to_string(value) + ", \"formattedValue\":\"" + std::to_string(value / 1000) +
                  "," + std::to_string(1000 + value % 1000).substr(1) + "\", \"rank\":" + std::to_string(rank) +
                  ", \"date\":" + std::to_string(1419465600 + random() % 30000000) + "." +
                  std::to_string(random() % 1000) + "}";
    }
    return "[" + scores + "]";
}

const std::string& Text()
{
    static const std::string text = ScoreListText();
    return text;
}

void PluginJsonOurs(benchmark::State& state)
{
    // Receivers decode on the main thread, whose reference counts are the
    // plain biased ones.
    if (!brisol::OwnBiasedReferenceCounts())
        state.SkipWithError("not on the main thread");
    const brisol::Ref<brisol::String> text = brisol::NewStringFromUTF8(Text().data(), Text().size());
    if (ScriptLibs::PluginJsonCodec::ListFromJson(text).IsNull())
        state.SkipWithError("the score list does not read");
    for (auto _ : state)
    {
        brisol::Ref<brisol::String> written =
            ScriptLibs::PluginJsonCodec::Serialize(ScriptLibs::PluginJsonCodec::Deserialize(text));
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Text().size()));
}

void PluginJsonBaseline(benchmark::State& state)
{
    const std::string& text = Text();
    for (auto _ : state)
    {
        std::string written = nlohmann::json::parse(text).dump();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
} // namespace

BENCHMARK(PluginJsonOurs)->Name("PluginJson/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(PluginJsonBaseline)->Name("PluginJson/baseline")->Unit(benchmark::kMicrosecond);
