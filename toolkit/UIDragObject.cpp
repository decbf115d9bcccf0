/*
 * Moves the target directly in OnDrag and lets LateUpdate carry it on after the release. OnPress
 * prepares what a drag needs: the plane, the first hit point and, when restricted, the target's
 * bounds. Drags and the wheel both feed the shared momentum, which LateUpdate spends.
 */
#include "toolkit/UIDragObject.h"

#include "scriptapi/Mathf.h"
#include "toolkit/SpringPosition.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIMath.h"
#include "toolkit/UITools.h"

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Vector3;

namespace
{

constexpr float kMomentumStrength = 9.0f;
constexpr float kWheelStrength = 20.0f;

} // namespace

BRISOL_REGISTER(UIDragObject, "Bilm", "")
void UIDragObject::Bind(brisol::ClassBuilder<UIDragObject>& c)
{
    c.Field("target", &UIDragObject::target);
    c.Field("scale", &UIDragObject::scale);
    c.Field("wheelFactor", &UIDragObject::wheelFactor);
    c.Field("restrictToPanel", &UIDragObject::restrictToPanel);
    c.Field("dragMode", &UIDragObject::dragMode);
    c.Field("momentumGain", &UIDragObject::momentumGain);
    c.Field("dragPlane", &UIDragObject::dragPlane);
    c.Field("lastHitPoint", &UIDragObject::lastHitPoint);
    c.Field("panel", &UIDragObject::panel);
    c.Field("pressed", &UIDragObject::pressed);
    c.Field("momentum", &UIDragObject::momentum);
    c.Field("wheelAmount", &UIDragObject::wheelAmount);
    c.Field("targetBounds", &UIDragObject::targetBounds);
    c.Method<&UIDragObject::OnPress>("OnPress");
    c.Method<&UIDragObject::OnDrag>("OnDrag");
    c.Method<&UIDragObject::OnScroll>("OnScroll");
    c.Method<&UIDragObject::LateUpdate>("LateUpdate");
}

void UIDragObject::ctor()
{
    scale = Vector3(1.0f, 1.0f, 1.0f);
    dragMode = DragMode::MomentumWithSpring;
    momentumGain = 35.0f;
}

void UIDragObject::FindPanel()
{
    // Clearing restrictToPanel when no panel is found keeps the restricted paths from using a null
    // panel.
    panel = target ? UIPanel::Locate(target, false) : nullptr;
    if (!panel)
        restrictToPanel = false;
}

bool UIDragObject::Handling()
{
    return get_enabled() && UITools::GetActive(get_gameObject()) && target;
}

bool UIDragObject::Clipped()
{
    return panel && panel->get_clipMode() != ClipMode::None;
}

// Needs a target; callers check for one first.
void UIDragObject::StopTargetSpring()
{
    if (Ref<SpringPosition> spring = target->GetComponent<SpringPosition>())
        spring->set_enabled(false);
}

void UIDragObject::OnPress(bool isPressed)
{
    if (!Handling())
        return;
    pressed = isPressed;
    if (isPressed)
    {
        if (restrictToPanel && !panel)
            FindPanel();
        // Tested again because FindPanel may just have cleared the flag.
        if (restrictToPanel)
            targetBounds = UIMath::CalculateRelativeWidgetBounds(panel->get_transformCache(), target);
        momentum = Vector3(0.0f, 0.0f, 0.0f);
        wheelAmount = 0.0f;
        StopTargetSpring();
        lastHitPoint = UICamera::lastHit->get_point();
        // The plane passes through the hit point and faces along the panel's axis, or the camera's
        // without a panel, so the grabbed point stays under the pointer.
        Ref<OrvexEngine::Transform> facing =
            panel ? panel->get_transform() : (*UICamera::currentCamera)->get_transform();
        dragPlane = OrvexEngine::Plane(facing->get_rotation() * Vector3(0.0f, 0.0f, -1.0f), lastHitPoint);
        return;
    }
    // This mode lets the target leave the clip area during the drag and brings it back on release.
    if (restrictToPanel && Clipped() && dragMode == DragMode::MomentumWithSpring)
        panel->KeepInsideClip(target, targetBounds, false);
}

