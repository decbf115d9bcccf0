#pragma once
// Reports every launch and every return to the foreground to the ad server's
// "/m/open" with "&st=1"; the answer is ignored. Started by the library's
// start-up call. Main thread only.

#include <string>

namespace adnexa
{
class MPSessionTracker
{
public:
    // Observes the application's did-finish-launching and
    // will-enter-foreground notifications; a second call changes nothing.
    static void load();
    static void trackEvent();
    static std::string URL();
};
} // namespace adnexa
