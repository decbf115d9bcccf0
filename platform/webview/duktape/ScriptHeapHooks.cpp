#include "platform/webview/duktape/ScriptHeapHooks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int OrvexDuktapeTimedOut(void* udata)
{
    auto* state = static_cast<webview::ScriptHeapState*>(udata);
    if (state == nullptr || std::chrono::steady_clock::now() < state->deadline)
        return 0;
    if (state->graceChecks > 0)
    {
        --state->graceChecks;
        return 0;
    }
    return 1;
}

// A fatal error leaves the heap in no state to go on with (Duktape cannot
// unwind it): say why and stop, as the engine's own default would, but
// through our log stream.
extern "C" void OrvexDuktapeFatal(void*, const char* message)
{
    std::fprintf(stderr, "Page script engine: fatal error: %s\n", message != nullptr ? message : "(none)");
    std::fflush(stderr);
    std::abort();
}
