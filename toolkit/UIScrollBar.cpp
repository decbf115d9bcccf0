/*
 * Lays out a thumb sprite inside a track sprite and turns pointer events back into a scroll value.
 * Setters store the new state and raise isDirty; Update then calls ForceUpdate, which computes
 * pivots, positions and the thumb's scale from the sprites' borders. In the other direction, Start
 * hooks the press and drag handlers to the sprites' listeners, the handlers pass a screen position
 * to Reposition, and that ends in set_scrollValue like any other change. Both sprites must be set
 * before layout or pointer handling has an effect.
 */
#include "toolkit/UIScrollBar.h"

#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Plane.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIEventListener.h"
#include "toolkit/UIMath.h"
#include "toolkit/UITools.h"

#include <algorithm>
#include <cmath>

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
using OrvexEngine::Vector4;

namespace
{

constexpr int32_t kHorizontal = 0;
constexpr int32_t kVertical = 1;

// Combine returns the general delegate type, so the result is cast back to D; handlers already in
// the list are kept.
template <typename D>
Ref<D> Combined(const Ref<D>& existing, const Ref<D>& added)
{
    return Ref<D>::FromObject(brisol::Delegate::Combine(existing, added).Get());
}

void SetPivot(const Ref<UISprite>& sprite, Pivot pivot)
{
    if (sprite->get_pivot() != pivot)
        sprite->set_pivot(pivot);
}

// The sprite's alpha set, its object shown exactly while it is visible.
void Fade(const Ref<UISprite>& sprite, float alpha)
{
    OrvexEngine::Color color = sprite->get_color();
    color.a = alpha;
    sprite->set_color(color);
    // An alpha of 0.001 or less counts as invisible and deactivates the object; a later higher
    // alpha activates it again.
    UITools::SetActiveSelf(sprite->get_gameObject(), alpha > 0.001f);
}

} // namespace

BRISOL_REGISTER_NAMED(UIScrollBarChangeHandler, "Bilm", "", "UIScrollBar/ChangeHandler")
void UIScrollBarChangeHandler::Bind(brisol::ClassBuilder<UIScrollBarChangeHandler>&) {}

BRISOL_REGISTER(UIScrollBar, "Bilm", "")
void UIScrollBar::Bind(brisol::ClassBuilder<UIScrollBar>& c)
{
    c.Field("background", &UIScrollBar::background);
    c.Field("foreground", &UIScrollBar::foreground);
    c.Field("direction", &UIScrollBar::direction);
    c.Field("inverted", &UIScrollBar::inverted);
    c.Field("scrollValue", &UIScrollBar::scrollValue);
    c.Field("barSize", &UIScrollBar::barSize);
    c.Field("cachedTransform", &UIScrollBar::cachedTransform);
    c.Field("isDirty", &UIScrollBar::isDirty);
    c.Field("cachedCamera", &UIScrollBar::cachedCamera);
    c.Field("thumbScreenPos", &UIScrollBar::thumbScreenPos);
    c.Field("onChange", &UIScrollBar::onChange);
    c.Method<&UIScrollBar::Start>("Start");
    c.Method<&UIScrollBar::Update>("Update");
    c.Method<&UIScrollBar::OnPressBackground>("OnPressBackground");
    c.Method<&UIScrollBar::OnDragBackground>("OnDragBackground");
    c.Method<&UIScrollBar::OnPressForeground>("OnPressForeground");
    c.Method<&UIScrollBar::OnDragForeground>("OnDragForeground");
}

void UIScrollBar::ctor()
{
    // At full size the thumb fills the track, so a new bar has nothing to scroll until a size is
    // set.
    barSize = 1.0f;
}

Ref<OrvexEngine::Transform> UIScrollBar::OwnTransform()
{
    if (!cachedTransform)
        cachedTransform = get_transform();
    return cachedTransform;
}

// The layer lookup serves only while no camera is cached; the pointer handlers replace the cached
// one with the camera of the current event.
Ref<OrvexEngine::Camera> UIScrollBar::Camera()
{
    if (!cachedCamera)
        cachedCamera = UITools::FindCameraForLayer(get_gameObject()->get_layer());
    return cachedCamera;
}

void UIScrollBar::set_background(Ref<UISprite> value)
{
    if (background == value)
        return;
    background = value;
    isDirty = true;
}

void UIScrollBar::set_foreground(Ref<UISprite> value)
{
    if (foreground == value)
        return;
    foreground = value;
    isDirty = true;
}

void UIScrollBar::set_inverted(bool value)
{
    if (inverted == value)
        return;
    inverted = value;
    isDirty = true;
}

void UIScrollBar::Report()
{
    if (onChange)
        onChange->Invoke(Ref<UIScrollBar>(this));
}

