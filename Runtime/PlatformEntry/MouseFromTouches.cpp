/*
 * Derives a mouse from the current touches in a fixed order: button keys first, then position and
 * delta, then GUI events. The state kept between calls holds the last touch count, average
 * position and button states, because presses, releases and drags are found by comparison with the
 * previous call. The GUI part reads position and delta back from the input manager, so it depends
 * on the earlier steps having written them.
 */
#include "Runtime/PlatformEntry/MouseFromTouches.h"

#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/PlatformEntry/TouchRecorder.h"

#include <algorithm>
#include <array>
#include <limits>

namespace
{
// GUI mouse event types.
constexpr int32_t kMouseDown = 0;
constexpr int32_t kMouseUp = 1;
constexpr int32_t kMouseMove = 2;
constexpr int32_t kMouseDrag = 3;

struct MouseEmulationState
{
    int previousActiveCount = 0;
    Vector2f previousPosition = Vector2f(0.0f, 0.0f);
    // Two entries, because only buttons 0 and 1 produce GUI events; a third touch affects just its
    // button key.
    std::array<bool, 2> buttonWasHeld = {};
};

MouseEmulationState& State()
{
    static MouseEmulationState state;
    return state;
}

int LargestActiveTapCount()
{
    // Starting at 1 gives a click count of at least 1, even for the release event sent when no
    // active touch is left.
    int taps = 1;
    for (uint32_t i = 0; i < GetTouchCount(); ++i)
    {
        Touch touch;
        GetTouch(i, touch);
        if (touch.phase != kTouchEnded && touch.phase != kTouchCanceled && touch.type != kTouchIndirect)
            taps = std::max(taps, static_cast<int>(touch.tapCount));
    }
    return taps;
}

void PushMouseEvent(int displayIndex, int32_t type, int32_t button, Vector2f position, Vector2f delta)
{
    InputEventQueue* queue = GetInputEventQueue();
    if (queue == nullptr)
        return;
    InputEvent event;
    event.type = type;
    event.button = button;
    event.mousePosition = position;
    event.delta = delta;
    event.displayIndex = displayIndex;
    event.pressure = 1.0f;
    event.clickCount = LargestActiveTapCount();
    queue->Push(event);
}

// Needs at least one published touch, because the sum is divided by the count.
Vector2f AverageTouchPosition()
{
    const uint32_t count = GetTouchCount();
    Vector2f sum(0.0f, 0.0f);
    for (uint32_t i = 0; i < count; ++i)
    {
        Touch touch;
        GetTouch(i, touch);
        if (touch.type == kTouchIndirect)
            continue;
        sum.x += touch.position.x;
        sum.y += touch.position.y;
    }
    const float scale = 1.0f / static_cast<float>(count);
    return Vector2f(sum.x * scale, sum.y * scale);
}
} // namespace

void SimulateMouseFromTouches(int displayIndex)
{
    InputManager* input = GetInputManager();
    if (input == nullptr)
        return;
    MouseEmulationState& state = State();

    const int active = GetActiveDirectTouchCount();
    std::array<bool, 3> held = {};
    for (int k = 0; k < 3; ++k)
    {
        // Recorded before the setting is checked, so GUI events still follow the touches when
        // button simulation is off.
        held[static_cast<size_t>(k)] = k < active;
        if (!input->GetSimulateMouseWithTouches())
            continue;
        // Going from two touches to one sets button 0 again, releases button 1 and leaves button 2
        // alone. Releasing only what was counted before avoids clearing buttons that the touches
        // never pressed.
        if (k < active)
            input->SetKeyState(kMouseButton0 + k, true);
        else if (k < state.previousActiveCount)
            input->SetKeyState(kMouseButton0 + k, false);
    }
    state.previousActiveCount = active;

    if (GetTouchCount() != 0)
    {
        const Vector2f position = AverageTouchPosition();
        input->SetMousePosition(position);
        input->SetMouseDelta(
            {position.x - state.previousPosition.x, position.y - state.previousPosition.y, 0.0f, 0.0f});
        // Kept through frames without touches, so a new touch's first delta is measured from the
        // last average: from (100, 100) to (300, 100) it is (200, 0).
        state.previousPosition = position;
    }

    const ScreenManager* screen = GetScreenManager();
    const float screenHeight = screen != nullptr ? static_cast<float>(screen->GetHeight()) : 0.0f;
    const Vector2f mouse = input->GetMousePosition();
    // Flips the vertical axis for the GUI: on a screen 1000 high, a mouse y of 200 becomes 800.
    const Vector2f guiPosition(mouse.x, screenHeight - mouse.y);
    const Vector2f delta(input->GetMouseDelta(0), input->GetMouseDelta(1));
    const float deltaLengthSquared = input->GetMouseDelta(0) * input->GetMouseDelta(0) +
                                     input->GetMouseDelta(1) * input->GetMouseDelta(1) +
                                     input->GetMouseDelta(3) * input->GetMouseDelta(3) +
                                     input->GetMouseDelta(2) * input->GetMouseDelta(2);
    // The squared length is compared, so the threshold is a movement of 0.001. Components 2 and 3
    // count too and can cause an event while x and y are still.
    if (deltaLengthSquared > 1e-6f)
    {
        int32_t type = kMouseMove;
        int32_t button = 0;
        // The stored state is still that of the previous call, so a button pressed just now yields
        // a move and then its press; dragging starts with the next call. Button 1 is tested last
        // and wins when both are held.
        if (held[0] && state.buttonWasHeld[0])
            type = kMouseDrag;
        if (held[1] && state.buttonWasHeld[1])
        {
            type = kMouseDrag;
            button = 1;
        }
        PushMouseEvent(displayIndex, type, button, guiPosition, delta);
    }
    for (size_t k = 0; k < 2; ++k)
    {
        if (held[k] == state.buttonWasHeld[k])
            continue;
        // The release at the true position goes out before the far-away one below, so the GUI
        // first sees where the button came up.
        PushMouseEvent(displayIndex, held[k] ? kMouseDown : kMouseUp, static_cast<int32_t>(k), guiPosition,
                       delta);
        if (!held[k])
        {
            // Tells the GUI the pointer left: nothing stays hovered after a lift.
            const float far = std::numeric_limits<float>::max();
            PushMouseEvent(displayIndex, kMouseUp, static_cast<int32_t>(k), Vector2f(far, far), delta);
        }
        state.buttonWasHeld[k] = held[k];
    }
}

void ResetMouseFromTouches()
{
    State() = MouseEmulationState();
}
