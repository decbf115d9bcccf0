#pragma once

#include <cstdint>

// The number of processors the platform reports, queried once; at least 1.
// Sizes the engine's two worker pools.
int32_t QueryProcessorCount();
