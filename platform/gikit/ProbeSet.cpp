/*
 * Create checks its arguments and the core's weights before allocating, so a finished ProbeSet has
 * probe and system indices that are in range.
 */
#include "platform/gikit/ProbeSet.h"

#include "platform/gikit/KitMemory.h"

namespace gikit
{
namespace
{
constexpr const char* kLabel = "ProbeSet";
}

// The core and the output are kept as bare pointers and must outlive their use here; the positions
// are copied.
ProbeSet::ProbeSet(const RadProbeSetCore* core, const float* positions, int count, float* output)
    : m_Core(core), m_Positions(positions, positions + static_cast<size_t>(count) * 4), m_Count(count),
      m_Output(output), m_Results(static_cast<size_t>(count) * kProbeOutputFloats, 0.0f)
{
}

ProbeSet* ProbeSet::Create(const RadProbeSetCore* core, const float* positions, int count, int outputOrder,
                           float* output)
{
    if (!core || count < 0 || core->HeaderWord(0) != count || outputOrder != kProbeOutputOrder)
        return nullptr;
    if (count > 0 && (!positions || !output))
        return nullptr;
    const DataBlock& weights = core->blocks[0];
    // Without block 2 there are 0 systems, so a single weight is enough to refuse the core.
    int systems = core->blocks[2].data ? core->blocks[2].length / 16 : 0;
    const auto* weight = static_cast<const ProbeWeight*>(weights.data);
    for (int i = 0, n = weights.data ? weights.length / 16 : 0; i < n; ++i)
        if (weight[i].probe >= static_cast<uint32_t>(count) ||
            weight[i].system >= static_cast<uint32_t>(systems))
            return nullptr;
    return NewObject<ProbeSet>(kLabel, core, positions, count, output);
}

// Uses the same label as the allocation in Create; the object is gone afterwards.
void ProbeSet::Release()
{
    DeleteObject(this, kLabel);
}
} // namespace gikit
