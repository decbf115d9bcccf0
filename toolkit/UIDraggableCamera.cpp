/*
 * Moves a camera's transform in answer to presses, drags and wheel turns, then lets it coast in
 * Update. Press measures the content and clears leftover motion, Drag moves at once and feeds
 * momentum, Scroll only adds to wheelAmount, and Update turns both into steps while nothing is
 * pressed. ConstrainToBounds corrects the position against rootBounds as last measured by Press or
 * Update, so a caller that needs fresh bounds must measure first. UIDragCamera finds its camera on
 * Awake and forwards events to those entry points.
 */
#include "toolkit/UIDraggableCamera.h"

#include "platform/brisol/New.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Debug.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Screen.h"
#include "toolkit/SpringPosition.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIMath.h"
#include "toolkit/UITools.h"

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{

constexpr float kSpringStrength = 13.0f;
constexpr float kMomentumStrength = 9.0f;
constexpr float kWheelStrength = 20.0f;

} // namespace

BRISOL_REGISTER(UIDraggableCamera, "Bilm", "")
void UIDraggableCamera::Bind(brisol::ClassBuilder<UIDraggableCamera>& c)
{
    c.Field("boundsRoot", &UIDraggableCamera::boundsRoot);
    c.Field("scale", &UIDraggableCamera::scale);
    c.Field("wheelFactor", &UIDraggableCamera::wheelFactor);
    c.Field("dragMode", &UIDraggableCamera::dragMode);
    c.Field("momentumGain", &UIDraggableCamera::momentumGain);
    c.Field("cameraCache", &UIDraggableCamera::cameraCache);
    c.Field("transformCache", &UIDraggableCamera::transformCache);
    c.Field("pressed", &UIDraggableCamera::pressed);
    c.Field("momentum", &UIDraggableCamera::momentum);
    c.Field("rootBounds", &UIDraggableCamera::rootBounds);
    c.Field("wheelAmount", &UIDraggableCamera::wheelAmount);
    c.Field("uiRoot", &UIDraggableCamera::uiRoot);
    c.Method<&UIDraggableCamera::Awake>("Awake");
    c.Method<&UIDraggableCamera::Start>("Start");
    c.Method<&UIDraggableCamera::Update>("Update");
}

void UIDraggableCamera::ctor()
{
    scale = Vector2(1.0f, 1.0f);
    dragMode = DragMode::MomentumWithSpring;
    momentumGain = 35.0f;
}

void UIDraggableCamera::Awake()
{
    cameraCache = GetComponent<OrvexEngine::Camera>();
    transformCache = get_transform();
    if (boundsRoot)
        return;
    Ref<brisol::String> path = UITools::GetHierarchy(get_gameObject());
    OrvexEngine::Debug::LogError(
        brisol::Concat(path.Get(), brisol::NewStringFromUTF8(Literals::kBoundsRootMissingMessage).Get()),
        Ref<UIDraggableCamera>(this));
    // Update measures boundsRoot without testing it, so the component must not keep running
    // without one.
    set_enabled(false);
}

void UIDraggableCamera::Start()
{
    // May stay null when no parent has a root; Drag then uses the delta unscaled.
    uiRoot = UITools::FindInParents<UIRoot>(get_gameObject());
}

void UIDraggableCamera::StopSpring()
{
    if (Ref<SpringPosition> spring = GetComponent<SpringPosition>())
        spring->set_enabled(false);
}

Vector3 UIDraggableCamera::ConstrainOffset()
{
    // With nothing to measure the offset is zero, which ConstrainToBounds reads as already inside.
    if (!boundsRoot || boundsRoot->get_childCount() == 0)
        return Vector3(0.0f, 0.0f, 0.0f);
    // The view rectangle is in fractions of the screen, so it is turned into pixels before it is
    // mapped to the world. On a screen 1000 pixels wide, an x of 0.25 and a width of 0.5 give the
    // edges 250 and 750.
    const OrvexEngine::Rect view = cameraCache->get_rect();
    const float width = static_cast<float>(OrvexEngine::Screen::get_width());
    const float height = static_cast<float>(OrvexEngine::Screen::get_height());
    const Vector3 lowerLeft =
        cameraCache->ScreenToWorldPoint(Vector3(view.get_xMin() * width, view.get_yMin() * height, 0.0f));
    const Vector3 upperRight = cameraCache->ScreenToWorldPoint(Vector3(
        (view.get_x() + view.get_width()) * width, (view.get_y() + view.get_height()) * height, 0.0f));
    const Vector2 offset =
        UIMath::FitOffset(Vector2(rootBounds.get_min().x, rootBounds.get_min().y),
                          Vector2(rootBounds.get_max().x, rootBounds.get_max().y),
                          Vector2(lowerLeft.x, lowerLeft.y), Vector2(upperRight.x, upperRight.y));
    return Vector3(offset.x, offset.y, 0.0f);
}

// Returns true if a correction was needed, whether it was made at once or handed to a spring. Drag
// and Update use the result to decide whether to drop motion or stop an old spring.
bool UIDraggableCamera::ConstrainToBounds(bool immediate)
{
    if (!transformCache || !boundsRoot)
        return false;
    const Vector3 offset = ConstrainOffset();
    if (Vector3::Magnitude(offset) <= 0.0f)
        return false;
    if (immediate)
    {
        transformCache->set_position(transformCache->get_position() - offset);
        return true;
    }
    Ref<SpringPosition> spring =
        SpringPosition::Begin(get_gameObject(), transformCache->get_position() - offset, kSpringStrength);
    // The target was computed from world positions, so the spring has to work in world space too.
    spring->useWorldSpace = true;
    spring->useRealTime = true;
    return true;
}