void UIScrollBar::set_scrollValue(float value)
{
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    // NaN passes through clamp unchanged and equals nothing, so it needs its own test. Comparing
    // the clamped value means that setting 1.5 on a bar already at 1 reports nothing, and a
    // handler that sets the same value again doesn't recurse.
    if (std::isnan(value) || clamped == scrollValue)
        return;
    scrollValue = clamped;
    isDirty = true;
    // The handler runs inside this call and can read the new value, but the thumb still has its
    // old place until the layout runs.
    Report();
}

void UIScrollBar::set_barSize(float value)
{
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    if (std::isnan(value) || clamped == barSize)
        return;
    barSize = clamped;
    isDirty = true;
    Report();
}

// The thumb's alpha speaks for both sprites; the track is asked only when there is no thumb, and a
// bar with neither gives 0.
float UIScrollBar::get_alpha()
{
    if (foreground)
        return foreground->get_alpha();
    return background ? background->get_alpha() : 0.0f;
}

void UIScrollBar::set_alpha(float value)
{
    if (foreground)
        Fade(foreground, value);
    if (background)
        Fade(background, value);
}

void UIScrollBar::set_direction(int32_t value)
{
    if (direction == value)
        return;
    direction = value;
    isDirty = true;
    if (!background)
        return;
    Ref<OrvexEngine::Transform> track = background->get_transform();
    const Vector3 scale = track->get_localScale();
    // The track's sides are swapped only when its longer side lies across the new direction: a 200
    // by 20 track made vertical becomes 20 by 200, while one already 20 by 200 keeps its scale and
    // waits for Update.
    if ((direction == kHorizontal && scale.x < scale.y) || (direction == kVertical && scale.x > scale.y))
    {
        track->set_localScale(Vector3(scale.y, scale.x, scale.z));
        // The layout must run before the colliders are renewed, so that they meet the sprites at
        // their new scale and place.
        ForceUpdate();
        if (background->get_gameObject()->GetComponent<OrvexEngine::Collider>())
            UITools::AddWidgetCollider(background->get_gameObject());
        if (foreground && foreground->get_gameObject()->GetComponent<OrvexEngine::Collider>())
            UITools::AddWidgetCollider(foreground->get_gameObject());
    }
}

void UIScrollBar::Start()
{
    const Ref<UIScrollBar> self(this);
    // Only sprites that have a collider at this moment are hooked up; one that gets its collider
    // or is assigned later receives no handlers from here.
    if (background && background->get_gameObject()->GetComponent<OrvexEngine::Collider>())
    {
        Ref<UIEventListener> listener = UIEventListener::Get(background->get_gameObject());
        listener->onPress = Combined(
            listener->onPress, brisol::MakeDelegate<UIEventBoolHandler, &UIScrollBar::OnPressBackground>(self));
        listener->onDrag = Combined(
            listener->onDrag, brisol::MakeDelegate<UIEventVectorHandler, &UIScrollBar::OnDragBackground>(self));
    }
    if (foreground && foreground->get_gameObject()->GetComponent<OrvexEngine::Collider>())
    {
        Ref<UIEventListener> listener = UIEventListener::Get(foreground->get_gameObject());
        listener->onPress = Combined(
            listener->onPress, brisol::MakeDelegate<UIEventBoolHandler, &UIScrollBar::OnPressForeground>(self));
        listener->onDrag = Combined(
            listener->onDrag, brisol::MakeDelegate<UIEventVectorHandler, &UIScrollBar::OnDragForeground>(self));
    }
    ForceUpdate();
}

void UIScrollBar::Update()
{
    if (isDirty)
        ForceUpdate();
}

void UIScrollBar::ForceUpdate()
{
    // Cleared before the early return, so a bar without both sprites doesn't retry each frame;
    // assigning the missing sprite raises the flag again.
    isDirty = false;
    if (!background || !foreground)
        return;
    // The fields are public and bound by name, so values written past the setters are brought into
    // range here, without a report.
    barSize = std::clamp(barSize, 0.0f, 1.0f);
    scrollValue = std::clamp(scrollValue, 0.0f, 1.0f);
    const Vector4 bg = background->get_border();
    const Vector4 fg = foreground->get_border();
    const Vector3 trackScale = background->get_transform()->get_localScale();
    // The room left between the track's borders, never negative even when the borders are wider
    // than the track.
    const Vector2 inner(std::max(0.0f, trackScale.x - bg.x - bg.z), std::max(0.0f, trackScale.y - bg.y - bg.w));
    const float v = inverted ? 1.0f - scrollValue : scrollValue;
    Ref<OrvexEngine::Transform> thumbTransform = foreground->get_transform();
    Vector2 thumb;
    if (direction == kHorizontal)
    {
        thumb = Vector2(inner.x * barSize, inner.y);
        SetPivot(background, Pivot::Left);
        SetPivot(foreground, Pivot::Left);
        background->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
        // The thumb's border lies outside its computed length, hence the shift by fg.x and the
        // added borders in the scale below. With a track 200 wide, track borders of 10, thumb
        // borders of 4, barSize 0.25 and v 0.5, inner is 180 and the thumb 45, so x is 10 - 4 +
        // 135 * 0.5 = 73.5 and the final width 53.
        thumbTransform->set_localPosition(Vector3(bg.x - fg.x + (inner.x - thumb.x) * v, 0.0f, 0.0f));
    }
    else
    {
        thumb = Vector2(inner.x, inner.y * barSize);
        SetPivot(background, Pivot::Top);
        SetPivot(foreground, Pivot::Top);
        background->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 0.0f));
        // Local y grows upward and the pivot is at the top, so a larger v gives a more negative y.
        thumbTransform->set_localPosition(Vector3(0.0f, fg.y - bg.y - (inner.y - thumb.y) * v, 0.0f));
    }
    thumbTransform->set_localScale(Vector3(thumb.x + fg.x + fg.z, thumb.y + fg.y + fg.w, 1.0f));
    // Snapping is left out at both ends, where rounding could pull the thumb off the track's edge.
    if (v > 0.001f && v < 0.999f)
        foreground->SnapToPixels();
}

