#pragma once

#include <cstddef>
#include <cstdint>

// One caster draw of a shadow map. Draws group by pass key (pass and material
// batch together), then front to back from the light by sort key.
struct ShadowSortItem
{
    // High 16 bits: the caster's sorting group; low 14 bits: its light-space depth.
    uint32_t sortKey;
    // Bit 31: the caster node's flag; low 31 bits: the material's batching identity.
    uint32_t passKey;
    uint32_t casterIndex;
    uint32_t drawIndex;
};

inline bool operator<(const ShadowSortItem& a, const ShadowSortItem& b)
{
    return a.passKey != b.passKey ? a.passKey < b.passKey : a.sortKey < b.sortKey;
}

// Light-space depth in [0, 1] as the sort key's low bits.
uint32_t QuantizeShadowCasterDepth(float depth);

// At most this many sub-ranges are sorted on jobs; the rest inline.
constexpr int32_t kShadowSortSlots = 4;

// How many sort jobs a list of `count` items may use: none below 64 items,
// one more per doubling, four from 512.
int32_t CountShadowSortSlots(size_t count);

// Sorts the items (introsort) and returns once every sort job it started has
// finished; answers how many it started. The order is the same with or
// without workers: only equal items may land in another order.
int32_t SortShadowItems(ShadowSortItem* items, size_t count);
