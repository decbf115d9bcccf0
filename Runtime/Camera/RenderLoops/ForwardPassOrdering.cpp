#include "Runtime/Camera/RenderLoops/ForwardPassEntry.h"
#include "Runtime/Camera/RenderLoops/RenderObjectOrdering.h"

namespace
{
// Walks the steps of an ordering: the first step whose values differ decides.
class OrderSteps
{
public:
    template <class T>
    OrderSteps& Ascending(T a, T b)
    {
        if (!m_Decided && a != b)
        {
            m_Decided = true;
            m_Before = a < b;
        }
        return *this;
    }
    template <class T>
    OrderSteps& Descending(T a, T b)
    {
        return Ascending(b, a);
    }
    bool Before() const { return m_Before; }

private:
    bool m_Decided = false;
    bool m_Before = false;
};

uint32_t OtherPassRank(const ForwardPassEntry& entry)
{
    return entry.IsFirstPass() ? 0u : 1u;
}

bool OpaqueBefore(const ForwardPassEntry& x, const RenderObjectData& a, const ForwardPassEntry& y,
                  const RenderObjectData& b, bool distanceSort)
{
    OrderSteps steps;
    steps.Ascending(a.sortingKey, b.sortingKey).Ascending(a.queue, b.queue).Ascending(OtherPassRank(x),
                                                                                      OtherPassRank(y));
    if (distanceSort)
        steps.Ascending(CoarseSortDistance(a.sortDistance), CoarseSortDistance(b.sortDistance));
    return steps.Ascending(a.lightmapIndices, b.lightmapIndices)
        .Descending(a.staticBatchID, b.staticBatchID)
        .Ascending(ShaderOrderID(a), ShaderOrderID(b))
        .Ascending(MaterialOrderID(a), MaterialOrderID(b))
        .Ascending(x.PassIndex(), y.PassIndex())
        .Descending(a.sortDistance, b.sortDistance)
        .Descending(a.secondarySortValue, b.secondarySortValue)
        .Ascending(x.objectIndex, y.objectIndex)
        .Before();
}

bool TransparentBefore(const ForwardPassEntry& x, const RenderObjectData& a, const ForwardPassEntry& y,
                       const RenderObjectData& b, bool distanceSort)
{
    OrderSteps steps;
    steps.Ascending(a.sortingKey, b.sortingKey)
        .Ascending(a.queue, b.queue)
        .Ascending(a.sortDistance, b.sortDistance)
        .Ascending(a.secondarySortValue, b.secondarySortValue)
        .Ascending(a.materialIndex, b.materialIndex)
        .Ascending(OtherPassRank(x), OtherPassRank(y));
    if (distanceSort)
        steps.Ascending(CoarseSortDistance(a.sortDistance), CoarseSortDistance(b.sortDistance));
    return steps.Ascending(a.lightmapIndices, b.lightmapIndices)
        .Descending(a.staticBatchID, b.staticBatchID)
        .Ascending(ShaderOrderID(a), ShaderOrderID(b))
        .Ascending(MaterialOrderID(a), MaterialOrderID(b))
        .Ascending(x.PassIndex(), y.PassIndex())
        .Ascending(x.objectIndex, y.objectIndex)
        .Before();
}
} // namespace

bool ForwardPassLess::operator()(const ForwardPassEntry& x, const ForwardPassEntry& y) const
{
    const RenderObjectData& a = queue[x.objectIndex];
    const RenderObjectData& b = queue[y.objectIndex];
    return opaque ? OpaqueBefore(x, a, y, b, distanceSort) : TransparentBefore(x, a, y, b, distanceSort);
}
