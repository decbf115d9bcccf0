/*
 * Chooses what a renderer is lit by: one set of spherical harmonics for ambient light, and two
 * reflection probe entries with a blend factor. For reflections, control runs from the renderer's
 * settings through its anchor to a weighing of the probe boxes, a sort by rank and a copy of the
 * first two. The manager's box and data arrays are parallel, so one cube probe index serves both.
 * The only state written back to a renderer is its light probe index.
 */
#include "Runtime/Lighting/RendererProbes.h"

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Lighting/LightmapSettings.h"
#include "Runtime/Transform/Transform.h"

#include <algorithm>
#include <vector>

namespace
{
struct Candidate
{
    int32_t probe; // cube probe index
    // An overlap volume, not a fraction; a forced probe simply carries 1.
    float weight;
    int32_t importance;
};

MinMaxAABB ToMinMax(const Vector3f& center, const Vector3f& extents)
{
    return MinMaxAABB(center - extents, center + extents);
}

// Shared faces count as inside, so two equal boxes each contain the other and the caller's first
// test decides.
bool IsInside(const MinMaxAABB& inner, const MinMaxAABB& outer)
{
    return inner.m_Min.x >= outer.m_Min.x && inner.m_Min.y >= outer.m_Min.y && inner.m_Min.z >= outer.m_Min.z &&
           inner.m_Max.x <= outer.m_Max.x && inner.m_Max.y <= outer.m_Max.y && inner.m_Max.z <= outer.m_Max.z;
}

// Higher importance first; at equal importance the clearly heavier overlap,
// then the box whose centre is nearer the bounds' centre.
bool ComesBefore(const Candidate& a, const Candidate& b, const dynamic_array<ProbeBox>& boxes, const Vector3f& center)
{
    if (a.importance != b.importance)
        return a.importance > b.importance;
    const float difference = a.weight - b.weight;
    // Weights less than about 0.003 apart count as equal: 2.000 and 2.002 differ by 0.002, whose
    // square is 0.000004, so the nearer centre decides.
    if (difference * difference > 0.00001f)
        return a.weight > b.weight;
    return SqrMagnitude(boxes[static_cast<size_t>(a.probe)].center - center) <
           SqrMagnitude(boxes[static_cast<size_t>(b.probe)].center - center);
}

// Returns the share of a, the first probe; the second entry gets the rest. A null c means there
// was no second candidate.
float CalcProbeBlendFactor(const Candidate& a, const Candidate* c, const dynamic_array<ProbeBox>& boxes,
                           const AABB& bounds, int32_t usage)
{
    const Vector3f& e = bounds.m_Extent;
    // Extents are half sizes, hence the 8. The floor keeps the divisions below finite for flat
    // bounds.
    const float volume = std::max(0.00001f, 8.0f * e.x * e.y * e.z);
    if (c != nullptr && c->weight > 0.0f)
    {
        // The more important probe gets the part of the bounds it covers: 6 of a volume of 8 gives
        // it 0.75, however much the other one overlaps.
        if (a.importance != c->importance)
            return a.importance > c->importance ? a.weight / volume : 1.0f - c->weight / volume;
        const ProbeBox& boxA = boxes[static_cast<size_t>(a.probe)];
        const ProbeBox& boxC = boxes[static_cast<size_t>(c->probe)];
        const MinMaxAABB minMaxA = ToMinMax(boxA.center, boxA.extents);
        const MinMaxAABB minMaxC = ToMinMax(boxC.center, boxC.extents);
        // With nested boxes the inner one gets its covered part and the outer one the remainder.
        // If c is the inner box and covers 2 of 8, a gets 0.75.
        if (IsInside(minMaxA, minMaxC))
            return a.weight / volume;
        if (IsInside(minMaxC, minMaxA))
            return 1.0f - c->weight / volume;
        // Neither box contains the other, so the overlaps are compared directly: 6 against 2 gives
        // 0.75.
        return a.weight / (a.weight + c->weight);
    }
    // With a single candidate the second entry is the default's, so the uncovered part of the
    // bounds fades to it.
    if (usage == kReflectionProbesBlendWithDefault)
        return std::clamp(a.weight / volume, 0.0f, 1.0f);
    return 1.0f;
}

// The index is tested against -1 because the caller uses it to address the cube probe arrays.
const ReflectionProbe* FindCubeProbeOf(const ReflectionProbes& manager, int32_t transformID)
{
    for (const ReflectionProbe* probe : manager.GetProbes())
    {
        if (probe->transform.GetInstanceID() == transformID && probe->type == kReflectionProbeCube &&
            probe->dataIndex != -1)
            return probe;
    }
    return nullptr;
}
} // namespace

