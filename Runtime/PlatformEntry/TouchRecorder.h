#pragma once

#include "Runtime/Math/Vector2.h"

#include "platform/foundation/Touch.h"

#include <cstddef>
#include <cstdint>

namespace foundation
{
class View;
}

// What scripts read of one touch, by value: seventeen 32-bit words in this
// order (the phase is the tenth).
struct Touch
{
    int32_t fingerId = 0;
    Vector2f position = Vector2f(0.0f, 0.0f);    // pixels, origin bottom-left
    Vector2f rawPosition = Vector2f(0.0f, 0.0f); // points in the view, origin top-left
    Vector2f deltaPosition = Vector2f(0.0f, 0.0f);
    float deltaTime = 0.0f;
    int32_t tapCount = 0;
    int32_t phase = 0;
    int32_t type = 0;
    float pressure = 1.0f;
    float maximumPossiblePressure = 1.0f;
    float radius = 0.0f;
    float radiusVariance = 0.0f;
    float altitudeAngle = 0.0f;
    float azimuthAngle = 0.0f;
};
static_assert(sizeof(Touch) == 17 * 4, "scripts read the touch by value");

enum TouchPhase : int32_t
{
    kTouchBegan = 0,
    kTouchMoved = 1,
    kTouchStationary = 2,
    kTouchEnded = 3,
    kTouchCanceled = 4,
};

enum TouchType : int32_t
{
    kTouchDirect = 0,
    kTouchIndirect = 1,
    kTouchStylus = 2,
};

// One finger as the platform reports it (Touch.h): the platform keeps one
// object per finger for the finger's whole life and hands the same object
// with every event; the recorder knows a touch by the object's address.
using PlatformTouch = foundation::Touch;

constexpr size_t kMaxTouchCount = 128;

// The view the engine draws into: touches on views registered with
// kTouchViewEngineCoordinates are measured in it. Null until the shell sets it.
void SetTouchEngineView(const foundation::View* view);

enum TouchViewMode : int
{
    kTouchViewIgnored = 0,
    kTouchViewEngineCoordinates = 1,
};
// Any other mode only removes the view from both sets.
void RegisterTouchView(const void* view, int mode);
void UnregisterTouchView(const void* view);

// One touch event: the touches that changed and every touch the platform
// knows to be active. A recorded touch missing from `all` without having ended
// is cancelled ("Stale touch detected!").
void RecordTouchEvents(const PlatformTouch* const* changed, size_t changedCount,
                       const PlatformTouch* const* all, size_t allCount);

// The shell's stylus-touch switch: on, a stylus-capable device on system 9.1
// or later records the precise locations of stylus touches. The shell turns
// it off at start.
void SetStylusTouchSwitch(bool enabled);

// Once per displayed frame, before the player loop: ages the touches, publishes
// them, frees ended ones and emulates the mouse from them.
void UpdateTouchesPerFrame();

uint32_t GetTouchCount();
// False, copying nothing, when index is not below the count.
bool GetTouch(uint32_t index, Touch& touch);
// Published touches still down that are not indirect.
int GetActiveDirectTouchCount();

// Counts the frames the recorder has aged the touches in (1 after
// InitTouches); safe to read from any thread.
uint32_t GetTouchFrameCounter();

// Both also empty the acceleration record.
void InitTouches();
void ResetTouches();
void ShutdownTouches();
