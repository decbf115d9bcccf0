#pragma once

#include "Runtime/Shaders/ShaderKeywordSet.h"

#include <atomic>
#include <cstdint>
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
// The name's index, registering it when new. A name beyond the limit gets
// -1, which every keyword set skips, and is reported once: the first name a
// full table refuses with the whole table listed, later ones by name only.
int GetIndex(const char* name);
// The name of a registered index, else the empty text.
const char* GetName(int index);
// The number of registered names.
int Count();
// Clears `out`, then enables every non-empty blank-separated name of the text.
void ParseKeywordString(std::string_view text, ShaderKeywordSet& out);

// A fixed name whose index is looked up once per table: code that sets the
// same keyword every frame then pays a load and a compare, not a locked
// search by name. A table destroyed and built again numbers names afresh,
// so the index is looked up again then. A name beyond the limit is never
// kept, so each use still asks (and reports) as GetIndex does.
class CachedIndex
{
public:
    explicit CachedIndex(const char* name) : m_Name(name) {}
    CachedIndex(const CachedIndex&) = delete;
    CachedIndex& operator=(const CachedIndex&) = delete;

    int Get() const;

private:
    const char* m_Name;
    // The table's generation in the high half, the index in the low half;
    // 0 while nothing is kept (generations start at 1).
    mutable std::atomic<uint64_t> m_Kept{0};
};
} // namespace ShaderKeywords