bool RendererUsesLightProbes(const BaseRenderer& renderer, bool sceneHasCells, bool sceneHasProbes)
{
    const int32_t usage = renderer.GetLightProbeUsage();
    const bool applies = (usage == 1 && sceneHasCells) || (usage == 2 && sceneHasProbes);
    // Both lightmap indices must lie at or above the "none" value; a renderer with either kind of
    // lightmap takes no light probes.
    return applies && renderer.GetLightmapIndex() >= kLightmapIndexNone &&
           renderer.GetLightmapIndexDynamic() >= kLightmapIndexNone;
}

bool EvaluateRendererLightProbe(BaseRenderer& renderer, const Vector3f& defaultPosition, SphericalHarmonicsL2& out)
{
    const LightmapSettings* settings = GetLightmapSettings();
    if (settings == nullptr)
        return false;
    switch (renderer.GetLightProbeUsage())
    {
    case 2:
        return settings->GetLightProbeByIndex(renderer.GetLightProbeIndex(), out);
    case 1:
    {
        const Transform* anchor = PPtr<Transform>(renderer.GetProbeAnchor()).Dereference();
        const Vector3f position = anchor != nullptr ? anchor->GetPosition() : defaultPosition;
        // The stored index is a cell here but a probe in the case above. It goes into the
        // interpolation and is stored again afterwards, so this call modifies the renderer and
        // must not run twice at once on the same one.
        int32_t cell = renderer.GetLightProbeIndex();
        settings->InterpolateLightProbe(position, cell, out);
        renderer.SetLightProbeIndex(cell);
        return true;
    }
    default:
        return false;
    }
}

void GetRendererSH(BaseRenderer& renderer, const Vector3f& boundsCenter, const SphericalHarmonicsL2& ambientProbe,
                   bool sceneHasLightProbes, SphericalHarmonicsL2& out)
{
    if (sceneHasLightProbes && EvaluateRendererLightProbe(renderer, boundsCenter, out))
        return;
    // Also reached when the scene has light probes but the renderer's usage is neither 1 nor 2, or
    // no lightmap settings exist.
    out = ambientProbe;
}

void GetRendererProbeBlend(const BaseRenderer& renderer, const AABB& worldBounds, const ProbeBlend& defaultBlend,
                           ProbeBlend& out)
{
    const ReflectionProbes* manager = GetReflectionProbesPtr();
    // This early exit uses the caller's default blend; the fallbacks further down take the
    // manager's own.
    if (renderer.GetReflectionProbeUsage() <= kReflectionProbesOff || manager == nullptr)
    {
        out = defaultBlend;
        return;
    }
    BlendProbesForRenderer(*manager, worldBounds, renderer.GetProbeAnchor(), renderer.GetReflectionProbeUsage(), out);
}

void BlendProbesForRenderer(const ReflectionProbes& manager, const AABB& bounds, int32_t anchorTransformID,
                            int32_t usage, ProbeBlend& out)
{
    AABB anchored = bounds;
    const Transform* anchor = PPtr<Transform>(anchorTransformID).Dereference();
    if (anchor == nullptr)
    {
        SelectAndBlendProbes(manager, anchored, nullptr, usage, out);
        return;
    }
    // An anchor that carries a cube probe itself selects that probe outright, whatever the
    // overlaps are, and the bounds stay where the renderer is.
    if (const ReflectionProbe* own = FindCubeProbeOf(manager, anchorTransformID))
    {
        const ForcedReflectionProbe forced{own->dataIndex, own->importance};
        SelectAndBlendProbes(manager, anchored, &forced, usage, out);
        return;
    }
    // Only the centre moves; the renderer's size still determines the overlap volumes.
    anchored.m_Center = anchor->GetPosition();
    SelectAndBlendProbes(manager, anchored, nullptr, usage, out);
}

