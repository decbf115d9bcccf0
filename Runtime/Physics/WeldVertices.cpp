/*
 * Merges bitwise equal vertices in one pass using a hash table of indices into the kept list. The
 * pass fills the remap first; positions and indices are rewritten only if something merged. For
 * positions A, B, A, C the remap is 0, 1, 0, 2, so index 3 becomes 2.
 */
#include "Runtime/Physics/WeldVertices.h"

#include <bit>
#include <cstring>

namespace
{
constexpr uint32_t kEmptySlot = 0xFFFFFFFFu;

uint32_t HashPosition(const Vector3f& p)
{
    uint32_t bits[3];
    std::memcpy(bits, &p, sizeof(bits));
    return (bits[0] * 73856093u) ^ (bits[1] * 19349663u) ^ (bits[2] * 83492791u);
}

// Compares bytes, in line with the hash: 0.0 and -0.0 stay apart, while identical NaN patterns
// merge.
bool SameBits(const Vector3f& a, const Vector3f& b)
{
    return std::memcmp(&a, &b, sizeof(Vector3f)) == 0;
}
} // namespace

bool WeldVertices(std::vector<Vector3f>& positions, std::vector<uint16_t>& indices, std::vector<uint16_t>& remap)
{
    // Open addressing in a power-of-two table at least twice the vertex count.
    const size_t tableSize = std::bit_ceil(positions.size() * 2 + 1);
    std::vector<uint32_t> table(tableSize, kEmptySlot);
    std::vector<Vector3f> kept;
    kept.reserve(positions.size());
    remap.assign(positions.size(), 0);
    for (size_t i = 0; i < positions.size(); ++i)
    {
        size_t slot = HashPosition(positions[i]) & (tableSize - 1);
        // Probing ends because over half the slots stay empty: 4 vertices give a table of 16.
        while (table[slot] != kEmptySlot && !SameBits(kept[table[slot]], positions[i]))
            slot = (slot + 1) & (tableSize - 1);
        if (table[slot] == kEmptySlot)
        {
            table[slot] = static_cast<uint32_t>(kept.size());
            kept.push_back(positions[i]);
        }
        remap[i] = static_cast<uint16_t>(table[slot]);
    }
    // On this return the remap is the identity.
    if (kept.size() == positions.size())
        return false;
    positions.swap(kept);
    for (uint16_t& index : indices)
    {
        // An index beyond the vertex array is left as it is.
        if (index < remap.size())
            index = remap[index];
    }
    return true;
}
