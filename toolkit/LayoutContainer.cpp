/*
 * Reduces a panel, a widget or a camera to one rectangle and a flag for its units, so that
 * placement code need not know which of them it was given. The references are tested in a fixed
 * order, and a later one is ignored once an earlier one is set.
 */
#include "toolkit/LayoutContainer.h"

#include "scriptapi/Screen.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector2.h"
#include "scriptapi/Vector3.h"
#include "scriptapi/Vector4.h"

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Rect;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

std::optional<LayoutContainer> FindLayoutContainer(const Ref<UIPanel>& panel, const Ref<UIWidget>& widget,
                                                   const Ref<OrvexEngine::Camera>& camera,
                                                   WidgetContainerSize widgetSize)
{
    if (panel)
    {
        if (panel->get_clipMode() != ClipMode::None)
        {
            const OrvexEngine::Vector4 clip = panel->get_clipArea();
            // The clip area holds a centre and a size, while Rect takes a corner: (10, 0, 200,
            // 100) becomes Rect(-90, -50, 200, 100).
            return LayoutContainer{Rect(clip.x - clip.z * 0.5f, clip.y - clip.w * 0.5f, clip.z, clip.w), false};
        }
        const float width = static_cast<float>(OrvexEngine::Screen::get_width());
        const float height = static_cast<float>(OrvexEngine::Screen::get_height());
        return LayoutContainer{Rect(-width * 0.5f, -height * 0.5f, width, height), false};
    }
    if (widget)
    {
        Ref<OrvexEngine::Transform> transform = widget->get_transform();
        const Vector3 position = transform->get_localPosition();
        const Vector3 scale = transform->get_localScale();
        const Vector2 shift = widget->get_pivotShift();
        const Vector2 size = widget->get_sizeScale();
        // The size scale's y is taken off the pivot shift, as the widgets'
        // own placement does.
        const float x = position.x + shift.x * scale.x * size.x;
        // With position 0, shift 0.5, size scale 1 and scale 40 this gives -20, so the height of
        // 40 runs from -20 to 20.
        const float y = position.y + (shift.y - size.y) * scale.y * size.y;
        // Only the extent differs between the two ways of measuring; the corner above includes the
        // size scale in both.
        if (widgetSize == WidgetContainerSize::Scale)
            return LayoutContainer{Rect(x, y, scale.x, scale.y), false};
        return LayoutContainer{Rect(x, y, scale.x * size.x, scale.y * size.y), false};
    }
    if (camera)
        return LayoutContainer{camera->get_pixelRect(), true};
    return std::nullopt;
}

} // namespace Toolkit
