/*
 * Turns pointer, key and scripted input into a value between 0 and 1 and shows it on the
 * foreground and the thumb. Presses, drags and keys all end in Set; UpdateDrag first maps the
 * pointer ray onto the box collider. Set keeps the clamped value beside the stepped one, updates
 * the visuals, then notifies the receiver and the delegate. Awake has to cache the transform and
 * collider before Init or a drag can use them. Init runs from Start, or earlier if a Set arrives
 * first.
 */
#include "toolkit/UISlider.h"

#include "platform/brisol/Boxing.h"
#include "platform/brisol/StringFunctions.h"
#include "scriptapi/Application.h"
#include "scriptapi/Debug.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Plane.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIEventListener.h"

#include <algorithm>
#include <cmath>

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

namespace
{

Ref<UISlider> NoSlider()
{
    return nullptr;
}

constexpr int32_t kHorizontal = 0;
constexpr int32_t kVertical = 1;
// One eighth of the range, so eight key presses cross a slider that has no steps.
constexpr float kKeyStepWithoutSteps = 0.125f;

// Adds to the handlers already registered instead of replacing them, then brings the untyped
// result of Combine back to the concrete delegate type.
template <typename D>
Ref<D> Combined(const Ref<D>& existing, const Ref<D>& added)
{
    return Ref<D>::FromObject(brisol::Delegate::Combine(existing, added).Get());
}

} // namespace

brisol::ClassStatic<Ref<UISlider>> UISlider::current(&NoSlider);

BRISOL_REGISTER_NAMED(UISliderValueHandler, "Bilm", "", "UISlider/ValueHandler")
void UISliderValueHandler::Bind(brisol::ClassBuilder<UISliderValueHandler>&) {}

BRISOL_REGISTER(UISlider, "Bilm", "")
void UISlider::Bind(brisol::ClassBuilder<UISlider>& c)
{
    c.Field("foreground", &UISlider::foreground);
    c.Field("thumb", &UISlider::thumb);
    c.Field("direction", &UISlider::direction);
    c.Field("fullSize", &UISlider::fullSize);
    c.Field("eventReceiver", &UISlider::eventReceiver);
    c.Field("functionName", &UISlider::functionName);
    c.Field("onValueChange", &UISlider::onValueChange);
    c.Field("numberOfSteps", &UISlider::numberOfSteps);
    c.Field("rawValue", &UISlider::rawValue);
    c.Field("stepValue", &UISlider::stepValue);
    c.Field("boxCollider", &UISlider::boxCollider);
    c.Field("cachedTransform", &UISlider::cachedTransform);
    c.Field("foregroundTransform", &UISlider::foregroundTransform);
    c.Field("foregroundWidget", &UISlider::foregroundWidget);
    c.Field("filledForeground", &UISlider::filledForeground);
    c.Field("initialized", &UISlider::initialized);
    c.Method<&UISlider::Awake>("Awake");
    c.Method<&UISlider::Start>("Start");
    c.Method<&UISlider::OnPress>(Literals::kOnPress);
    c.Method<&UISlider::OnDrag>(Literals::kOnDrag);
    c.Method<&UISlider::OnKey>(Literals::kOnKey);
    c.Method<&UISlider::OnPressThumb>("OnPressThumb");
    c.Method<&UISlider::OnDragThumb>("OnDragThumb");
}

void UISlider::ctor()
{
    functionName = brisol::NewStringFromUTF8(Literals::kOnSliderChange);
    rawValue = 1.0f;
    stepValue = 1.0f;
}

void UISlider::Awake()
{
    cachedTransform = get_transform();
    boxCollider = GetComponent<OrvexEngine::BoxCollider>();
}

