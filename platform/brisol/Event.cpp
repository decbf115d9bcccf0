#include "platform/brisol/Event.h"

namespace brisol::detail
{

Mutex& InstanceEventMutex()
{
    // Never destroyed: events may be used while the process exits.
    static Mutex* mutex = new Mutex();
    return *mutex;
}

} // namespace brisol::detail
