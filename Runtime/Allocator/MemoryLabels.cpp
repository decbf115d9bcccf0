/*
 * Maps a label number to its name through a table expanded from the same list as the enum.
 */
#include "Runtime/Allocator/MemoryLabels.h"

namespace
{
const char* const kMemLabelNames[kMemLabelCount] = {
#define ORVEX_LABEL_NAME(name) #name,
    ORVEX_MEMORY_LABELS(ORVEX_LABEL_NAME)
#undef ORVEX_LABEL_NAME
};
} // namespace

const char* GetMemLabelName(MemLabelId label)
{
    if (label >= 0 && label < kMemLabelCount)
        return kMemLabelNames[label];
    return "Custom";
}
