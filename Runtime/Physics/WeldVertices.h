#pragma once

#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <vector>

// Merges vertices with exactly equal positions: the first occurrence of each
// position stays, in order, the array is compacted and every index is
// rewritten through `remap` (old vertex to new). Answers false, changing
// nothing, when no two positions were equal.
bool WeldVertices(std::vector<Vector3f>& positions, std::vector<uint16_t>& indices, std::vector<uint16_t>& remap);
