/*
 * Scrolls a panel's content and keeps its bounds, momentum and scroll bars in step with the
 * movement. Press fixes a plane and a start point, Drag turns touch positions on that plane into
 * moves, Scroll stores wheel motion, and LateUpdate plays out momentum and wheel while nothing is
 * pressed. These moves go through MoveByLocal, while ScrollTo places the content by relative
 * position and serves the bars and resets. Bounds are measured lazily, so boundsValid must be
 * cleared when the content has changed.
 */
#include "toolkit/UIDraggablePanel.h"

#include "platform/brisol/Delegate.h"
#include "scriptapi/Application.h"
#include "scriptapi/Debug.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Screen.h"
#include "toolkit/SpringPanel.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIMath.h"
#include "toolkit/UITools.h"

#include <algorithm>

BRISOL_REGISTER_ENUM(Toolkit::DragMode, "Bilm", "", "DragMode")
{
    c.Value("Direct", Toolkit::DragMode::Direct);
    c.Value("Momentum", Toolkit::DragMode::Momentum);
    c.Value("MomentumWithSpring", Toolkit::DragMode::MomentumWithSpring);
}

BRISOL_REGISTER_ENUM(Toolkit::BarVisibility, "Bilm", "", "UIDraggablePanel/BarVisibility")
{
    c.Value("Always", Toolkit::BarVisibility::Always);
    c.Value("WhenScrollable", Toolkit::BarVisibility::WhenScrollable);
    c.Value("WhileDragging", Toolkit::BarVisibility::WhileDragging);
}

namespace Toolkit
{

using brisol::Ref;
using OrvexEngine::Bounds;
using OrvexEngine::Mathf;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
using OrvexEngine::Vector4;

namespace
{

constexpr float kSpringStrength = 13.0f;
constexpr float kMomentumStrength = 9.0f;
constexpr float kWheelStrength = 20.0f;

} // namespace

BRISOL_REGISTER_NAMED(DragFinishedHandler, "Bilm", "", "UIDraggablePanel/DragFinishedHandler")
void DragFinishedHandler::Bind(brisol::ClassBuilder<DragFinishedHandler>&) {}

BRISOL_REGISTER(UIDraggablePanel, "Bilm", "")
void UIDraggablePanel::Bind(brisol::ClassBuilder<UIDraggablePanel>& c)
{
    c.Field("restrictToPanel", &UIDraggablePanel::restrictToPanel);
    c.Field("lockWhenContentFits", &UIDraggablePanel::lockWhenContentFits);
    c.Field("dragMode", &UIDraggablePanel::dragMode);
    c.Field("scale", &UIDraggablePanel::scale);
    c.Field("wheelFactor", &UIDraggablePanel::wheelFactor);
    c.Field("momentumGain", &UIDraggablePanel::momentumGain);
    c.Field("resetPosition", &UIDraggablePanel::resetPosition);
    c.Field("resetPending", &UIDraggablePanel::resetPending);
    c.Field("horizontalBar", &UIDraggablePanel::horizontalBar);
    c.Field("verticalBar", &UIDraggablePanel::verticalBar);
    c.Field("barVisibility", &UIDraggablePanel::barVisibility);
    c.Field("dragFinishedHandler", &UIDraggablePanel::dragFinishedHandler);
    c.Field("transformCache", &UIDraggablePanel::transformCache);
    c.Field("panel", &UIDraggablePanel::panel);
    c.Field("dragPlane", &UIDraggablePanel::dragPlane);
    c.Field("lastHitPoint", &UIDraggablePanel::lastHitPoint);
    c.Field("pressed", &UIDraggablePanel::pressed);
    c.Field("momentum", &UIDraggablePanel::momentum);
    c.Field("wheelAmount", &UIDraggablePanel::wheelAmount);
    c.Field("cachedBounds", &UIDraggablePanel::cachedBounds);
    c.Field("boundsValid", &UIDraggablePanel::boundsValid);
    c.Field("canMove", &UIDraggablePanel::canMove);
    c.Field("ignoreBarEvents", &UIDraggablePanel::ignoreBarEvents);
    c.Field("dragTouchId", &UIDraggablePanel::dragTouchId);
    c.Method<&UIDraggablePanel::Awake>("Awake");
    c.Method<&UIDraggablePanel::Start>("Start");
    c.Method<&UIDraggablePanel::LateUpdate>("LateUpdate");
    c.Method<&UIDraggablePanel::OnHorizontalBarChange>("OnHorizontalBarChange");
    c.Method<&UIDraggablePanel::OnVerticalBarChange>("OnVerticalBarChange");
}

void UIDraggablePanel::ctor()
{
    restrictToPanel = true;
    dragMode = DragMode::MomentumWithSpring;
    scale = Vector3(1.0f, 1.0f, 1.0f);
    momentumGain = 35.0f;
    barVisibility = BarVisibility::WhenScrollable;
    // Drag records a touch only while this equals kNoTouch, so it has to start there or the first
    // drag would go unrecorded.
    dragTouchId = kNoTouch;
}

void UIDraggablePanel::Awake()
{
    transformCache = get_transform();
    panel = GetComponent<UIPanel>();
}

bool UIDraggablePanel::RequirePanel()
{
    if (panel)
        return true;
    // Looked up again because the panel may have been added after Awake.
    panel = GetComponent<UIPanel>();
    if (panel)
        return true;
    // Disabled, it is never stepped again, so the error is logged once.
    OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8(Literals::kDraggablePanelWithoutPanelMessage),
                                 Ref<UIDraggablePanel>(this));
    set_enabled(false);
    return false;
}

