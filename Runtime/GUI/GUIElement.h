#pragma once

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Rectf.h"
#include "Runtime/Math/Vector2.h"

// The abstract base of the screen-space GUI elements. Every enabled, active
// element is in the process's GUI element registry, which the camera's GUI
// layer draws and hit-tests; joining and leaving take effect at the next
// render of any GUI layer.
class GUIElement : public Behaviour
{
    ORVEX_DECLARE_CLASS(GUIElement, Behaviour, ClassID::GUIElement, true)
public:
    GUIElement(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    // Draws the element for a camera whose pixel rectangle is given.
    virtual void Draw(const Rectf& cameraPixelRect) = 0;
    // The element's rectangle in the camera's pixel space (the rectangle's
    // own x and y not added).
    virtual Rectf GetScreenRect(const Rectf& cameraPixelRect) = 0;

    // True when the point lies in the screen rectangle: the left and bottom
    // edges are inside, the right and top edges outside.
    bool HitTest(const Rectf& cameraPixelRect, const Vector2f& point);

    void AddToManager() override;
    void RemoveFromManager() override;
};
