// The analytics signature every event the game logs carries, against HMAC
// alone. Compare with the median of alternated runs:
//   bench_publisher --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true
//   SignEvent/ours      "api_sig" of a 20-field event: the fields sorted,
//                       spaces made "+", each value parameter-encoded, the
//                       joined pairs URL-encoded, HMAC-SHA1, Base64, encoded
//   SignEvent/baseline  HMAC-SHA1 of that same base string on libcrypto directly
#include "publisher/analytics/VKASignature.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <string>

namespace
{
const std::string kSecret = "0f9e8d7c6b5a49382716f5e4d3c2b1a0";

// The fields of an ordinary event: the core tracking fields and a context.
foundation::Dictionary TwentyFields()
{
    return {
        {"UTCTime", "2026-01-01 12:34:56 03600 (GMT+0100)"},
        {"VKALibVersion", "3.1.12"},
        {"api_key", "b1lm-4pp-k3y"},
        {"app_version", "1.0.0"},
        {"bundle_id", "com.orvex.bilm"},
        {"data", "{ \"distance\" : \"1234\", \"coins\" : \"56\", \"cause\" : \"train\"  }"},
        {"ios_advertising_id", std::string(96, 'a')},
        {"ios_vendor_id", std::string(96, 'b')},
        {"is_lat", foundation::Number::Integer(0)},
        {"m_token", std::string(64, 'c')},
        {"machine", "iPhone7,2"},
        {"method", "run_end"},
        {"model", "iPhone"},
        {"onlineflag", "2"},
        {"os_version", "9.3"},
        {"session_hash", "A849EDDA-9311-4C7F-8040-E30E9BB350C7"},
        {"tag", "game_action"},
        {"timestamp", "1767270896"},
        {"mode", "endless run"},
        {"level", foundation::Number::Integer(7)},
    };
}

void SignEventOurs(benchmark::State& state)
{
    const foundation::Dictionary fields = TwentyFields();
    for (auto _ : state)
        benchmark::DoNotOptimize(analytics::AnalyticsSignature(fields, kSecret));
}

void SignEventBaseline(benchmark::State& state)
{
    const std::string base = analytics::AnalyticsBaseString(TwentyFields());
    const std::string key = kSecret + "&";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state)
    {
        HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(base.data()),
             base.size(), digest, &length);
        benchmark::DoNotOptimize(digest);
    }
}
} // namespace

BENCHMARK(SignEventOurs)->Name("SignEvent/ours");
BENCHMARK(SignEventBaseline)->Name("SignEvent/baseline");