void UIDraggableCamera::Press(bool isPressed)
{
    if (!boundsRoot)
        return;
    pressed = isPressed;
    if (isPressed)
    {
        // Drag does not measure again, so these bounds hold for the whole press.
        rootBounds = UIMath::WorldWidgetBounds(boundsRoot);
        momentum = Vector2(0.0f, 0.0f);
        wheelAmount = 0.0f;
        StopSpring();
    }
    else if (dragMode == DragMode::MomentumWithSpring)
    {
        // Only this mode lets Drag leave the bounds, so only here does a release have something to
        // pull back.
        ConstrainToBounds(false);
    }
}

void UIDraggableCamera::Drag(Vector2 delta)
{
    if (Ref<UICameraPointerState> touch = *UICamera::currentTouch)
        touch->clickMode = ClickMode::UnlessMoved;
    // Under a root of fixed height, screen pixels are converted to the root's units. With a
    // fixedHeight of 640 on a screen 1280 pixels high, a drag of 10 pixels becomes 5.
    if (uiRoot && !uiRoot->followScreen)
        delta = delta * (static_cast<float>(uiRoot->fixedHeight) /
                         static_cast<float>(OrvexEngine::Screen::get_height()));
    // The camera moves against the finger.
    const Vector2 offset(-delta.x * scale.x, -delta.y * scale.y);
    transformCache->set_localPosition(transformCache->get_localPosition() +
                                      Vector3(offset.x, offset.y, 0.0f));
    // Blending smooths uneven drag events. With the default gain of 35, an offset of 10 from rest
    // gives 10 * 0.35 * 0.67, or about 2.35.
    momentum = Vector2::Lerp(momentum, momentum + offset * (0.01f * momentumGain), 0.67f);
    // Outside spring mode the view is put back on the spot, and the motion is cleared so that it
    // does not push against the edge after release.
    if (dragMode != DragMode::MomentumWithSpring && ConstrainToBounds(true))
    {
        momentum = Vector2(0.0f, 0.0f);
        wheelAmount = 0.0f;
    }
}

void UIDraggableCamera::Scroll(float delta)
{
    if (!get_enabled() || !UITools::GetActive(get_gameObject()))
        return;
    // Turning the wheel the other way cancels what is left of the earlier turn, so the view
    // reverses without delay.
    if (OrvexEngine::Mathf::Sign(wheelAmount) != OrvexEngine::Mathf::Sign(delta))
        wheelAmount = 0.0f;
    wheelAmount += delta * wheelFactor;
}

void UIDraggableCamera::Update()
{
    const float delta = StepRealTime();
    if (pressed)
    {
        StopSpring();
        wheelAmount = 0.0f;
    }
    else
    {
        // The wheel acts through momentum, and a zero in scale blocks that axis. A wheelAmount of
        // 0.1 with scale (1, 1) adds 2 to both components in this frame.
        momentum = momentum + scale * (wheelAmount * 20.0f);
        wheelAmount = UIMath::SpringLerp(wheelAmount, 0.0f, kWheelStrength, delta);
        if (momentum.get_magnitude() > 0.01f)
        {
            // Yields this frame's step and decays momentum along the way.
            const Vector2 step = UIMath::SpringDamp(momentum, kMomentumStrength, delta);
            transformCache->set_localPosition(transformCache->get_localPosition() +
                                              Vector3(step.x, step.y, 0.0f));
            rootBounds = UIMath::WorldWidgetBounds(boundsRoot);
            // Direct corrects at once, while the other two modes use the spring. If the view is
            // already inside, a spring left from an earlier frame is stopped so that it does not
            // pull against the coasting.
            if (!ConstrainToBounds(dragMode == DragMode::Direct))
                StopSpring();
            // Leaving here keeps momentum from being damped a second time below.
            return;
        }
        wheelAmount = 0.0f;
    }
    // Reached while pressed or almost at rest. The step is discarded and only the decay matters,
    // so holding still before letting go takes the force out of the throw.
    UIMath::SpringDamp(momentum, kMomentumStrength, delta);
}

BRISOL_REGISTER(UIDragCamera, "Bilm", "")
void UIDragCamera::Bind(brisol::ClassBuilder<UIDragCamera>& c)
{
    c.Field("draggableCamera", &UIDragCamera::draggableCamera);
    c.Field("legacyCamera", &UIDragCamera::legacyCamera);
    c.Method<&UIDragCamera::Awake>("Awake");
    c.Method<&UIDragCamera::OnPress>("OnPress");
    c.Method<&UIDragCamera::OnDrag>("OnDrag");
    c.Method<&UIDragCamera::OnScroll>("OnScroll");
}

void UIDragCamera::Awake()
{
    // A legacy camera is resolved on its own object, and the parents are searched only when
    // neither reference was given.
    if (legacyCamera)
    {
        if (!draggableCamera)
        {
            Ref<OrvexEngine::GameObject> owner = legacyCamera->get_gameObject();
            draggableCamera = owner->GetComponent<UIDraggableCamera>();
            if (!draggableCamera)
                draggableCamera = owner->AddComponent<UIDraggableCamera>();
        }
        legacyCamera = nullptr;
    }
    else if (!draggableCamera)
    {
        draggableCamera = UITools::FindInParents<UIDraggableCamera>(get_gameObject());
    }
}

bool UIDragCamera::Forwarding()
{
    return get_enabled() && UITools::GetActive(get_gameObject()) && draggableCamera;
}

void UIDragCamera::OnPress(bool pressed)
{
    if (Forwarding())
        draggableCamera->Press(pressed);
}

void UIDragCamera::OnDrag(Vector2 delta)
{
    if (Forwarding())
        draggableCamera->Drag(delta);
}

void UIDragCamera::OnScroll(float delta)
{
    if (Forwarding())
        draggableCamera->Scroll(delta);
}

} // namespace Toolkit
