/*
 * Decides the order in which the forward loop's pass entries draw. ForwardPassLess looks up the
 * two queue objects and hands them to the opaque or the transparent ordering, which both compare
 * sorting key and queue first. The opaque one then groups by draw state and uses exact distance
 * late, while the transparent one puts distance before draw state. Object index settles what is
 * left, so the result does not depend on the sort being stable.
 */
#include "Runtime/Camera/RenderLoops/ForwardPassEntry.h"
#include "Runtime/Camera/RenderLoops/RenderObjectOrdering.h"

namespace
{
// One step of an ordering: negative when a goes first, positive when b
// does, 0 when the step cannot tell them apart.
template <class T>
int Ascending(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

template <class T>
int Descending(T a, T b)
{
    return Ascending(b, a);
}

// Puts first passes ahead of later ones, so among opaque entries of one queue the first passes of
// different objects can sit together.
uint32_t OtherPassRank(const ForwardPassEntry& entry)
{
    return entry.IsFirstPass() ? 0u : 1u;
}

// The steps both queues share once their own leading steps tie: pass kind,
// coarse distance, lightmaps, static batch, then draw state, so that passes
// that can share a batch end up side by side.
int CompareDrawState(const ForwardPassEntry& x, const RenderObjectData& a, const ForwardPassEntry& y,
                     const RenderObjectData& b, bool distanceSort)
{
    if (const int order = Ascending(OtherPassRank(x), OtherPassRank(y)))
        return order;
    if (distanceSort)
    {
        if (const int order =
                Ascending(CoarseSortDistance(a.sortDistance), CoarseSortDistance(b.sortDistance)))
            return order;
    }
    if (const int order = Ascending(a.lightmapIndices, b.lightmapIndices))
        return order;
    // Descending, so objects with a positive batch ID come before those with 0: 7, then 3, then 0.
    if (const int order = Descending(a.staticBatchID, b.staticBatchID))
        return order;
    // Equal pointers skip the ID lookups. Otherwise the IDs decide and not the addresses.
    if (a.shader != b.shader)
    {
        if (const int order = Ascending(ShaderOrderID(a), ShaderOrderID(b)))
            return order;
    }
    if (a.material != b.material)
    {
        if (const int order = Ascending(MaterialOrderID(a), MaterialOrderID(b)))
            return order;
    }
    // Separates the later passes of one object, whose object index is the same.
    if (const int order = Ascending(x.PassIndex(), y.PassIndex()))
        return order;
    return 0;
}

bool OpaqueBefore(const ForwardPassEntry& x, const RenderObjectData& a, const ForwardPassEntry& y,
                  const RenderObjectData& b, bool distanceSort)
{
    if (const int order = Ascending(a.sortingKey, b.sortingKey))
        return order < 0;
    if (const int order = Ascending(a.queue, b.queue))
        return order < 0;
    if (const int order = CompareDrawState(x, a, y, b, distanceSort))
        return order < 0;
    // Larger values go first here but smaller ones in the transparent ordering: of -20 and -5,
    // opaque takes -5 first and transparent -20.
    if (const int order = Descending(a.sortDistance, b.sortDistance))
        return order < 0;
    if (const int order = Descending(a.secondarySortValue, b.secondarySortValue))
        return order < 0;
    return x.objectIndex < y.objectIndex;
}

bool TransparentBefore(const ForwardPassEntry& x, const RenderObjectData& a, const ForwardPassEntry& y,
                       const RenderObjectData& b, bool distanceSort)
{
    if (const int order = Ascending(a.sortingKey, b.sortingKey))
        return order < 0;
    if (const int order = Ascending(a.queue, b.queue))
        return order < 0;
    if (const int order = Ascending(a.sortDistance, b.sortDistance))
        return order < 0;
    if (const int order = Ascending(a.secondarySortValue, b.secondarySortValue))
        return order < 0;
    if (const int order = Ascending(a.materialIndex, b.materialIndex))
        return order < 0;
    // Draw state counts only between entries equal in distance, secondary value and material slot,
    // since regrouping the others would change how they blend.
    if (const int order = CompareDrawState(x, a, y, b, distanceSort))
        return order < 0;
    return x.objectIndex < y.objectIndex;
}

} // namespace

bool ForwardPassLess::operator()(const ForwardPassEntry& x, const ForwardPassEntry& y) const
{
    const RenderObjectData& a = queue[x.objectIndex];
    const RenderObjectData& b = queue[y.objectIndex];
    return opaque ? OpaqueBefore(x, a, y, b, distanceSort) : TransparentBefore(x, a, y, b, distanceSort);
}
