/*
 * Builds axis-aligned boxes around widgets by visiting four transformed corners of each and
 * keeping the lowest and highest coordinates. The public functions share the corner walk and the
 * min/max accumulator, and differ in the space the corners are measured in: world space as they
 * come, or one step further through the root's world-to-local matrix. The walk's widget count
 * decides whether the accumulator may be read.
 */
#include "toolkit/UIWidgetBounds.h"

#include "scriptapi/Matrix4x4.h"
#include "toolkit/UIWidget.h"

#include <algorithm>
#include <limits>

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Bounds;
using OrvexEngine::Transform;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{

// Calls `visit` with the world position of each corner of every active
// widget below the transform; answers how many widgets there were.
template <typename Visit>
size_t VisitWidgetCorners(const Ref<Transform>& transform, Visit visit)
{
    Ref<brisol::ArrayOf<Ref<UIWidget>>> widgets = transform->GetComponentsInChildren<UIWidget>(false);
    const size_t count = widgets.IsNull() ? 0 : widgets->GetLength();
    for (size_t index = 0; index < count; ++index)
    {
        Ref<UIWidget> widget = Ref<UIWidget>::FromObject(widgets->GetObject(index).Get());
        const Vector2 size = widget->get_sizeScale();
        const Vector2 shift = widget->get_pivotShift();
        // The local rectangle runs from (0, 0) to (w, -h) before the pivot shift, which is a
        // fraction of the size. With size (100, 40), shift (0, 0) puts the centre at (50, -20),
        // and shift (-0.5, 0.5) puts it at (0, 0).
        const float cx = size.x * (shift.x + 0.5f);
        const float cy = size.y * (shift.y - 0.5f);
        const float hx = size.x * 0.5f;
        const float hy = size.y * 0.5f;
        Ref<Transform> own = widget->get_transform();
        visit(own->TransformPoint(Vector3(cx - hx, cy - hy, 0.0f)));
        visit(own->TransformPoint(Vector3(cx - hx, cy + hy, 0.0f)));
        visit(own->TransformPoint(Vector3(cx + hx, cy + hy, 0.0f)));
        visit(own->TransformPoint(Vector3(cx + hx, cy - hy, 0.0f)));
    }
    return count;
}

// Starts inside out, so the first point added replaces both ends. Until then ToBounds has no
// meaningful result, hence the count checks in the callers.
struct Extremes
{
    Vector3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::max()};
    Vector3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                -std::numeric_limits<float>::max()};

    void Add(Vector3 point)
    {
        min = Vector3(std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z));
        max = Vector3(std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z));
    }
    Bounds ToBounds() const
    {
        // Begins as a zero-sized box at one extreme and grows to take in the other.
        Bounds bounds(min, Vector3(0.0f, 0.0f, 0.0f));
        bounds.Encapsulate(max);
        return bounds;
    }
};

} // namespace

Bounds UIWidgetBounds::World(const Ref<Transform>& transform)
{
    Extremes extremes;
    if (VisitWidgetCorners(transform, [&](Vector3 corner) { extremes.Add(corner); }) == 0)
        return Bounds(transform->get_position(), Vector3(0.0f, 0.0f, 0.0f));
    return extremes.ToBounds();
}

Bounds UIWidgetBounds::Relative(const Ref<Transform>& root, const Ref<Transform>& child)
{
    const OrvexEngine::Matrix4x4 toRoot = root->get_worldToLocalMatrix();
    // Each corner is converted before it is measured, so the box follows the root's own axes.
    // Converting a finished world box instead would give a looser one under rotation.
    Extremes extremes;
    if (VisitWidgetCorners(child, [&](Vector3 corner) { extremes.Add(toRoot.MultiplyPoint3x4(corner)); }) ==
        0)
        return Bounds(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    return extremes.ToBounds();
}

} // namespace Toolkit
