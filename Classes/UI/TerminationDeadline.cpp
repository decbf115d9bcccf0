#include "Classes/UI/TerminationDeadline.h"

#include <csignal>
#include <unistd.h>

namespace
{
// Written before the wrapper is installed and read by the handlers; the
// deadline flag is also cleared when the run loop has taken the signal up.
struct sigaction g_WrappedHandler = {};
unsigned g_GraceSeconds = 0;
volatile sig_atomic_t g_DeadlineSet = 0;

void EndAsTerminated(int)
{
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(SIGTERM, &defaultAction, nullptr);
    raise(SIGTERM);
}

// Only async-signal-safe calls: the wrapped handler (itself one that only
// writes to the run loop's pipe), alarm and what EndAsTerminated calls. The
// first signal sets the deadline; later ones do not move it.
void WrapTermination(int signalNumber)
{
    if (g_WrappedHandler.sa_handler == SIG_IGN)
        return;
    if (g_WrappedHandler.sa_handler == SIG_DFL)
    {
        EndAsTerminated(signalNumber);
        return;
    }
    g_WrappedHandler.sa_handler(signalNumber);
    if (g_DeadlineSet == 0)
    {
        g_DeadlineSet = 1;
        alarm(g_GraceSeconds);
    }
}
} // namespace

void ArmTerminationDeadline(unsigned graceSeconds)
{
    g_GraceSeconds = graceSeconds;
    struct sigaction expiry = {};
    expiry.sa_handler = EndAsTerminated;
    sigemptyset(&expiry.sa_mask);
    sigaction(SIGALRM, &expiry, nullptr);

    struct sigaction wrapper = {};
    wrapper.sa_handler = WrapTermination;
    sigemptyset(&wrapper.sa_mask);
    struct sigaction current = {};
    sigaction(SIGTERM, nullptr, &current);
    if (current.sa_handler == WrapTermination)
        return;
    g_WrappedHandler = current;
    sigaction(SIGTERM, &wrapper, nullptr);
}

void DisarmTerminationDeadline()
{
    alarm(0);
    g_DeadlineSet = 0;
}