void SelectAndBlendProbes(const ReflectionProbes& manager, const AABB& bounds, const ForcedReflectionProbe* forced,
                          int32_t usage, ProbeBlend& out)
{
    const dynamic_array<ProbeBox>& boxes = manager.GetCubeProbeBoxes();
    const dynamic_array<CubeProbeData>& data = manager.GetCubeProbeData();
    if (boxes.empty())
    {
        out = manager.GetDefaultBlend();
        return;
    }
    std::vector<Candidate> candidates;
    // A forced index outside the array is ignored and the overlap search runs instead.
    if (forced != nullptr && forced->dataIndex >= 0 && static_cast<size_t>(forced->dataIndex) < boxes.size())
    {
        candidates.push_back({forced->dataIndex, 1.0f, forced->importance});
        // Makes the blend factor 1 below, so the forced probe is used alone.
        usage = kReflectionProbesSimple;
    }
    else
    {
        for (size_t i = 0; i < boxes.size(); ++i)
        {
            const float weight = CalcProbeOverlapWeight(bounds, boxes[i]);
            // Boxes that miss the bounds weigh -1 and drop out here.
            if (weight > 0.0f)
                candidates.push_back({static_cast<int32_t>(i), weight, data[i].importance});
        }
    }
    if (candidates.empty())
    {
        out = manager.GetDefaultBlend();
        return;
    }
    // Insertion sort: the order's weight tolerance is not transitive, which a
    // library sort may not be given.
    for (size_t i = 1; i < candidates.size(); ++i)
    {
        for (size_t j = i; j > 0 && ComesBefore(candidates[j], candidates[j - 1], boxes, bounds.m_Center); --j)
            std::swap(candidates[j], candidates[j - 1]);
    }

    for (size_t i = 0; i < 2; ++i)
    {
        if (i >= candidates.size())
        {
            // With one candidate, the second slot takes the default's second entry, not its first.
            out.entries[i] = manager.GetDefaultBlend().entries[i];
            continue;
        }
        const size_t probe = static_cast<size_t>(candidates[i].probe);
        out.entries[i] = {boxes[probe].center, boxes[probe].extents, data[probe].textureID, data[probe].hdrDecode,
                          data[probe].position,  data[probe].boxProjection};
    }
    out.blendFactor = usage == kReflectionProbesSimple
                          ? 1.0f
                          : CalcProbeBlendFactor(candidates[0], candidates.size() > 1 ? &candidates[1] : nullptr,
                                                 boxes, bounds, usage);
    // Grows box-projected entries until they enclose the bounds: a box from -5 to 5 and bounds
    // from 4 to 7 on one axis give -5 to 7, so centre 1 and extent 6. This alters the copies in
    // out, never the manager's boxes.
    for (ProbeBlendEntry& entry : out.entries)
    {
        if (entry.boxProjection <= 0.0f)
            continue;
        MinMaxAABB box = ToMinMax(entry.boxCenter, entry.boxExtents);
        box.Encapsulate(bounds.GetMin());
        box.Encapsulate(bounds.GetMax());
        entry.boxCenter = box.GetCenter();
        entry.boxExtents = box.GetExtent();
    }
}

float CalcProbeOverlapWeight(const AABB& bounds, const ProbeBox& box)
{
    const MinMaxAABB a(bounds);
    const MinMaxAABB b = ToMinMax(box.center, box.extents);
    const Vector3f low = Max(a.m_Min, b.m_Min);
    const Vector3f high = Min(a.m_Max, b.m_Max);
    // The test is strict, so boxes that merely touch pass with a volume of 0.
    if (low.x > high.x || low.y > high.y || low.z > high.z)
        return -1.0f;
    const Vector3f size = high - low;
    // The floor keeps touching boxes and flat renderers as candidates: an overlap of 2 by 0 by 3
    // weighs 0.00001 rather than 0, which the caller would reject.
    return std::max(size.x * size.y * size.z, 0.00001f);
}
