/*
 * Works out the memory size from the system's page count and page size on the first call and keeps
 * the result.
 */
#include "platform/foundation/PhysicalMemory.h"

#include <unistd.h>

namespace foundation
{
int GetPhysicalMemoryMB()
{
    static const int megabytes = []
    {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGE_SIZE);
        if (pages <= 0 || pageSize <= 0)
            return 0;
        // Widened before multiplying; 1048576 pages of 4096 bytes give 4096.
        return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    }();
    return megabytes;
}
} // namespace foundation
