// One ad request cycle of the ad library against the same work done plainly.
//   AdRequest/ours      the ad request URL, a loopback GET through the run-loop
//                       connection of the ad server communicator, and the ad
//                       configuration read from the answer's "X-" headers
//   AdRequest/baseline  the same URL text appended plainly, a fresh libcurl
//                       handle for the GET, the "X-" numbers read with strtod
#include "bench/adlib/AdLibraryBench.h"
#include "platform/foundation/RunLoop.h"
#include "publisher/AdnexaSDK/Internal/MPAdServerCommunicator.h"
#include "publisher/AdnexaSDK/Internal/MPAdServerURLBuilder.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdlib>
#include <map>

namespace
{
// Both cases put this same id into their URLs.
constexpr const char* kAdUnit = "agltb3B1Yi1pbmNyDQsSBFNpdGUY8fgRDA";

const std::vector<std::pair<std::string, std::string>> kAnswerHeaders = {
    {"X-Adtype", "html"},  {"X-Refreshtime", "30"}, {"X-Width", "320"},       {"X-Height", "50"},
    {"X-AdTimeout", "10"}, {"X-Imptracker", "http://127.0.0.1:1/imp"}, {"X-Clickthrough", "http://127.0.0.1:1/c"},
};

// The program's ad server, answering the ad request.
AdLibraryBench& Server()
{
    // The static's initializer runs once, so the answer is in place before the first request from
    // either case. The lambda spells out its reference return type because a deduced one would be
    // a plain value, and the bench would be copied.
    static AdLibraryBench& bench = []() -> AdLibraryBench&
    {
        AdLibraryBench& shared = TheAdLibraryBench();
        shared.server.Answer("/m/ad", LoopbackReply{200, "OK", kAnswerHeaders, "<html><body>ad</body></html>"});
        return shared;
    }();
    return bench;
}

// Turns the communicator's callbacks into flags the timing loop can poll. Both outcomes set done,
// so the loop ends either way, and failed tells them apart.
class Waiter : public adnexa::MPAdServerCommunicatorDelegate
{
public:
    void communicatorDidReceiveAdConfiguration(
        const std::shared_ptr<const adnexa::MPAdConfiguration>& configuration) override
    {
        refresh = configuration->refreshInterval;
        done = true;
    }
    void communicatorDidFailWithError(const adnexa::ErrorValue&) override { done = failed = true; }
    bool done = false;
    bool failed = false;
    double refresh = 0;
};

void AdRequestOurs(benchmark::State& state)
{
    // This comes before the communicator and the URL are built, since the bundle's Info.txt that
    // names the ad server must be written before its settings are read.
    Server();
    const auto waiter = std::make_shared<Waiter>();
    const auto communicator =
        adnexa::MPCoreInstanceProvider::sharedProvider().buildMPAdServerCommunicatorWithDelegate(waiter);
    for (auto _ : state)
    {
        // The reset has to precede loadURL: a request that fails at once may call back inside it,
        // and clearing the flag afterwards would leave the wait below without an end.
        waiter->done = false;
        communicator->loadURL(adnexa::MPAdServerURLBuilder::URLWithAdUnitID(kAdUnit, "", std::nullopt, false));
        while (!waiter->done)
            foundation::RunLoop::Main().RunTurn();
        // A request that fails at once (no server named) would time nothing.
        if (waiter->failed)
        {
            state.SkipWithError("the ad request failed");
            break;
        }
        benchmark::DoNotOptimize(waiter->refresh);
    }
}

// libcurl passes one whole header line per call, without a terminating zero, so the length comes
// from size * count. The status line and the closing blank line fail the "X-" test. "X-Width: 320"
// gives the key "X-Width", and colon + 2 skips the colon and the space. The value keeps its line
// ending, at which strtod stops.
size_t CollectHeader(char* text, size_t size, size_t count, void* user)
{
    const std::string line(text, size * count);
    const size_t colon = line.find(':');
    if (colon != std::string::npos && line.rfind("X-", 0) == 0)
        (*static_cast<std::map<std::string, std::string>*>(user))[line.substr(0, colon)] = line.substr(colon + 2);
    // Returning any other count would make libcurl abort the transfer.
    return size * count;
}

// Without a write callback libcurl would print the body to standard output.
size_t DropBody(char*, size_t size, size_t count, void*)
{
    return size * count;
}

void AdRequestBaseline(benchmark::State& state)
{
    const std::string base = "http://" + Server().host + "/m/ad";
    const std::string identifier = "ifa:A1B2C3D4-E5F6-4789-8ABC-DEF012345678";
    for (auto _ : state)
    {
        std::string url = base;
        url += "?v=8&udid=";
        url += identifier;
        url += "&id=";
        url += kAdUnit;
        url += "&nv=4.6.0&q=QLB_rp_age:0,QLB_rp_dev:iPhone7_2,QLB_rp_lang:en,QLB_rp_mon:0,QLB_rp_rvs:1";
        url += "&o=p&sc=2.0&z=+0000&ct=2&av=(null)&dn=iPhone7%2C2&w=750&h=1334&sor_nv=4.6.3";
        std::map<std::string, std::string> headers;
        // The handle keeps its connection only until cleanup, so each iteration pays for a new
        // one.
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, CollectHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, DropBody);
        curl_easy_perform(easy);
        curl_easy_cleanup(easy);
        // A missing header reads as an empty string and so as 0. The next line raises anything
        // below 10 to 10: 30 stays 30, 0 becomes 10.
        double refresh = std::strtod(headers["X-Refreshtime"].c_str(), nullptr);
        refresh = refresh < 10 ? 10 : refresh;
        benchmark::DoNotOptimize(refresh);
        benchmark::DoNotOptimize(std::strtod(headers["X-Width"].c_str(), nullptr));
        benchmark::DoNotOptimize(std::strtod(headers["X-Height"].c_str(), nullptr));
        benchmark::DoNotOptimize(std::strtod(headers["X-AdTimeout"].c_str(), nullptr));
    }
}
} // namespace

// Both cases spend part of their time waiting on the socket, which CPU time would leave out, so
// they are measured by wall clock.
BENCHMARK(AdRequestOurs)->Name("AdRequest/ours")->UseRealTime();
BENCHMARK(AdRequestBaseline)->Name("AdRequest/baseline")->UseRealTime();
