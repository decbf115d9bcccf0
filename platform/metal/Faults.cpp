/*
 * Keeps one process-wide fault record; resetting overwrites it in place, so references stay valid.
 */
#include "platform/metal/Faults.h"

namespace metalkit
{
InjectedFaults& Faults()
{
    static InjectedFaults faults;
    return faults;
}

void ResetFaults()
{
    Faults() = InjectedFaults{};
}
} // namespace metalkit
