#pragma once

#include "Runtime/Shaders/ShaderKeywordSet.h"

#include <string_view>

// The process's keyword table: every keyword name gets a small index, the
// built-in names 0 to 31 in a fixed order, later names in order of first
// registration, at most ShaderKeywordSet::kMaxKeywords in all. Guarded by the
// shared name-table mutex.
namespace ShaderKeywords
{
constexpr int kBuiltinKeywordCount = 32;

// Builds the table with the built-in names; does nothing when it exists.
void Create();
// Frees the table and every name.
void Destroy();
// The name's index, registering it when new. A name beyond the limit is
// reported (once per distinct message) and gets -1, which every keyword set
// skips.
int GetIndex(const char* name);
// The name of a registered index, else the empty text.
const char* GetName(int index);
// The number of registered names.
int Count();
// Clears `out`, then enables every non-empty blank-separated name of the text.
void ParseKeywordString(std::string_view text, ShaderKeywordSet& out);
} // namespace ShaderKeywords