bool UIDraggablePanel::ActiveAndEnabled()
{
    return get_enabled() && UITools::GetActive(get_gameObject());
}

bool UIDraggablePanel::Restricted()
{
    // A panel that does not clip has no window to keep the content in.
    return restrictToPanel && panel && panel->get_clipMode() != ClipMode::None;
}

Bounds UIDraggablePanel::get_bounds()
{
    if (!boundsValid && transformCache)
    {
        // The bounds are relative to the panel's own transform, so scrolling leaves them valid and
        // only a change in the content makes them stale. Before transformCache is set, the stored
        // value is returned as it is.
        boundsValid = true;
        cachedBounds = UIMath::CalculateRelativeWidgetBounds(transformCache, transformCache);
    }
    return cachedBounds;
}

bool UIDraggablePanel::get_canScrollHorizontally()
{
    if (!panel)
        return false;
    // The clip area holds its centre in x and y and its full size in z and w. Soft edges count as
    // content on both sides: a width of 300 with a feather of 10 becomes 320 and scrolls in a
    // window of 310. Content that fits exactly does not scroll.
    float width = get_bounds().get_size().x;
    if (panel->get_clipMode() == ClipMode::SoftEdge)
        width += panel->get_clipFeather().x * 2.0f;
    return width > panel->get_clipArea().z;
}

bool UIDraggablePanel::get_canScrollVertically()
{
    if (!panel)
        return false;
    float height = get_bounds().get_size().y;
    if (panel->get_clipMode() == ClipMode::SoftEdge)
        height += panel->get_clipFeather().y * 2.0f;
    return height > panel->get_clipArea().w;
}

bool UIDraggablePanel::get_canDrag()
{
    if (!lockWhenContentFits)
        return true;
    if (!panel)
        panel = GetComponent<UIPanel>();
    if (!panel)
        return false;
    const Vector4 clip = panel->get_clipArea();
    const Bounds b = get_bounds();
    const float hx = clip.z == 0.0f ? static_cast<float>(OrvexEngine::Screen::get_width()) : clip.z * 0.5f;
    const float hy = clip.w == 0.0f ? static_cast<float>(OrvexEngine::Screen::get_height()) : clip.w * 0.5f;
    // Overflow counts only on an axis that scale lets move, and one side is enough. A window 200
    // wide centred on 0 spans -100 to 100, so content reaching 120 can be dragged.
    if (!Mathf::Approximately(scale.x, 0.0f) && (b.get_min().x < clip.x - hx || b.get_max().x > clip.x + hx))
        return true;
    if (Mathf::Approximately(scale.y, 0.0f))
        return false;
    return b.get_min().y < clip.y - hy || b.get_max().y > clip.y + hy;
}

