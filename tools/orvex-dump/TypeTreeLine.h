#pragma once

#include "Runtime/Serialize/TypeTree.h"

#include <cstdint>
#include <string>

// One node of a type tree as the tools print it: indented by its level, then
// "name (type) size N version V flags 0xF", and " array" for an array node.
std::string TypeTreeLine(const TypeTree& tree, uint32_t index);