void UIDragObject::OnDrag(OrvexEngine::Vector2)
{
    if (!Handling())
        return;
    Ref<UICameraPointerState> touch = *UICamera::currentTouch;
    Ref<OrvexEngine::Camera> camera = *UICamera::currentCamera;
    if (!touch || !camera)
        return;
    // A click still counts after a drag that stayed within the threshold.
    touch->clickMode = ClickMode::UnlessMoved;
    const OrvexEngine::Ray ray =
        camera->ScreenPointToRay(Vector3(touch->position.x, touch->position.y, 0.0f));
    float distance = 0.0f;
    if (!dragPlane.Raycast(ray, distance))
        return;
    const Vector3 current = ray.GetPoint(distance);
    Vector3 offset = current - lastHitPoint;
    lastHitPoint = current;
    // Scaling happens along the target's own axes, so a scale of (1, 0, 0) allows movement only
    // along its local x.
    if (offset.x != 0.0f || offset.y != 0.0f)
        offset = target->TransformDirection(Vector3::Scale(target->InverseTransformDirection(offset), scale));
    // With the default gain of 35, an offset of 10 adds 10 * 0.35 * 0.67, about 2.3, to the
    // momentum.
    if (dragMode != DragMode::Direct)
        momentum = Vector3::Lerp(momentum, momentum + offset * (0.01f * momentumGain), 0.67f);
    if (!restrictToPanel)
    {
        target->set_position(target->get_position() + offset);
        return;
    }
    const Vector3 before = target->get_localPosition();
    target->set_position(target->get_position() + offset);
    // Shifts the bounds with the target instead of measuring its widgets again on each drag event.
    targetBounds.center = targetBounds.center + (target->get_localPosition() - before);
    // The other modes are held inside at once. Momentum is dropped when that happens, so it does
    // not go on pushing against the edge after the release.
    if (dragMode != DragMode::MomentumWithSpring && Clipped() &&
        panel->KeepInsideClip(target, targetBounds, true))
    {
        momentum = Vector3(0.0f, 0.0f, 0.0f);
        wheelAmount = 0.0f;
    }
}

void UIDragObject::OnScroll(float delta)
{
    if (!get_enabled() || !UITools::GetActive(get_gameObject()))
        return;
    // Reversing the wheel drops what is left of the old direction: 3 followed by a delta of -1
    // starts again from zero.
    if (OrvexEngine::Mathf::Sign(wheelAmount) != OrvexEngine::Mathf::Sign(delta))
        wheelAmount = 0.0f;
    wheelAmount += delta * wheelFactor;
}

void UIDragObject::LateUpdate()
{
    // Taken before the target check so the real-time clock also steps on frames without a target.
    const float delta = StepRealTime();
    if (!target)
        return;
    if (pressed)
    {
        // Repeated on each frame of the press so a spring cannot pull the target away from the
        // pointer.
        StopTargetSpring();
        wheelAmount = 0.0f;
    }
    else
    {
        // The wheel pushes against its sign: an amount of 2 takes 0.1 from the momentum on an axis
        // with scale 1. The amount then eases towards zero.
        momentum = momentum + scale * (wheelAmount * -0.05f);
        wheelAmount = UIMath::SpringLerp(wheelAmount, 0.0f, kWheelStrength, delta);
        if (Vector3::Magnitude(momentum) > 0.0001f)
        {
            // Coasting needs a panel even when the target is not restricted to one.
            if (!panel)
                FindPanel();
            if (panel)
            {
                target->set_position(target->get_position() +
                                     UIMath::SpringDamp(momentum, kMomentumStrength, delta));
                if (restrictToPanel && Clipped())
                {
                    // Measured again because the target has just moved. If nothing had to be
                    // corrected, a spring still running is stopped.
                    targetBounds = UIMath::CalculateRelativeWidgetBounds(panel->get_transformCache(), target);
                    if (!panel->KeepInsideClip(target, targetBounds, dragMode == DragMode::Direct))
                        StopTargetSpring();
                }
                return;
            }
        }
        else
        {
            wheelAmount = 0.0f;
        }
    }
    // The returned movement is dropped, so the target does not move here while it is pressed,
    // nearly at rest or without a panel.
    UIMath::SpringDamp(momentum, kMomentumStrength, delta);
}

} // namespace Toolkit