void UIDraggablePanel::set_momentum(Vector3 value)
{
    momentum = value;
    // LateUpdate plays out momentum only while canMove is set, so a value given from outside would
    // otherwise just decay without moving anything.
    canMove = true;
}

void UIDraggablePanel::MoveByLocal(Vector3 offset)
{
    transformCache->set_localPosition(transformCache->get_localPosition() + offset);
    const Vector4 clip = panel->get_clipArea();
    // The clip area is in the panel's local space and would travel with the transform. Shifting it
    // back by the same amount holds the window still: an offset of (0, 30) raises the content by
    // 30 and lowers the clip centre by 30.
    panel->set_clipArea(Vector4(clip.x - offset.x, clip.y - offset.y, clip.z, clip.w));
    // The bounds are relative to the transform, so they need no new measurement after a move.
    RefreshBars(false);
}

void UIDraggablePanel::MoveByWorld(Vector3 offset)
{
    // Mapping a point also applies the transform's position. Subtracting the mapped origin removes
    // that part and leaves the offset in local units.
    const Vector3 local = transformCache->InverseTransformPoint(offset) -
                          transformCache->InverseTransformPoint(Vector3(0.0f, 0.0f, 0.0f));
    MoveByLocal(local);
}

bool UIDraggablePanel::KeepInBounds(bool instant)
{
    if (!panel)
        return false;
    const Bounds b = get_bounds();
    const Vector3 offset =
        panel->ConstrainOffset(Vector2(b.get_min().x, b.get_min().y), Vector2(b.get_max().x, b.get_max().y));
    // Tiny remainders count as inside, so rounding does not start a correction every frame.
    if (Vector3::Magnitude(offset) <= 0.001f)
        return false;
    // The spring moves the panel over the following frames and momentum is left alone. In the
    // other cases the content jumps back now and its motion is cleared.
    if (!instant && dragMode == DragMode::MomentumWithSpring)
    {
        SpringPanel::Begin(panel->get_gameObject(), transformCache->get_localPosition() + offset,
                           kSpringStrength);
    }
    else
    {
        MoveByLocal(offset);
        momentum = Vector3(0.0f, 0.0f, 0.0f);
        wheelAmount = 0.0f;
    }
    return true;
}

void UIDraggablePanel::StopSpring()
{
    if (Ref<SpringPanel> spring = GetComponent<SpringPanel>())
        spring->set_enabled(false);
}

void UIDraggablePanel::RefreshBars(bool recomputeBounds)
{
    if (!panel)
        return;
    if (!horizontalBar && !verticalBar)
    {
        // With no bars to write, it is enough that the next get_bounds measures again.
        if (recomputeBounds)
            boundsValid = false;
        return;
    }
    if (recomputeBounds)
    {
        // Cleared before get_canDrag, which would otherwise judge the new content by the old
        // bounds.
        boundsValid = false;
        canMove = get_canDrag();
    }
    const Bounds b = get_bounds();
    Vector2 low(b.get_min().x, b.get_min().y);
    Vector2 high(b.get_max().x, b.get_max().y);
    if (panel->get_clipMode() == ClipMode::SoftEdge)
    {
        const Vector2 feather = panel->get_clipFeather();
        low = low - feather;
        high = high + feather;
    }
    const Vector4 clip = panel->get_clipArea();
    // Content without extent on an axis is skipped, since the extent is the divisor below.
    if (horizontalBar && high.x > low.x)
    {
        // The distances come from the content itself, the width from its
        // feathered extent.
        const float extent = clip.z * 0.5f;
        const float width = high.x - low.x;
        // Both values are shares of the content hidden beyond the window. For content from -100 to
        // 300 without feather, in a window 200 wide centred on 0, nothing is hidden on the left
        // and (300 - 100 - 0) / 400 = 0.5 on the right.
        WriteBar(horizontalBar, Mathf::Clamp01((clip.x - extent - b.get_min().x) / width),
                 Mathf::Clamp01((b.get_max().x - extent - clip.x) / width), false);
    }
    if (verticalBar && high.y > low.y)
    {
        const float extent = clip.w * 0.5f;
        const float height = high.y - low.y;
        // Here the first value is the share hidden below the window, while the bar counts from the
        // top, so WriteBar is asked to flip it.
        WriteBar(verticalBar, Mathf::Clamp01((clip.y - extent - low.y) / height),
                 Mathf::Clamp01((high.y - extent - clip.y) / height), true);
    }
}

