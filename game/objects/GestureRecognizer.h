#pragma once

// GestureRecognizer: turns the engine's touches into gesture events (touch,
// press and hold, drag, swipe, tap, double tap, double-tap-and-hold and
// two-finger pinch). Each finger gets a record in TrackedTouches, and every
// new finger a set of small routines that run once a frame as coroutines;
// a routine that takes a finger for itself (double tap, pinch) claims it,
// and the finger's other routines see the claim and stop. Distances but the
// pinch's are fractions of the screen height, so the gestures feel the same
// on every screen. The events are class-wide; nothing of the game needs to
// hold the recognizer to listen.

#include "game/objects/GestureHandlers.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/List.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Vector2.h"

#include <cstdint>

namespace Game
{
// Who owns a finger: every routine (Free), the one that claimed it, or
// nobody, once it has lifted.
enum class TouchClaim : int32_t
{
    Free = 0,
    Claimed = 1,
    Ended = 2,
};

// One finger as the recognizer follows it. Its slot (its place in the
// recognizer's list) names it; TouchIndex is where the finger stands in this
// frame's touch array, found again each frame by the finger's TouchId: a
// lifted finger stays in the array for its lift frame, and a new one may
// land in front of fingers already down.
class TrackedTouch : public brisol::Object
{
    BRISOL_CLASS(TrackedTouch, brisol::Object)

public:
    void ctor() {}
    // (0, 0) when TouchIndex names no touch of this frame.
    OrvexEngine::Vector2 GetPosition() const;
    OrvexEngine::Vector2 GetDeltaPosition() const;

    TouchClaim State = TouchClaim::Free;
    int32_t TouchIndex = -1;
    int32_t TouchId = -1;
};

class GestureRecognizer : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(GestureRecognizer, OrvexEngine::MonoBehaviour)

public:
    using TouchList = brisol::List<brisol::Ref<TrackedTouch>>;
    using Vector2 = OrvexEngine::Vector2;

    void ctor();
    void Awake();
    void Update() { UpdateTouches(); }
    void UpdateTouches();
    // Mouse button 0 as a single finger. Not called: the platform already
    // reports the mouse as touches, and positions come from the touch array.
    void UpdateMouse();

    // The live recognizer; while the application plays, one is made on an
    // object of its own when there is none.
    static brisol::Ref<GestureRecognizer> get_Instance();
    static void EnsureInstance();

    void Claim(int32_t slot);
    void Release(int32_t slot);
    // A slot outside the list counts as ended and not free.
    bool IsEnded(int32_t slot);
    bool IsFree(int32_t slot);
    // The finger back to every routine, with a new hold and swipe detection.
    void ReleaseAndRestart(int32_t slot);

    brisol::Ref<brisol::IEnumerator> TrackTouch(int32_t slot);
    brisol::Ref<brisol::IEnumerator> DetectHold(int32_t slot);
    brisol::Ref<brisol::IEnumerator> DetectSwipe(int32_t slot);
    brisol::Ref<brisol::IEnumerator> DetectDrag(int32_t slot);
    brisol::Ref<brisol::IEnumerator> DetectTap(int32_t slot);
    brisol::Ref<brisol::IEnumerator> DetectDoubleTap(int32_t slot);
    brisol::Ref<brisol::IEnumerator> DetectPinch(int32_t slotA, int32_t slotB);

    brisol::Ref<TouchList> TrackedTouches;

    // The events, by what raises them: pinch; touch; hold and press; tap and
    // double tap; swipe; drag.
    static inline brisol::StaticEvent<PinchHandler> PinchUpdated;
    static inline brisol::StaticEvent<PinchHandler> PinchBegan;
    static inline brisol::StaticEvent<PinchHandler> PinchEnded;
    static inline brisol::StaticEvent<PositionHandler> TouchUpdated;
    static inline brisol::StaticEvent<PositionHandler> TouchBegan;
    static inline brisol::StaticEvent<PositionHandler> TouchEnded;
    static inline brisol::StaticEvent<PositionHandler> HoldUpdated;
    static inline brisol::StaticEvent<PositionHandler> HoldBegan;
    static inline brisol::StaticEvent<PositionHandler> HoldEnded;
    static inline brisol::StaticEvent<PositionHandler> PressUpdated;
    static inline brisol::StaticEvent<GestureHandler> HoldCancelled;
    static inline brisol::StaticEvent<PositionHandler> Tap;
    static inline brisol::StaticEvent<PositionHandler> DoubleTap;
    static inline brisol::StaticEvent<PositionHandler> DoubleTapHoldUpdated;
    static inline brisol::StaticEvent<PositionHandler> DoubleTapHoldBegan;
    static inline brisol::StaticEvent<PositionHandler> DoubleTapHoldEnded;
    static inline brisol::StaticEvent<PositionHandler> SwipeUpdated;
    static inline brisol::StaticEvent<SwipeHandler> SwipeBegan;
    static inline brisol::StaticEvent<PositionHandler> SwipeEnded;
    static inline brisol::StaticEvent<PositionHandler> DragUpdated;
    static inline brisol::StaticEvent<PositionHandler> DragBegan;
    static inline brisol::StaticEvent<PositionHandler> DragEnded;

