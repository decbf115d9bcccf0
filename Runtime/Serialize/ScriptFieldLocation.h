#pragma once

#include "Runtime/Serialize/TypeTree.h"

#include <cstdint>

// Where a script component's script reference ("m_Script", a child of the
// root) sits in its stored data, as its stored tree lays it out.
struct ScriptFieldLocation
{
    uint64_t offset = 0;     // from the object's first byte
    uint32_t pathIDSize = 0; // the reference's path id is 4 or 8 bytes wide
};

// False when a field of variable size comes first, when there is no such
// field, or when the reference is not a 4-byte file id and a 4- or 8-byte
// path id.
bool FindScriptField(const TypeTree& tree, ScriptFieldLocation& location);
