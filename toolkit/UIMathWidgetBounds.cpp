// UIMath's widget bounds: the corners of every active widget's rectangle
// below a transform, enclosed in world space or in another transform's
// local space.

#include "toolkit/UIMath.h"
#include "toolkit/UISprite.h"
#include "toolkit/UIWidget.h"

#include <array>
#include <limits>

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Bounds;
using OrvexEngine::Matrix4x4;
using OrvexEngine::Transform;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{

// Encloses points from the float range's extremes inwards.
struct Enclosure
{
    // The minimum starts above the maximum, so the first point added replaces both. An enclosure
    // without points has no meaningful bounds, which is why callers check EncloseWidgets before
    // ToBounds.
    Vector3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::max()};
    Vector3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                -std::numeric_limits<float>::max()};

    void Add(Vector3 point)
    {
        min = Vector3::Min(min, point);
        max = Vector3::Max(max, point);
    }
    Bounds ToBounds() const
    {
        // Starts as a zero-sized box at the lowest corner and grows to take in the highest.
        Bounds bounds(min, Vector3(0.0f, 0.0f, 0.0f));
        bounds.Encapsulate(max);
        return bounds;
    }
};

// The widget's rectangle in its own space: left, bottom, right, top.
std::array<float, 4> WidgetEdges(UIWidget& widget)
{
    const Vector2 size = widget.get_sizeScale();
    const Vector2 shift = widget.get_pivotShift();
    // A shift of (0, 0) puts the origin at the top left: a 1 by 1 widget spans 0 to 1 across and
    // -1 to 0 up. A shift of (-0.5, 0.5) centres it on the origin.
    const float centreX = size.x * (shift.x + 0.5f);
    const float centreY = size.y * (shift.y - 0.5f);
    return {centreX - size.x * 0.5f, centreY - size.y * 0.5f, centreX + size.x * 0.5f,
            centreY + size.y * 0.5f};
}

// Each corner through the widget's transform into world space, then by
// `toSpace` (identity for world bounds).
void AddCorners(Enclosure& enclosure, UIWidget& widget, const std::array<float, 4>& edges,
                const Matrix4x4& toSpace)
{
    Ref<Transform> transform = widget.get_transform();
    // All four corners are needed, not just two opposite ones, because a rotated widget can have
    // its extremes at any of them.
    const std::array<Vector3, 4> corners = {Vector3(edges[0], edges[1], 0.0f), Vector3(edges[0], edges[3], 0.0f),
                                            Vector3(edges[2], edges[3], 0.0f), Vector3(edges[2], edges[1], 0.0f)};
    for (const Vector3& corner : corners)
        enclosure.Add(toSpace.MultiplyPoint3x4(transform->TransformPoint(corner)));
}

// False when the transform has no active widget below it.
bool EncloseWidgets(Enclosure& enclosure, const Ref<Transform>& transform, const Matrix4x4& toSpace)
{
    Ref<brisol::Array> widgets = transform->GetComponentsInChildren<UIWidget>();
    bool any = false;
    // A null array counts as no widgets, and null entries are skipped without setting the result.
    for (size_t index = 0; !widgets.IsNull() && index < widgets->GetLength(); ++index)
    {
        Ref<UIWidget> widget = Ref<UIWidget>::FromObject(widgets->GetObject(index).Get());
        if (!widget)
            continue;
        AddCorners(enclosure, *widget, WidgetEdges(*widget), toSpace);
        any = true;
    }
    return any;
}

} // namespace

Bounds UIMath::WorldWidgetBounds(Ref<Transform> transform)
{
    Enclosure enclosure;
    // Falls back to the transform's own position, so the extreme starting values never reach a
    // caller.
    if (!EncloseWidgets(enclosure, transform, Matrix4x4::identity))
        return Bounds(transform->get_position(), Vector3(0.0f, 0.0f, 0.0f));
    return enclosure.ToBounds();
}

Bounds UIMath::CalculateRelativeWidgetBounds(Ref<Transform> root, Ref<Transform> child)
{
    Enclosure enclosure;
    // Corners pass from widget space to world space and then into root's space, so child need not
    // be below root.
    if (!EncloseWidgets(enclosure, child, root->get_worldToLocalMatrix()))
        return Bounds(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    return enclosure.ToBounds();
}

// For a sprite, only its own rectangle counts. Other widgets take the transform overload, which
// also includes the widgets below them.
Bounds UIMath::CalculateRelativeWidgetBounds(Ref<Transform> root, Ref<UIWidget> widget)
{
    Ref<UISprite> sprite(dynamic_cast<UISprite*>(widget.Get()));
    if (!sprite)
        return CalculateRelativeWidgetBounds(root, widget->get_transform());
    OrvexEngine::Vector4 border = sprite->get_border();
    const Vector3 scale = sprite->get_transform()->get_localScale();
    // The edges are in the widget's local space, before its scale, so the border is divided by the
    // scale to match: a border of 10 at scale 200 becomes 0.05. A zero scale skips the division.
    if (scale.x != 0.0f)
    {
        border.x /= scale.x;
        border.z /= scale.x;
    }
    if (scale.y != 0.0f)
    {
        border.y /= scale.y;
        border.w /= scale.y;
    }
    std::array<float, 4> edges = WidgetEdges(*sprite);
    // The border holds left, bottom, right and top in x, y, z and w. Left and bottom move up in
    // value and right and top move down, which shrinks the rectangle inwards.
    edges[0] += border.x;
    edges[1] += border.y;
    edges[2] -= border.z;
    edges[3] -= border.w;
    Enclosure enclosure;
    AddCorners(enclosure, *sprite, edges, root->get_worldToLocalMatrix());
    return enclosure.ToBounds();
}

Bounds UIMath::CalculateRelativeWidgetBounds(Ref<Transform> transform)
{
    // The transform serves as both root and child, so the bounds are in its own local space and
    // its own position, rotation and scale drop out.
    return CalculateRelativeWidgetBounds(transform, transform);
}

} // namespace Toolkit