void UIDraggablePanel::WriteBar(const Ref<UIScrollBar>& bar, float before, float after, bool fromTop)
{
    const float sum = before + after;
    // While this flag is set the bar handlers return at once. Without it, a change reported by the
    // bar during these writes would scroll the content again.
    ignoreBarEvents = true;
    bar->set_barSize(1.0f - sum);
    // Hidden shares of 0.1 before and 0.3 after give a bar size of 0.6 and a value of 0.25, or
    // 0.75 when counted from the top. With almost nothing hidden the value is 0, which also avoids
    // dividing by zero.
    const float share = sum > 0.001f ? before / sum : 0.0f;
    bar->set_scrollValue(fromTop && sum > 0.001f ? 1.0f - share : share);
    ignoreBarEvents = false;
}

void UIDraggablePanel::OnHorizontalBarChange(Ref<UIScrollBar>)
{
    if (ignoreBarEvents)
        return;
    // ScrollTo places both axes, so both bars are read whichever one moved, and a missing bar
    // counts as 0. The bars are not rewritten, as they are the source of the change.
    ScrollTo(horizontalBar ? horizontalBar->get_scrollValue() : 0.0f,
             verticalBar ? verticalBar->get_scrollValue() : 0.0f, false);
}

void UIDraggablePanel::OnVerticalBarChange(Ref<UIScrollBar> bar)
{
    OnHorizontalBarChange(bar);
}

// Takes positions from 0 to 1. With refreshBars false, the content moves under a window that stays
// in place; with true, only the clip area moves and the bars are updated.
void UIDraggablePanel::ScrollTo(float x, float y, bool refreshBars)
{
    // A spring still running would drag the content away from the new position.
    StopSpring();
    if (!panel)
        return;
    const Bounds b = get_bounds();
    // Content that is flat on either axis gives no range to scroll through.
    if (b.get_min().x == b.get_max().x || b.get_min().y == b.get_max().y)
        return;
    const Vector4 clip = panel->get_clipArea();
    const float hx = clip.z * 0.5f;
    const float hy = clip.w * 0.5f;
    // These are the limits for the clip centre, half a window in from each content edge and
    // widened by the feather below. Content from -100 to 300 in a window 200 wide gives 0 to 200,
    // so an x of 0.5 puts the centre at 100.
    float left = b.get_min().x + hx;
    float right = b.get_max().x - hx;
    float bottom = b.get_min().y + hy;
    float top = b.get_max().y - hy;
    if (panel->get_clipMode() == ClipMode::SoftEdge)
    {
        const Vector2 feather = panel->get_clipFeather();
        left -= feather.x;
        right += feather.x;
        bottom -= feather.y;
        top += feather.y;
    }
    // x 0 shows the left edge, y 0 the top edge.
    const float ox = left + (right - left) * Mathf::Clamp01(x);
    const float oy = top + (bottom - top) * Mathf::Clamp01(y);
    if (!refreshBars)
    {
        // The transform moves against the clip centre: when the centre goes from 0 to 100, the
        // content moves by -100 and the window stays put.
        Vector3 position = transformCache->get_localPosition();
        if (scale.x != 0.0f)
            position.x += clip.x - ox;
        if (scale.y != 0.0f)
            position.y += clip.y - oy;
        transformCache->set_localPosition(position);
    }
    panel->set_clipArea(Vector4(ox, oy, clip.z, clip.w));
    if (refreshBars)
        RefreshBars(false);
}

void UIDraggablePanel::ResetPosition()
{
    // The first pass moves content and clip area together. The second arrives at the same clip
    // centre, because the bounds are relative and the clip size is unchanged, and so only brings
    // the bars up to date.
    boundsValid = false;
    ScrollTo(resetPosition.x, resetPosition.y, false);
    ScrollTo(resetPosition.x, resetPosition.y, true);
}

