/*
 * Asks the platform for its processor count once and keeps the answer.
 */
#include "Runtime/Jobs/ProcessorCount.h"

#include "platform/foundation/SystemFacts.h"

int32_t QueryProcessorCount()
{
    static const int32_t count = foundation::GetSystemCPUCount();
    return count;
}
