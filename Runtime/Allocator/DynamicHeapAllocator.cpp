/*
 * Compiles the LowLevelAllocator version of the template, which the header declares extern.
 */
#include "Runtime/Allocator/DynamicHeapAllocator.h"

template class DynamicHeapAllocator<LowLevelAllocator>;