void UIDraggablePanel::Press(bool isPressed)
{
    if (!ActiveAndEnabled())
        return;
    // Done before the canMove test, so the touch is let go even if the content can no longer be
    // dragged.
    if (!isPressed && dragTouchId == *UICamera::currentTouchID)
        dragTouchId = kNoTouch;
    // The content may have changed since the last measurement, and get_canDrag depends on it.
    boundsValid = false;
    canMove = get_canDrag();
    if (!canMove)
        return;
    pressed = isPressed;
    if (isPressed)
    {
        momentum = Vector3(0.0f, 0.0f, 0.0f);
        wheelAmount = 0.0f;
        StopSpring();
        lastHitPoint = UICamera::lastHit->get_point();
        // The plane passes through the touched point and faces along the panel's own z axis, so
        // drags are followed correctly on a tilted panel or under a perspective camera.
        dragPlane =
            OrvexEngine::Plane(transformCache->get_rotation() * Vector3(0.0f, 0.0f, -1.0f), lastHitPoint);
        return;
    }
    // The other modes were already held inside by Drag.
    if (Restricted() && dragMode == DragMode::MomentumWithSpring)
        KeepInBounds(false);
    // Invoked for a release even if no drag came before it.
    if (dragFinishedHandler)
        dragFinishedHandler->Invoke();
}

// The event's delta is ignored. The move is the distance between two touch points projected onto
// dragPlane, which keeps the content under the finger at a scale of 1.
void UIDraggablePanel::Drag(Vector2)
{
    if (!ActiveAndEnabled() || !canMove)
        return;
    if (dragTouchId == kNoTouch)
        dragTouchId = *UICamera::currentTouchID;
    // A click still counts after a drag that stayed within the threshold.
    Ref<UICameraPointerState> touch = *UICamera::currentTouch;
    if (touch)
        touch->clickMode = ClickMode::UnlessMoved;
    Ref<OrvexEngine::Camera> camera = *UICamera::currentCamera;
    if (!camera || !touch)
        return;
    const OrvexEngine::Ray ray =
        camera->ScreenPointToRay(Vector3(touch->position.x, touch->position.y, 0.0f));
    float distance = 0.0f;
    // A ray that misses the plane moves nothing and leaves lastHitPoint for the next event.
    if (!dragPlane.Raycast(ray, distance))
        return;
    const Vector3 current = ray.GetPoint(distance);
    Vector3 offset = current - lastHitPoint;
    lastHitPoint = current;
    if (offset.x != 0.0f || offset.y != 0.0f)
    {
        // scale applies to the panel's own axes, so the offset is turned into local directions,
        // scaled and turned back. A scale of (0, 1, 0) then leaves only movement along the panel's
        // vertical, even when the panel is rotated.
        offset = transformCache->InverseTransformDirection(offset);
        offset = Vector3::Scale(offset, scale);
        offset = transformCache->TransformDirection(offset);
    }
    // With the default gain of 35, a move of 1 unit from rest leaves a momentum of 0.35 * 0.67, or
    // about 0.23.
    momentum = Vector3::Lerp(momentum, momentum + offset * (0.01f * momentumGain), 0.67f);
    MoveByWorld(offset);
    // Spring mode may be dragged past the edge until release; the others are pushed back here,
    // which also clears momentum.
    if (Restricted() && dragMode != DragMode::MomentumWithSpring)
        KeepInBounds(true);
}

void UIDraggablePanel::Scroll(float delta)
{
    if (!ActiveAndEnabled())
        return;
    StopSpring();
    canMove = get_canDrag();
    // A turn in the other direction starts afresh instead of first working off the old amount.
    if (Mathf::Sign(wheelAmount) != Mathf::Sign(delta))
        wheelAmount = 0.0f;
    wheelAmount += delta * wheelFactor;
}

