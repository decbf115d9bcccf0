#include "Runtime/Jobs/ProcessorCount.h"

#include <unistd.h>

int32_t QueryProcessorCount()
{
    static const int32_t count = []
    {
        const long online = sysconf(_SC_NPROCESSORS_ONLN);
        return online > 0 ? int32_t(online) : 1;
    }();
    return count;
}
