// A 64 MiB download from a loopback server, through an engine web transfer's
// callbacks against libcurl alone writing into memory.

#include "Classes/Orvex/WWWConnection.h"
#include "tests/support/LoopbackHttpServer.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <curl/curl.h>
#include <vector>

namespace
{
// Times the same 64 MiB GET through two clients that write into one kind of Sink. The server
// starts on the first call to DownloadUrl and is then shared by both benchmarks. Each iteration
// rewinds the sink, runs a transfer to its end and then checks the byte count. The buffer is
// allocated and zeroed before the timed loop, so its cost stays out of the result.
constexpr size_t kDownloadSize = 64 << 20;

struct Sink
{
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kDownloadSize);
    size_t filled = 0;

    void Append(const void* data, size_t length)
    {
        // Clamps the copy to the space left, so a longer body cannot write past the buffer; once
        // the sink is full, room is 0 and filled stays at kDownloadSize.
        const size_t room = std::min(length, bytes.size() - filled);
        std::memcpy(bytes.data() + filled, data, room);
        filled += room;
    }
};

const std::string& DownloadUrl()
{
    static LoopbackHttpServer server(
        [](const LoopbackRequest&)
        {
            LoopbackReply reply;
            reply.generatedBytes = kDownloadSize;
            return reply;
        });
    static const std::string url = server.Url("/download");
    return url;
}

void CheckComplete(benchmark::State& state, const Sink& sink)
{
    if (sink.filled != kDownloadSize)
        state.SkipWithError("the download is incomplete");
}

void DownloadOurs(benchmark::State& state)
{
    WebRequestCallbacks callbacks{};
    callbacks.reportData = [](void* record, const uint8_t* bytes, size_t length, uint32_t)
    { static_cast<Sink*>(record)->Append(bytes, length); };
    SetWebRequestCallbacks(callbacks);
    Sink sink;
    for (auto _ : state)
    {
        sink.filled = 0;
        OrvexWWWConnectionDelegate* transfer =
            CreateWebConnection(&sink, "GET", nullptr, DownloadUrl().c_str());
        StartWebConnection(transfer, nullptr, 0, 0);
        // The sink is filled by the reportData callback, so the transfer has to finish before it
        // is destroyed and before the byte count is read.
        WaitForWebConnection(transfer);
        DestroyWebConnection(transfer);
        CheckComplete(state, sink);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDownloadSize));
}

void DownloadBaseline(benchmark::State& state)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    Sink sink;
    for (auto _ : state)
    {
        sink.filled = 0;
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, DownloadUrl().c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(
            easy, CURLOPT_WRITEFUNCTION,
            +[](char* data, size_t size, size_t count, void* user)
            {
                static_cast<Sink*>(user)->Append(data, size * count);
                // libcurl takes any count other than the one it passed in as a write error and
                // aborts, so the whole chunk is reported as consumed.
                return size * count;
            });
        curl_easy_perform(easy);
        curl_easy_cleanup(easy);
        CheckComplete(state, sink);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDownloadSize));
}
} // namespace

// Wall time is used because a download is mostly waiting, which the CPU time of the calling thread
// would not show.
BENCHMARK(DownloadOurs)->Name("Download/ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DownloadBaseline)->Name("Download/baseline")->Unit(benchmark::kMillisecond)->UseRealTime();
