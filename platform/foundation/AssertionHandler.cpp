#include "platform/foundation/AssertionHandler.h"

#include <cstdio>
#include <deque>
#include <iterator>
#include <mutex>

namespace foundation
{
namespace
{
// The sink keeps only the newest failures: a failure repeated every frame
// must not grow it without bound.
constexpr size_t kMaxRecordedFailures = 1024;

std::mutex g_SinkMutex;
std::deque<std::string> g_Failures;
} // namespace

void HandleAssertionFailure(const char* description)
{
    const char* text = description != nullptr ? description : "";
    std::fprintf(stderr, "*** Assertion failure: %s\n", text);
    std::lock_guard<std::mutex> lock(g_SinkMutex);
    if (g_Failures.size() == kMaxRecordedFailures)
        g_Failures.pop_front();
    g_Failures.emplace_back(text);
}

std::vector<std::string> TakeAssertionFailures()
{
    std::lock_guard<std::mutex> lock(g_SinkMutex);
    std::vector<std::string> taken(std::make_move_iterator(g_Failures.begin()),
                                   std::make_move_iterator(g_Failures.end()));
    g_Failures.clear();
    return taken;
}
} // namespace foundation
