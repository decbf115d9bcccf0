// The recognizer's per-finger routines. Each runs its first step when it
// starts and one step a frame after that; every `co_yield nullptr` is the
// wait for the next frame. Thresholds are single-precision fractions of the
// screen height read when the routine starts, and times are the frame's
// Time.time, so a finger exactly on a threshold stays on the same side on
// every build.

#include "game/objects/GestureRecognizer.h"

#include "scriptapi/Screen.h"
#include "scriptapi/Time.h"

#include <cmath>

namespace Game
{
using brisol::IEnumerator;
using brisol::Ref;
using OrvexEngine::Vector2;

namespace
{
constexpr float kHoldDelay = 0.075f;
constexpr float kDragDelay = 0.125f;
constexpr float kTapTime = 0.25f;
constexpr float kDoubleTapHoldDelay = 0.25f;
constexpr float kDoubleTapFirstDownLimit = 0.25f;
constexpr float kDoubleTapGap = 0.5f;
constexpr float kPinchThreshold = 5.0f;

float ScreenHeight()
{
    return static_cast<float>(OrvexEngine::Screen::get_height());
}

float Now()
{
    return OrvexEngine::Time::get_time();
}
} // namespace

Ref<IEnumerator> GestureRecognizer::TrackTouch(int32_t slot)
{
    Vector2 position = PositionOf(slot);
    TouchBegan.Invoke(position);
    while (!IsEnded(slot))
    {
        position = PositionOf(slot);
        if (!IsFree(slot))
            break;
        TouchUpdated.Invoke(position);
        co_yield nullptr;
    }
    TouchEnded.Invoke(position);
}

Ref<IEnumerator> GestureRecognizer::DetectHold(int32_t slot)
{
    const float radius = ScreenHeight() / 40.0f;
    const float startTime = Now();
    const Vector2 start = PositionOf(slot);
    Vector2 current = start;
    bool held = false;
    while (!IsEnded(slot))
    {
        current = PositionOf(slot);
        if (!IsFree(slot) || !(Vector2::Distance(current, start) <= radius))
        {
            HoldCancelled.Invoke();
            break;
        }
        if (Now() - startTime >= kHoldDelay)
        {
            if (!held)
            {
                held = true;
                HoldBegan.Invoke(current);
            }
            HoldUpdated.Invoke(current);
        }
        else
            PressUpdated.Invoke(current);
        co_yield nullptr;
    }
    if (held)
        HoldEnded.Invoke(current);
}

Ref<IEnumerator> GestureRecognizer::DetectDrag(int32_t slot)
{
    const float radius = ScreenHeight() / 40.0f;
    const float startTime = Now();
    const Vector2 start = PositionOf(slot);
    Vector2 current = start;
    bool dragging = false;
    while (!IsEnded(slot) && IsFree(slot))
    {
        current = PositionOf(slot);
        if (Now() - startTime >= kDragDelay)
        {
            if (!dragging && Vector2::Distance(current, start) > radius)
            {
                dragging = true;
                DragBegan.Invoke(current);
            }
            DragUpdated.Invoke(current);
        }
        co_yield nullptr;
    }
    if (dragging)
        DragEnded.Invoke(current);
}

Ref<IEnumerator> GestureRecognizer::DetectSwipe(int32_t slot)
{
    // The follower chases the finger at a third of the screen height a
    // second: a slow finger keeps it close, a quick one leaves it more than
    // the lead behind, which starts the swipe.
    const float height = ScreenHeight();
    const float speed = height / 3.0f;
    const float minimumTravel = height / 50.0f;
    const float lead = height / 20.0f;
    const Vector2 start = PositionOf(slot);
    Vector2 follower = start;
    Vector2 current(0.0f, 0.0f);
    bool swiping = false;
    while (!IsEnded(slot) && IsFree(slot))
    {
        current = PositionOf(slot);
        if (!swiping && Vector2::Distance(current, start) > minimumTravel &&
            Vector2::Distance(current, follower) > lead)
        {
            swiping = true;
            SwipeBegan.Invoke(current, current - start);
        }
        if (swiping)
            SwipeUpdated.Invoke(current);
        follower = Vector2::MoveTowards(follower, current, speed * OrvexEngine::Time::get_deltaTime());
        co_yield nullptr;
    }
    if (swiping)
        SwipeEnded.Invoke(current);
}

Ref<IEnumerator> GestureRecognizer::DetectTap(int32_t slot)
{
    // A tap ignores claims: a finger a pinch or a double tap took is still
    // a tap when it was quick and still.
    const float radius = ScreenHeight() / 50.0f;
    const float startTime = Now();
    const Vector2 start = PositionOf(slot);
    while (!IsEnded(slot))
    {
        if (Vector2::Distance(PositionOf(slot), start) > radius || Now() - startTime > kTapTime)
            co_return;
        co_yield nullptr;
    }
    Tap.Invoke(start);
}

Ref<IEnumerator> GestureRecognizer::DetectDoubleTap(int32_t slot)
{
    float timer = Now();
    const Vector2 first = PositionOf(slot);
    Vector2 current = first;
    // The first finger down: it must lift free and soon.
    while (!IsEnded(slot))
    {
        current = PositionOf(slot);
        if (!IsFree(slot) || Now() - timer >= kDoubleTapFirstDownLimit)
            co_return;
        co_yield nullptr;
    }
    // Lifted: a second finger counts only when it takes the same slot, that
    // is when the first one's record has left the list.
    timer = Now();
    while (IsEnded(slot))
    {
        if (Now() - timer >= kDoubleTapGap)
            co_return;
        co_yield nullptr;
    }
    bool holding = false;
    timer = Now();
    current = PositionOf(slot);
    Claim(slot);
    while (!IsEnded(slot))
    {
        current = PositionOf(slot);
        if (!holding && Now() - timer >= kDoubleTapHoldDelay)
        {
            holding = true;
            DoubleTapHoldBegan.Invoke(current);
        }
        if (holding)
            DoubleTapHoldUpdated.Invoke(current);
        co_yield nullptr;
    }
    if (holding)
        DoubleTapHoldEnded.Invoke(current);
    else
        DoubleTap.Invoke(first);
}

Ref<IEnumerator> GestureRecognizer::DetectPinch(int32_t slotA, int32_t slotB)
{
    if (!IsFree(slotB))
        co_return;
    // Until the pinch begins the distance at the start stays the reference,
    // so it begins once the fingers have moved more than the threshold in
    // total; after that each update is the change since the last frame.
    float lastDistance = Vector2::Distance(PositionOf(slotA), PositionOf(slotB));
    bool pinching = false;
    Claim(slotA);
    Claim(slotB);
    Vector2 positionA(0.0f, 0.0f);
    Vector2 positionB(0.0f, 0.0f);
    while (!IsEnded(slotA) && !IsEnded(slotB))
    {
        positionA = PositionOf(slotA);
        positionB = PositionOf(slotB);
        const float distance = Vector2::Distance(positionA, positionB);
        if (!pinching && std::fabs(distance - lastDistance) > kPinchThreshold)
        {
            pinching = true;
            PinchBegan.Invoke(distance - lastDistance);
        }
        if (pinching)
        {
            PinchUpdated.Invoke(distance - lastDistance);
            lastDistance = distance;
        }
        co_yield nullptr;
    }
    // The last step stored the distance of the last positions read, so the
    // end reports 0.
    if (pinching)
        PinchEnded.Invoke(Vector2::Distance(positionA, positionB) - lastDistance);
    if (!IsEnded(slotB))
        ReleaseAndRestart(slotB);
    if (!IsEnded(slotA))
        ReleaseAndRestart(slotA);
}
} // namespace Game
