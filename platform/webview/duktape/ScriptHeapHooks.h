#pragma once
// What a script heap's user data points at: the moment the script now running
// must stop by, and the bytes the heap holds. Duktape asks OrvexDuktapeTimedOut every few thousand
// instructions; past the deadline the script is ended with a RangeError, and
// the check keeps failing until the caller moves the deadline, so a script
// that catches the error cannot go on. A script may be given a few checks of
// grace past the deadline (counted, not timed, so a short script given once
// the deadline has passed still ends on every run, however loaded the
// machine). The steady clock is used, not the clock service: virtual time
// stands still while a script runs.

#include <chrono>
#include <cstddef>

namespace webview
{
struct ScriptHeapState
{
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    size_t allocated = 0;
    unsigned graceChecks = 0;
};
} // namespace webview