    // clang-format off
    static void add_PinchUpdated(brisol::Ref<PinchHandler> h) { PinchUpdated.Add(h); }
    static void remove_PinchUpdated(brisol::Ref<PinchHandler> h) { PinchUpdated.Remove(h); }
    static void add_PinchBegan(brisol::Ref<PinchHandler> h) { PinchBegan.Add(h); }
    static void remove_PinchBegan(brisol::Ref<PinchHandler> h) { PinchBegan.Remove(h); }
    static void add_PinchEnded(brisol::Ref<PinchHandler> h) { PinchEnded.Add(h); }
    static void remove_PinchEnded(brisol::Ref<PinchHandler> h) { PinchEnded.Remove(h); }
    static void add_TouchUpdated(brisol::Ref<PositionHandler> h) { TouchUpdated.Add(h); }
    static void remove_TouchUpdated(brisol::Ref<PositionHandler> h) { TouchUpdated.Remove(h); }
    static void add_TouchBegan(brisol::Ref<PositionHandler> h) { TouchBegan.Add(h); }
    static void remove_TouchBegan(brisol::Ref<PositionHandler> h) { TouchBegan.Remove(h); }
    static void add_TouchEnded(brisol::Ref<PositionHandler> h) { TouchEnded.Add(h); }
    static void remove_TouchEnded(brisol::Ref<PositionHandler> h) { TouchEnded.Remove(h); }
    static void add_HoldUpdated(brisol::Ref<PositionHandler> h) { HoldUpdated.Add(h); }
    static void remove_HoldUpdated(brisol::Ref<PositionHandler> h) { HoldUpdated.Remove(h); }
    static void add_HoldBegan(brisol::Ref<PositionHandler> h) { HoldBegan.Add(h); }
    static void remove_HoldBegan(brisol::Ref<PositionHandler> h) { HoldBegan.Remove(h); }
    static void add_HoldEnded(brisol::Ref<PositionHandler> h) { HoldEnded.Add(h); }
    static void remove_HoldEnded(brisol::Ref<PositionHandler> h) { HoldEnded.Remove(h); }
    static void add_PressUpdated(brisol::Ref<PositionHandler> h) { PressUpdated.Add(h); }
    static void remove_PressUpdated(brisol::Ref<PositionHandler> h) { PressUpdated.Remove(h); }
    static void add_HoldCancelled(brisol::Ref<GestureHandler> h) { HoldCancelled.Add(h); }
    static void remove_HoldCancelled(brisol::Ref<GestureHandler> h) { HoldCancelled.Remove(h); }
    static void add_Tap(brisol::Ref<PositionHandler> h) { Tap.Add(h); }
    static void remove_Tap(brisol::Ref<PositionHandler> h) { Tap.Remove(h); }
    static void add_DoubleTap(brisol::Ref<PositionHandler> h) { DoubleTap.Add(h); }
    static void remove_DoubleTap(brisol::Ref<PositionHandler> h) { DoubleTap.Remove(h); }
    static void add_DoubleTapHoldUpdated(brisol::Ref<PositionHandler> h) { DoubleTapHoldUpdated.Add(h); }
    static void remove_DoubleTapHoldUpdated(brisol::Ref<PositionHandler> h) { DoubleTapHoldUpdated.Remove(h); }
    static void add_DoubleTapHoldBegan(brisol::Ref<PositionHandler> h) { DoubleTapHoldBegan.Add(h); }
    static void remove_DoubleTapHoldBegan(brisol::Ref<PositionHandler> h) { DoubleTapHoldBegan.Remove(h); }
    static void add_DoubleTapHoldEnded(brisol::Ref<PositionHandler> h) { DoubleTapHoldEnded.Add(h); }
    static void remove_DoubleTapHoldEnded(brisol::Ref<PositionHandler> h) { DoubleTapHoldEnded.Remove(h); }
    static void add_SwipeUpdated(brisol::Ref<PositionHandler> h) { SwipeUpdated.Add(h); }
    static void remove_SwipeUpdated(brisol::Ref<PositionHandler> h) { SwipeUpdated.Remove(h); }
    static void add_SwipeBegan(brisol::Ref<SwipeHandler> h) { SwipeBegan.Add(h); }
    static void remove_SwipeBegan(brisol::Ref<SwipeHandler> h) { SwipeBegan.Remove(h); }
    static void add_SwipeEnded(brisol::Ref<PositionHandler> h) { SwipeEnded.Add(h); }
    static void remove_SwipeEnded(brisol::Ref<PositionHandler> h) { SwipeEnded.Remove(h); }
    static void add_DragUpdated(brisol::Ref<PositionHandler> h) { DragUpdated.Add(h); }
    static void remove_DragUpdated(brisol::Ref<PositionHandler> h) { DragUpdated.Remove(h); }
    static void add_DragBegan(brisol::Ref<PositionHandler> h) { DragBegan.Add(h); }
    static void remove_DragBegan(brisol::Ref<PositionHandler> h) { DragBegan.Remove(h); }
    static void add_DragEnded(brisol::Ref<PositionHandler> h) { DragEnded.Add(h); }
    static void remove_DragEnded(brisol::Ref<PositionHandler> h) { DragEnded.Remove(h); }
    // clang-format on

private:
    // Appends a record for touch `index` and starts the new finger's
    // routines (pinches with every earlier slot among them).
    void BeginFinger(int32_t index);
    // Every living record's TouchIndex set to where its finger is in this
    // frame's array; a finger the array lost has ended.
    void FollowFingers();
    // Touch `index` lifted: its record ends, and ended records at the end of
    // the list go.
    void EndFinger(int32_t index);
    void TrimEnded();
    bool IsAlive();
    // Starts the routine unless this recognizer is destroyed; false when it
    // is, before or after the routine's first step.
    bool StartWhileAlive(brisol::Ref<brisol::IEnumerator> routine);
    // The record at `slot`, or null outside the list.
    TrackedTouch* At(int32_t slot);
    Vector2 PositionOf(int32_t slot);

    bool restarting = false;
};
} // namespace Game

BRISOL_ENUM(Game::TouchClaim)
