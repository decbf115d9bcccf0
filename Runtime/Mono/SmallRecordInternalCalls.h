#pragma once

// The native side of the hash text of OrvexEngine.Hash128 and the layer-name
// lookup of OrvexEngine.LayerMask.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace SmallRecordInternalCalls
{

// The four words laid out in order, little-endian, printed byte by byte as 32
// lower-case hexadecimal digits.
ScriptingStringRef Hash128_Internal_Hash128ToString(uint32_t word0, uint32_t word1, uint32_t word2,
                                                    uint32_t word3);
// The number of the layer of exactly that name; -1 when none has it (or the
// layer names are not loaded).
int32_t LayerMask_NameToLayer(brisol::String* layerName);

} // namespace SmallRecordInternalCalls
