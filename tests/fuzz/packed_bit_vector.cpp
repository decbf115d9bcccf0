// A packed stream as a mesh file stores it: item count, bit size, range and
// start from the first 13 bytes, the stored bits after them. Every unpack
// either reads inside the stored bytes or refuses.
#include "FuzzSupport.h"

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Meshes/PackedBitVector.h"

#include <cstring>
#include <vector>

namespace
{
// Callers bound item counts by what they decode (a mesh by its vertex limit)
// before sizing a destination; the harness does the same.
constexpr uint32_t kMaxItems = 1u << 18;
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    if (size < 14)
        return 0;
    PackedBitVector packed;
    memcpy(&packed.m_NumItems, data, 4);
    packed.m_BitSize = data[4];
    memcpy(&packed.m_Range, data + 5, 4);
    memcpy(&packed.m_Start, data + 9, 4);
    const uint32_t itemsPerChunk = data[13] % 5 + 1;
    packed.m_Data.assign(data + 14, data + size);
    packed.m_NumItems %= kMaxItems;

    std::vector<uint32_t> ints(packed.m_NumItems);
    std::vector<uint16_t> shorts(packed.m_NumItems);
    std::vector<float> floats(packed.m_NumItems + itemsPerChunk);
    std::vector<Quaternionf> quats(packed.m_NumItems);
    packed.UnpackInts(ints.data());
    packed.UnpackInts(shorts.data());
    packed.UnpackFloats(floats.data(), itemsPerChunk, itemsPerChunk * sizeof(float), 0, -1);
    packed.UnpackFloats(floats.data(), 1, sizeof(float), packed.m_NumItems / 2, 1);
    packed.UnpackQuats(quats.data());
    return 0;
}