void UISlider::Init()
{
    // Marked first, and even if no part is found below, so later calls of Set do not run Init
    // again and repeat the warning.
    initialized = true;
    if (foreground)
    {
        foregroundWidget = foreground->GetComponent<UIWidget>();
        // Only a filled sprite is filled; any other widget is scaled (taken
        // for a filled one, its fill would be written into another class).
        filledForeground = foregroundWidget && foregroundWidget->GetClass()->IsSubclassOf(UIFilledSprite::StaticClass())
                               ? Ref<UIFilledSprite>::FromObject(foregroundWidget.Get())
                               : nullptr;
        foregroundTransform = foreground;
        // A size that is already set wins. This matters when Set ran before Start: the foreground
        // may by then be scaled down to the value, and reading its scale again would take the
        // shortened length for the full one.
        if (fullSize == Vector2(0.0f, 0.0f))
        {
            const Vector3 scale = foreground->get_localScale();
            fullSize = Vector2(scale.x, scale.y);
        }
    }
    else if (boxCollider)
    {
        // Without a foreground the collider's size gives the thumb its range of travel.
        if (fullSize == Vector2(0.0f, 0.0f))
        {
            const Vector3 size = boxCollider->get_size();
            fullSize = Vector2(size.x, size.y);
        }
    }
    else
        OrvexEngine::Debug::LogWarning(brisol::NewStringFromUTF8(Literals::kSliderNeedsPartsText),
                                       Ref<UISlider>(this));
}

void UISlider::Start()
{
    Init();
    // The thumb reports its own presses only if it has a collider to be hit; outside play mode
    // nothing is hooked up.
    if (OrvexEngine::Application::get_isPlaying() && thumb && thumb->GetComponent<OrvexEngine::Collider>())
    {
        Ref<UIEventListener> listener = UIEventListener::Get(thumb->get_gameObject());
        const Ref<UISlider> self(this);
        listener->onPress =
            Combined(listener->onPress, brisol::MakeDelegate<UIEventBoolHandler, &UISlider::OnPressThumb>(self));
        listener->onDrag =
            Combined(listener->onDrag, brisol::MakeDelegate<UIEventVectorHandler, &UISlider::OnDragThumb>(self));
    }
    // Forced because the defaults are both 1: an unforced call would find the step value unchanged
    // and leave the foreground and thumb where they were.
    Set(rawValue, true);
}

// Single entry point for a new value. With force the visuals are redrawn and the listeners told
// even if the shown value stays the same.
void UISlider::Set(float value, bool force)
{
    if (!initialized)
        Init();
    // Not a number is no place on the slider (a drag over a box of no
    // finite size gives one): the value stays.
    if (std::isnan(value))
        return;
    float v = std::clamp(value, 0.0f, 1.0f);
    if (v < 0.001f)
        v = 0.0f;
    // Stored before rounding to steps, so ForceUpdate and the keys continue from the real position
    // and not from the step on show.
    rawValue = v;
    if (numberOfSteps > 1)
    {
        // Halves go to the even step: 2.5 steps show step 2.
        const float last = static_cast<float>(numberOfSteps - 1);
        // With 5 steps last is 4: 0.6 becomes 2.4, rounds to 2 and shows as 0.5.
        v = OrvexEngine::Mathf::Round(v * last) / last;
    }
    // Compares the stepped value, so a drag within one step moves rawValue but notifies nobody. It
    // also ends the recursion when a handler sets the value it was just given.
    if (!force && stepValue == v)
        return;
    stepValue = v;
    // Only the axis of the slider shrinks: a full size of 200 by 20 at 0.25 gives 50 by 20 when
    // horizontal.
    Vector3 scale(fullSize.x, fullSize.y, 0.0f);
    if (direction == kHorizontal)
        scale.x *= v;
    else
        scale.y *= v;

    if (filledForeground)
        filledForeground->set_fillAmount(v);
    else if (foreground)
    {
        foregroundTransform->set_localScale(scale);
        if (foregroundWidget)
        {
            // At zero the widget is switched off instead of being drawn without length, so it must
            // be enabled again on the way up.
            if (v > 0.001f)
            {
                foregroundWidget->set_enabled(true);
                foregroundWidget->MarkChanged();
            }
            else
                foregroundWidget->set_enabled(false);
        }
    }
    PlaceThumb(scale);

    if (eventReceiver && !brisol::IsNullOrEmpty(functionName.Get()) && OrvexEngine::Application::get_isPlaying())
    {
        // Set only while the message is being sent, so the receiver can ask which slider called.
        // It is null again when the delegate below runs.
        current = Ref<UISlider>(this);
        eventReceiver->SendMessage(functionName, brisol::Box<float>(stepValue),
                                   OrvexEngine::SendMessageOptions::DontRequireReceiver);
        current = nullptr;
    }
    // Unlike the message, the delegate is also invoked outside play mode.
    if (onValueChange)
        onValueChange->Invoke(stepValue);
}