// Intersects the pointer's ray with the bar's own plane and works in local space, so the result
// holds for a moved or rotated bar. Without a camera or a hit the value stays as it was.
void UIScrollBar::Reposition(Vector2 screenPosition)
{
    if (!background || !foreground)
        return;
    Ref<OrvexEngine::Camera> camera = Camera();
    if (!camera)
        return;
    Ref<OrvexEngine::Transform> own = OwnTransform();
    const OrvexEngine::Ray ray = camera->ScreenPointToRay(screenPosition);
    const OrvexEngine::Plane plane(own->get_rotation() * Vector3(0.0f, 0.0f, -1.0f), own->get_position());
    float distance = 0.0f;
    if (!plane.Raycast(ray, distance))
        return;
    const Vector3 point = own->InverseTransformPoint(ray.GetPoint(distance));
    const OrvexEngine::Bounds track = UIMath::CalculateRelativeWidgetBounds(own, background->get_transform());
    const OrvexEngine::Bounds bar = UIMath::CalculateRelativeWidgetBounds(own, foreground->get_transform());
    float value = 0.0f;
    if (direction == kHorizontal)
    {
        const float free = track.get_size().x - bar.get_size().x;
        // The pointer marks the wanted centre of the thumb, which can travel only the free length.
        // With a track 200 wide centred at 100 and a thumb of 50, free is 150 and the centre runs
        // from 25 to 175, so a pointer at 100 gives 0.5. A thumb that fills the track leaves value
        // at 0; pointers past the ends are clamped by the setter.
        if (free > 0.0f)
            value = (point.x - (track.get_center().x - free * 0.5f)) / free;
    }
    else
    {
        const float free = track.get_size().y - bar.get_size().y;
        // Turned round because value 0 is the top of the track while local y is largest there.
        if (free > 0.0f)
            value = 1.0f - (point.y - (track.get_center().y - free * 0.5f)) / free;
    }
    set_scrollValue(inverted ? 1.0f - value : value);
}

// The pressed flag is not read, so a release places the thumb as well.
void UIScrollBar::OnPressBackground(Ref<OrvexEngine::GameObject>, bool)
{
    cachedCamera = *UICamera::currentCamera;
    Reposition(*UICamera::lastPointerPosition);
}

void UIScrollBar::OnDragBackground(Ref<OrvexEngine::GameObject>, Vector2)
{
    cachedCamera = *UICamera::currentCamera;
    Reposition(*UICamera::lastPointerPosition);
}

void UIScrollBar::OnPressForeground(Ref<OrvexEngine::GameObject>, bool isPressed)
{
    if (!isPressed)
        return;
    cachedCamera = *UICamera::currentCamera;
    if (!cachedCamera)
        return;
    // Remembers the thumb's centre on screen rather than the pointer's position, so that grabbing
    // the thumb off centre doesn't make it jump when the drag begins.
    const OrvexEngine::Bounds bar = UIMath::WorldWidgetBounds(foreground->get_transform());
    const Vector3 screen = cachedCamera->WorldToScreenPoint(bar.get_center());
    thumbScreenPos = Vector2(screen.x, screen.y);
}

void UIScrollBar::OnDragForeground(Ref<OrvexEngine::GameObject>, Vector2)
{
    cachedCamera = *UICamera::currentCamera;
    Ref<UICameraPointerState> touch = *UICamera::currentTouch;
    // The total movement is added to the fixed starting point, not to the last position, so
    // clamping at an end builds up no error. A centre pressed at 300 and dragged by 20 aims at
    // 320.
    if (touch)
        Reposition(thumbScreenPos + touch->totalDelta);
}

} // namespace Toolkit
