/*
 * Turns touch events into jump, slide and lane-step commands and double taps into a power-up.
 * OnTouchBegan records the start point and counts taps, OnTouchMoved measures from that point and
 * acts once the swipe is long enough, and EndSwipe then drops the touch so that one swipe gives
 * one command. The tap timers are set by OnTouchBegan but run down only in GetSteering, so double
 * taps depend on that being called regularly. Activate must supply the target first; without it
 * touches are ignored.
 */
#include "game/objects/TouchControlScheme.h"

#include "platform/brisol/ClassStatics.h"
#include "scriptapi/Input.h"
#include "scriptapi/Screen.h"
#include "scriptapi/Time.h"

#include <cmath>

namespace Game
{
namespace
{
constexpr float kReferenceDpi = 160.0f;
constexpr float kBaseThreshold = 25.0f;
constexpr float kDoubleTapWindow = 0.25f;
constexpr float kTapCooldown = 0.1f;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr float kStepFollowUpDelay = 0.1f;
// Shared by all instances; Activate replaces it and ActivatePowerUp reads it.
brisol::ClassStatic<brisol::Ref<TouchControlScheme>> s_Current;
} // namespace

brisol::Ref<TouchControlScheme> TouchControlScheme::GetCurrent()
{
    return *s_Current;
}

BRISOL_REGISTER(TouchControlScheme, "Bilm", "Game")
void TouchControlScheme::Bind(brisol::ClassBuilder<TouchControlScheme>& c)
{
    c.Field("Touching", &TouchControlScheme::Touching, brisol::kFieldPrivate);
    c.Field("TapCount", &TouchControlScheme::TapCount, brisol::kFieldPrivate);
    c.Field("TapWindow", &TouchControlScheme::TapWindow, brisol::kFieldPrivate);
    c.Field("TapCooldown", &TouchControlScheme::TapCooldown, brisol::kFieldPrivate);
    c.Field("Tilt", &TouchControlScheme::Tilt, brisol::kFieldPrivate);
    c.Method<&TouchControlScheme::OnTouchBegan>("OnTouchBegan");
    c.Method<&TouchControlScheme::OnTouchMoved>("OnTouchMoved");
    c.Method<&TouchControlScheme::OnTouchEnded>("OnTouchEnded");
}

void TouchControlScheme::ctor()
{
    SteeringInput::ctor();
    TouchStartX = TouchStartY = 0.0f;
    Tilt = OrvexEngine::Vector3(0.0f, 0.0f, 0.0f);
}

void TouchControlScheme::Activate(SteeringTarget* controller)
{
    s_Current = brisol::Ref<TouchControlScheme>(this);
    set_enabled(true);
    target = controller;
}

float TouchControlScheme::SwipeThreshold(float dpi)
{
    // A density the platform does not know (0) or reports nonsensically
    // (negative, not a number) counts as the reference density: a negative
    // or NaN threshold would turn every finger jitter into a swipe.
    const float scale = std::isfinite(dpi) && dpi > 0.0f ? dpi / kReferenceDpi : 1.0f;
    // At 320 dpi the scale is 2 and the threshold 50.
    return kBaseThreshold * scale;
}

SwipeSector TouchControlScheme::ClassifySwipe(float dx, float dy, float tilt)
{
    // hypot, not the squares' root: a huge offset must not overflow into an
    // infinite length that flattens its direction to zero.
    const float length = std::hypot(dx, dy);
    // Without a length there is no direction, and the division below would give NaN.
    if (length == 0.0f || !std::isfinite(length))
        return SwipeSector::None;
    // Converts the counterclockwise angle from the x axis to a clockwise one from up: (1, 0) gives
    // 90, (0, -1) gives 180, and (-1, 0) gives -90, which the next step turns into 270.
    double angle =
        (std::atan2(1.0, 0.0) - std::atan2(double(dy / length), double(dx / length))) * kDegreesPerRadian;
    if (angle < 0.0)
        angle += 360.0;
    // To a thousandth of a degree: a swipe along a border falls on the side
    // the border belongs to, not on whichever side rounding leaves it.
    angle = std::round(angle * 1000.0) / 1000.0;
    // Shifts every border by the same amount: a tilt of 0.5 gives -1, so Up ends at 39 degrees
    // instead of 40 and begins above 319.
    const double k = -2.0 * tilt;
    // Up spans the jump from 360 to 0, so its two borders are joined with "or", unlike the other
    // sectors.
    if (angle > 320.0f + k || angle <= 40.0f + k)
        return SwipeSector::Up;
    if (angle > 140.0f + k && angle <= 220.0f + k)
        return SwipeSector::Down;
    if (angle > 40.0f + k && angle <= 140.0f + k)
        return SwipeSector::Right;
    if (angle > 220.0f + k && angle <= 320.0f + k)
        return SwipeSector::Left;
    // Reached when the tilt is NaN, since every comparison above then fails.
    return SwipeSector::None;
}

void TouchControlScheme::OnTouchBegan(float x, float y)
{
    if (!get_enabled())
        return;
    if (target == nullptr)
        return;
    // Comes before the pause check, so a touch stops the camera animation even when it is
    // otherwise ignored.
    target->StopCameraAnimation();
    if (target->IsPaused() || target->IsInputBlocked())
        return;
    Touching = true;
    TouchStartX = x;
    TouchStartY = y;
    // The touch can still become a swipe, but it does not count as a tap this soon after the last
    // counted one. With a second touch after 0.05 nothing is counted, after 0.15 the power-up
    // fires, and after 0.3 the window has closed and it counts as a first tap.
    if (TapCooldown > 0.0f)
        return;
    if (TapCount == 0)
    {
        TapCount = 1;
        TapWindow = kDoubleTapWindow;
    }
    else if (++TapCount >= 2)
    {
        ActivatePowerUp();
        TapCount = 0;
    }
    TapCooldown = kTapCooldown;
}

bool TouchControlScheme::AcceptsSwipes()
{
    // The null check must stay ahead of the calls on target.
    return get_enabled() && target != nullptr && !target->IsRunOver() && !target->IsPaused() &&
           !target->IsInputBlocked() && OrvexEngine::Time::get_timeScale() != 0.0f && Touching;
}

void TouchControlScheme::OnTouchMoved(float x, float y)
{
    const float threshold = SwipeThreshold(OrvexEngine::Screen::get_dpi());
    if (!AcceptsSwipes())
        return;
    const float dx = x - TouchStartX;
    const float dy = y - TouchStartY;
    const float distance = std::hypot(dx, dy);
    // A position that is not a number or off every screen is no swipe.
    if (!std::isfinite(distance) || distance < threshold)
        return;
    const SwipeSector sector = ClassifySwipe(dx, dy, ReadAxis());
    switch (sector)
    {
    case SwipeSector::Up:
        // Only a request is raised here; its timer restarts at zero along with it.
        jumpRequest = true;
        jumpRequestTime = 0.0f;
        EndSwipe();
        break;
    case SwipeSector::Down:
        slideRequest = true;
        slideRequestTime = 0.0f;
        EndSwipe();
        break;
    case SwipeSector::Right:
    case SwipeSector::Left:
        StepSideways(sector, distance, threshold);
        break;
    case SwipeSector::None:
        break;
    }
}

void TouchControlScheme::StepSideways(SwipeSector side, float distance, float threshold)
{
    if (!target->HasCurrentPiece())
        return;
    const bool near = target->IsNearNextTurn();
    // With a threshold of 25, a sideways swipe needs more than 50 away from a turn but only 25
    // near one. Returning without EndSwipe keeps the start point, so the same touch can still grow
    // long enough.
    if (distance <= 2.0f * threshold && !near)
        return; // a short swipe away from a turn: keep following the touch
    if (side == SwipeSector::Right)
        StepRight(true);
    else
        StepLeft(true);
    sideStepTimer = 0.0f;
    if (!target->IsLaneChangeBlocked() && !near)
        target->StepFollowUp(kStepFollowUpDelay, true);
    EndSwipe();
}

void TouchControlScheme::EndSwipe()
{
    Touching = false;
    // A touch used for a swipe must not also count as the first half of a double tap.
    TapCount = 0;
}

// Swipes are decided while the finger moves, so lifting it has nothing left to decide.
void TouchControlScheme::OnTouchEnded(float, float) {}

float TouchControlScheme::GetSteering(bool intro)
{
    const float result = SteeringInput::GetSteering(intro);
    const float dt = OrvexEngine::Time::get_deltaTime();
    if (TapWindow > 0.0f)
    {
        TapWindow -= dt;
        if (TapWindow <= 0.0f)
        {
            // The second tap did not come in time, so the next one counts as a first tap again.
            TapCount = 0;
            TapWindow = 0.0f;
        }
    }
    if (TapCooldown > 0.0f)
        TapCooldown -= dt;
    return result;
}

float TouchControlScheme::ReadAxis()
{
    // Normalizing keeps x between -1 and 1, so ClassifySwipe's borders move by at most 2 degrees.
    Tilt = OrvexEngine::Input::get_acceleration().get_normalized();
    return -Tilt.x;
}

void TouchControlScheme::ActivatePowerUp()
{
    // Static, so it acts for the scheme activated last, not for the one that saw the tap; with no
    // scheme or no target it does nothing.
    const brisol::Ref<TouchControlScheme>& current = *s_Current;
    if (!current.IsNull() && current->target != nullptr)
        current->target->TryActivatePowerUp();
}
} // namespace Game