// Puts the thumb at the moving end of the filled part. Takes the already shortened size from Set
// and changes one axis, leaving the thumb's other coordinates alone.
void UISlider::PlaceThumb(Vector3 scale)
{
    if (!thumb)
        return;
    Vector3 position = thumb->get_localPosition();
    if (filledForeground)
    {
        const FillDirection fill = filledForeground->get_fillDirection();
        const bool inverted = filledForeground->get_invert();
        if (fill == FillDirection::Horizontal)
            position.x = inverted ? fullSize.x - scale.x : scale.x;
        else if (fill == FillDirection::Vertical)
            position.y = inverted ? fullSize.y - scale.y : scale.y;
        else
        {
            OrvexEngine::Debug::LogWarning(brisol::NewStringFromUTF8(Literals::kThumbFillDirectionText),
                                           Ref<UISlider>(this));
            return;
        }
    }
    else if (direction == kHorizontal)
        position.x = scale.x;
    else
        position.y = scale.y;
    thumb->set_localPosition(position);
}

// Needs the camera and touch of the current UICamera event, so it does nothing when called outside
// one.
void UISlider::UpdateDrag()
{
    Ref<OrvexEngine::Camera> camera = *UICamera::currentCamera;
    Ref<UICameraPointerState> touch = *UICamera::currentTouch;
    if (!boxCollider || !camera || !touch)
        return;
    touch->clickMode = ClickMode::None;
    const Vector3 size = boxCollider->get_size();
    // A collider without extent along the slider has no position to map the
    // pointer to.
    const float length = direction == kHorizontal ? size.x : size.y;
    if (length == 0.0f)
        return;
    const OrvexEngine::Ray ray = camera->ScreenPointToRay(touch->position);
    // The plane lies in the slider's own face, so the mapping also holds for a rotated slider.
    const OrvexEngine::Plane plane(cachedTransform->get_rotation() * Vector3(0.0f, 0.0f, -1.0f),
                                   cachedTransform->get_position());
    float distance = 0.0f;
    if (!plane.Raycast(ray, distance))
        return;
    const Vector3 local = cachedTransform->get_localPosition();
    // The local position cancels out; what remains is half the size minus the centre. For a width
    // of 200 centred on the origin the offset is 100, so a cursor at -50 gives 50 / 200 = 0.25.
    const Vector3 corner = local + boxCollider->get_center() - size * 0.5f;
    const Vector3 offset = local - corner;
    const Vector3 cursor = cachedTransform->InverseTransformPoint(ray.GetPoint(distance));
    const Vector3 at = cursor + offset;
    // A pointer past either end gives a value outside 0 to 1, which Set clamps.
    Set(direction == kHorizontal ? at.x / length : at.y / length, false);
}

void UISlider::OnPress(bool pressed)
{
    if (pressed)
        UpdateDrag();
}

// The drag distance is ignored: the value comes from the pointer's present position, so no error
// builds up over a drag.
void UISlider::OnDrag(Vector2)
{
    UpdateDrag();
}

// The position is still measured on the slider's own box, so a thumb without that box beside it
// cannot change the value.
void UISlider::OnPressThumb(Ref<OrvexEngine::GameObject>, bool pressed)
{
    if (pressed)
        UpdateDrag();
}

void UISlider::OnDragThumb(Ref<OrvexEngine::GameObject>, Vector2)
{
    UpdateDrag();
}

void UISlider::OnKey(int32_t key)
{
    // One key press covers the gap between two steps: 5 steps give 0.25.
    const float step = numberOfSteps > 1 ? 1.0f / static_cast<float>(numberOfSteps - 1) : kKeyStepWithoutSteps;
    const int32_t increase = direction == kHorizontal ? 275 : 273;
    const int32_t decrease = direction == kHorizontal ? 276 : 274;
    if (key == increase)
        Set(rawValue + step, false);
    else if (key == decrease)
        Set(rawValue - step, false);
}

} // namespace Toolkit
