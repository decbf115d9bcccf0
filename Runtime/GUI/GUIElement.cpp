/*
 * Hit-tests an element against its own screen rectangle and posts its joining and leaving to the
 * registry, skipping the post when no registry exists.
 */
#include "Runtime/GUI/GUIElement.h"

#include "Runtime/GUI/GUIElementRegistry.h"

bool GUIElement::HitTest(const Rectf& cameraPixelRect, const Vector2f& point)
{
    const Rectf r = GetScreenRect(cameraPixelRect);
    return r.x <= point.x && point.x < r.x + r.width && r.y <= point.y && point.y < r.y + r.height;
}

void GUIElement::AddToManager()
{
    if (GUIElementRegistry* registry = GetGUIElementRegistry())
        registry->PostAdd(this);
}

void GUIElement::RemoveFromManager()
{
    if (GUIElementRegistry* registry = GetGUIElementRegistry())
        registry->PostRemove(GetInstanceID());
}
