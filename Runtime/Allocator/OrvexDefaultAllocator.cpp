/*
 * Instantiates the allocator for `LowLevelAllocator`, matching the header's `extern template`.
 */
#include "Runtime/Allocator/OrvexDefaultAllocator.h"

template class OrvexDefaultAllocator<LowLevelAllocator>;
