#pragma once

// Sits on a touchable object and, while it is pressed and dragged, moves
// another transform with the pointer, with momentum after the release on
// the real-time clock, optionally kept inside the clip area of the target's
// panel (at once, or by a position spring).

#include "scriptapi/Bounds.h"
#include "scriptapi/Plane.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector2.h"
#include "scriptapi/Vector3.h"
#include "toolkit/IgnoreTimeScale.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UIPanel.h"

namespace Toolkit
{

class UIDragObject : public IgnoreTimeScale
{
    BRISOL_CLASS(UIDragObject, IgnoreTimeScale)

public:
    void ctor();
    void FindPanel();
    void OnPress(bool isPressed);
    void OnDrag(OrvexEngine::Vector2 delta);
    void OnScroll(float delta);
    void LateUpdate();

    brisol::Ref<OrvexEngine::Transform> target;
    OrvexEngine::Vector3 scale;
    float wheelFactor;
    bool restrictToPanel;
    DragMode dragMode;
    float momentumGain;
    OrvexEngine::Plane dragPlane;
    OrvexEngine::Vector3 lastHitPoint;
    brisol::Ref<UIPanel> panel;
    bool pressed;
    OrvexEngine::Vector3 momentum;
    float wheelAmount;
    OrvexEngine::Bounds targetBounds;

private:
    bool Handling();
    bool Clipped();
    void StopTargetSpring();
};

} // namespace Toolkit