void UIDraggablePanel::Start()
{
    // Comes before the handlers are attached and measures the content that the alpha choices below
    // rely on.
    RefreshBars(true);
    Ref<UIDraggablePanel> self(this);
    if (horizontalBar)
    {
        // Combining keeps handlers that others have already attached to the bar.
        horizontalBar->onChange = Ref<UIScrollBarChangeHandler>::FromObject(
            brisol::Delegate::Combine(
                horizontalBar->onChange,
                brisol::MakeDelegate<UIScrollBarChangeHandler, &UIDraggablePanel::OnHorizontalBarChange>(
                    self))
                .Get());
        // Sets the starting alpha directly instead of fading in. A scrollable bar in WhileDragging
        // mode therefore starts visible and is then faded out by FadeBars.
        horizontalBar->set_alpha(
            barVisibility == BarVisibility::Always || get_canScrollHorizontally() ? 1.0f : 0.0f);
    }
    if (verticalBar)
    {
        verticalBar->onChange = Ref<UIScrollBarChangeHandler>::FromObject(
            brisol::Delegate::Combine(
                verticalBar->onChange,
                brisol::MakeDelegate<UIScrollBarChangeHandler, &UIDraggablePanel::OnVerticalBarChange>(self))
                .Get());
        verticalBar->set_alpha(barVisibility == BarVisibility::Always || get_canScrollVertically() ? 1.0f
                                                                                                   : 0.0f);
    }
}

void UIDraggablePanel::FadeBars(float delta)
{
    if (barVisibility == BarVisibility::Always)
        return;
    bool showHorizontal = get_canScrollHorizontally();
    bool showVertical = get_canScrollVertically();
    // dragTouchId is set by Drag and not by Press, so a plain tap does not bring the bars up.
    if (barVisibility == BarVisibility::WhileDragging && dragTouchId == kNoTouch)
        showHorizontal = showVertical = false;
    // Fading in takes a sixth of a second, fading out a third.
    const auto fade = [delta](const Ref<UIScrollBar>& bar, bool shown)
    {
        const float current = bar->get_alpha();
        // Clamping makes the value settle at 0 or 1, after which the bar is no longer written to.
        const float next = Mathf::Clamp01(current + delta * (shown ? 6.0f : -3.0f));
        if (next != current)
            bar->set_alpha(next);
    };
    if (horizontalBar)
        fade(horizontalBar, showHorizontal);
    if (verticalBar)
        fade(verticalBar, showVertical);
}

void UIDraggablePanel::LateUpdate()
{
    if (!RequirePanel())
        return;
    if (panel->get_changed())
        RefreshBars(true);
    if (resetPending)
    {
        // Cleared first so that one request causes one reset. This runs ahead of the playing test,
        // so a reset also works while the application is not playing.
        resetPending = false;
        boundsValid = false;
        ScrollTo(resetPosition.x, resetPosition.y, true);
    }
    if (!OrvexEngine::Application::get_isPlaying())
        return;
    const float delta = StepRealTime();
    FadeBars(delta);
    if (canMove && !pressed)
    {
        // A positive wheelAmount pushes momentum negative: 1 at a scale of 1 takes 0.05 off per
        // frame until the wheel value has decayed.
        momentum = momentum - scale * (wheelAmount * 0.05f);
        if (Vector3::Magnitude(momentum) > 0.0001f)
        {
            wheelAmount = UIMath::SpringLerp(wheelAmount, 0.0f, kWheelStrength, delta);
            const Vector3 offset = UIMath::SpringDamp(momentum, kMomentumStrength, delta);
            MoveByWorld(offset);
            // In spring mode this starts a pull back while the content still coasts; in the other
            // modes it ends the coasting at the edge.
            if (Restricted())
                KeepInBounds(false);
            // Skips the damping at the end, as momentum has already been damped in this frame.
            return;
        }
        // Below the threshold both remainders are dropped, so the panel comes to a full stop.
        wheelAmount = 0.0f;
        momentum = Vector3(0.0f, 0.0f, 0.0f);
    }
    else
    {
        wheelAmount = 0.0f;
    }
    // While pressed or locked, momentum decays without moving the content, so a finger that rests
    // before lifting releases the panel with little or no throw.
    UIMath::SpringDamp(momentum, kMomentumStrength, delta);
}

} // namespace Toolkit
