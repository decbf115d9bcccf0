/*
 * Keeps a list of records for the fingers on screen, or for the mouse button as a single finger,
 * and starts the detection coroutines for each new one. The coroutines know a finger by its slot
 * in the list, so a finished record is marked as ended and removed only from the list's tail. Each
 * touch update first matches the records to the input array, then handles the fingers that began
 * or ended. Handlers run by a coroutine's first step may destroy the recognizer, so each start
 * checks for that.
 */
#include "game/objects/GestureRecognizer.h"

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/Application.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Input.h"

BRISOL_REGISTER_ENUM(Game::TouchClaim, "Bilm", "Game", "TouchClaim")
{
    c.Value("Free", Game::TouchClaim::Free);
    c.Value("Claimed", Game::TouchClaim::Claimed);
    c.Value("Ended", Game::TouchClaim::Ended);
}

namespace Game
{
using brisol::Ref;
using OrvexEngine::Input;
using OrvexEngine::TouchPhase;
using OrvexEngine::Vector2;

namespace
{
constexpr const char* kObjectName = "Gestures";
constexpr int32_t kMouseButton = 0;
brisol::ClassStatic<Ref<GestureRecognizer>> s_Instance;

bool ValidTouch(int32_t index)
{
    // Also turns away -1, the index of a lifted finger, whose position and movement then read as
    // zero.
    return index >= 0 && index < Input::get_touchCount();
}
} // namespace

BRISOL_REGISTER(TrackedTouch, "Bilm", "Game")
void TrackedTouch::Bind(brisol::ClassBuilder<TrackedTouch>& c)
{
    c.Field("State", &TrackedTouch::State);
    c.Field("TouchIndex", &TrackedTouch::TouchIndex);
    c.Field("TouchId", &TrackedTouch::TouchId);
    c.Method<&TrackedTouch::GetPosition>("GetPosition");
    c.Method<&TrackedTouch::GetDeltaPosition>("GetDeltaPosition");
}

Vector2 TrackedTouch::GetPosition() const
{
    return ValidTouch(TouchIndex) ? Input::GetTouch(TouchIndex).get_position() : Vector2(0.0f, 0.0f);
}

Vector2 TrackedTouch::GetDeltaPosition() const
{
    return ValidTouch(TouchIndex) ? Input::GetTouch(TouchIndex).get_positionDelta() : Vector2(0.0f, 0.0f);
}

BRISOL_REGISTER(GestureRecognizer, "Bilm", "Game")
void GestureRecognizer::Bind(brisol::ClassBuilder<GestureRecognizer>& c)
{
    c.Field("TrackedTouches", &GestureRecognizer::TrackedTouches, brisol::kFieldPrivate);
    c.Method<&GestureRecognizer::Awake>("Awake");
    c.Method<&GestureRecognizer::Update>("Update");
    c.Method<&GestureRecognizer::UpdateMouse>("UpdateMouse");
    c.Method<&GestureRecognizer::get_Instance>("get_Instance");
    c.Method<&GestureRecognizer::EnsureInstance>("EnsureInstance");
    c.Method<&GestureRecognizer::Claim>("Claim");
    c.Method<&GestureRecognizer::Release>("Release");
    c.Method<&GestureRecognizer::IsEnded>("IsEnded");
    c.Method<&GestureRecognizer::IsFree>("IsFree");
    c.Method<&GestureRecognizer::ReleaseAndRestart>("ReleaseAndRestart");
}

void GestureRecognizer::ctor()
{
    TrackedTouches = brisol::New<TouchList>();
}

void GestureRecognizer::Awake()
{
    s_Instance = Ref<GestureRecognizer>(this);
    TrackedTouches = brisol::New<TouchList>();
    // Fingers already down are followed for their slots only: their
    // gestures began before the recognizer saw them.
    const int32_t count = Input::get_touchCount();
    for (int32_t index = 0; index < count; ++index)
    {
        Ref<TrackedTouch> record = brisol::New<TrackedTouch>();
        record->TouchIndex = index;
        record->TouchId = Input::GetTouch(index).get_touchId();
        TrackedTouches->Add(record);
    }
}

Ref<GestureRecognizer> GestureRecognizer::get_Instance()
{
    EnsureInstance();
    return *s_Instance;
}

void GestureRecognizer::EnsureInstance()
{
    // A destroyed instance counts as none and is replaced. Outside play nothing is created, so
    // get_Instance can return a null or dead reference there.
    if (OrvexEngine::Object::op_Implicit(*s_Instance) || !OrvexEngine::Application::get_isPlaying())
        return;
    Ref<OrvexEngine::GameObject> holder =
        brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(kObjectName));
    s_Instance = holder->AddComponent<GestureRecognizer>();
}

void GestureRecognizer::UpdateTouches()
{
    // Handlers run inside the walk and may destroy this object.
    const Ref<GestureRecognizer> self(this);
    const int32_t count = Input::get_touchCount();
    // With no finger left the slots start again from zero.
    if (count == 0)
        TrackedTouches->Clear();
    // This has to precede the walk, because EndFinger finds records by index. If finger 7 has left
    // and finger 9 moved from index 1 to 0, a lift of finger 9 would otherwise miss its record.
    FollowFingers();
    // Walking down means that of two fingers beginning in one frame, the one with the higher index
    // gets the lower slot.
    for (int32_t index = count - 1; index >= 0 && IsAlive(); --index)
    {
        switch (Input::GetTouch(index).get_phase())
        {
        case TouchPhase::Began:
            BeginFinger(index);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            EndFinger(index);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            break;
        }
    }
}

void GestureRecognizer::FollowFingers()
{
    const int32_t count = Input::get_touchCount();
    const int32_t records = TrackedTouches->get_Count();
    for (int32_t slot = 0; slot < records; ++slot)
    {
        TrackedTouch& record = *TrackedTouches->get_Item(slot);
        // Lifted fingers, and those whose id still stands at their index, need no search.
        if (record.TouchIndex < 0 ||
            (record.TouchIndex < count && Input::GetTouch(record.TouchIndex).get_touchId() == record.TouchId))
            continue;
        // The -1 keeps the search going until the id is found. If it stays, the finger vanished
        // without its end being handled, and the record is marked as ended below.
        record.TouchIndex = -1;
        for (int32_t index = 0; index < count && record.TouchIndex < 0; ++index)
        {
            if (Input::GetTouch(index).get_touchId() == record.TouchId)
                record.TouchIndex = index;
        }
        if (record.TouchIndex < 0)
            record.State = TouchClaim::Ended;
    }
    TrimEnded();
}

void GestureRecognizer::BeginFinger(int32_t index)
{
    Ref<TrackedTouch> record = brisol::New<TrackedTouch>();
    record->TouchIndex = index;
    record->TouchId = Input::GetTouch(index).get_touchId();
    // The record joins the list before any routine starts, so its slot can already be looked up
    // during their first steps.
    TrackedTouches->Add(record);
    const int32_t slot = TrackedTouches->get_Count() - 1;
    // Each start runs the routine's first step, whose handlers may destroy
    // this recognizer: a dead one starts nothing more.
    if (!StartWhileAlive(TrackTouch(slot)) || !StartWhileAlive(DetectHold(slot)) ||
        !StartWhileAlive(DetectSwipe(slot)) || !StartWhileAlive(DetectDrag(slot)))
        return;
    // A new finger is paired with each earlier slot: the one in slot 2 starts pinch detection for
    // 0 and 2, then for 1 and 2.
    for (int32_t earlier = 0; earlier < slot; ++earlier)
    {
        if (!StartWhileAlive(DetectPinch(earlier, slot)))
            return;
    }
    if (StartWhileAlive(DetectTap(slot)))
        StartWhileAlive(DetectDoubleTap(slot));
}

bool GestureRecognizer::IsAlive()
{
    // This asks about the engine's object, which can be gone while a reference still keeps this
    // one in memory.
    return OrvexEngine::Object::op_Implicit(Ref<GestureRecognizer>(this));
}

bool GestureRecognizer::StartWhileAlive(Ref<brisol::IEnumerator> routine)
{
    if (!IsAlive())
        return false;
    // The routine's first step runs inside this call, so the state is asked for again afterwards;
    // the result tells the caller whether to go on.
    StartCoroutine(std::move(routine));
    return IsAlive();
}

void GestureRecognizer::EndFinger(int32_t index)
{
    // The fingers after it keep their indices in this frame, in which the
    // lifted one is still in the array; the next frame's following moves
    // them down.
    const int32_t count = TrackedTouches->get_Count();
    for (int32_t slot = 0; slot < count; ++slot)
    {
        TrackedTouch& record = *TrackedTouches->get_Item(slot);
        if (record.TouchIndex == index)
        {
            record.TouchIndex = -1;
            record.State = TouchClaim::Ended;
        }
    }
    TrimEnded();
}

void GestureRecognizer::TrimEnded()
{
    // Just the tail is cut, since removing a record from the middle would shift the slots after
    // it. If slot 0 has ended while slot 1 is still down, both stay; once slot 1 ends, both go.
    while (TrackedTouches->get_Count() > 0 &&
           TrackedTouches->get_Item(TrackedTouches->get_Count() - 1)->TouchIndex == -1)
        TrackedTouches->RemoveAt(TrackedTouches->get_Count() - 1);
}

void GestureRecognizer::UpdateMouse()
{
    const Ref<GestureRecognizer> self(this);
    const bool down = Input::GetMouseButton(kMouseButton);
    // Clearing while the button is up empties the list ahead of the next press, whose record then
    // takes slot 0, the number handed to the routines below.
    if (!down)
        TrackedTouches->Clear();
    if (Input::GetMouseButtonDown(kMouseButton))
    {
        Ref<TrackedTouch> record = brisol::New<TrackedTouch>();
        // EndFinger(0) finds the record by this index when the button comes up.
        record->TouchIndex = 0;
        TrackedTouches->Add(record);
        // The chain stops at the first start that leaves the recognizer dead; its final value is
        // not used.
        StartWhileAlive(TrackTouch(0)) && StartWhileAlive(DetectHold(0)) && StartWhileAlive(DetectSwipe(0)) &&
            StartWhileAlive(DetectDrag(0)) && StartWhileAlive(DetectTap(0)) &&
            StartWhileAlive(DetectDoubleTap(0));
    }
    // Coming after the press, this also ends a record added in the same frame.
    if (Input::GetMouseButtonUp(kMouseButton))
        EndFinger(0);
}

TrackedTouch* GestureRecognizer::At(int32_t slot)
{
    // Unknown slots give null. The pointer is borrowed from the list, so use it before anything
    // can trim or clear the records.
    if (TrackedTouches.IsNull() || slot < 0 || slot >= TrackedTouches->get_Count())
        return nullptr;
    return TrackedTouches->get_Item(slot).Get();
}

Vector2 GestureRecognizer::PositionOf(int32_t slot)
{
    const TrackedTouch* record = At(slot);
    return record != nullptr ? record->GetPosition() : Vector2(0.0f, 0.0f);
}

void GestureRecognizer::Claim(int32_t slot)
{
    // Ended is final for Claim and Release: a late call cannot bring a lifted finger back.
    if (TrackedTouch* record = At(slot); record != nullptr && record->State != TouchClaim::Ended)
        record->State = TouchClaim::Claimed;
}

void GestureRecognizer::Release(int32_t slot)
{
    if (TrackedTouch* record = At(slot); record != nullptr && record->State != TouchClaim::Ended)
        record->State = TouchClaim::Free;
}

bool GestureRecognizer::IsEnded(int32_t slot)
{
    const TrackedTouch* record = At(slot);
    // A slot without a record counts as ended, and in IsFree as not free, so a trimmed finger
    // gives the same answers as an ended one still listed.
    return record == nullptr || record->State == TouchClaim::Ended;
}

bool GestureRecognizer::IsFree(int32_t slot)
{
    const TrackedTouch* record = At(slot);
    return record != nullptr && record->State == TouchClaim::Free;
}

void GestureRecognizer::ReleaseAndRestart(int32_t slot)
{
    TrackedTouch* record = At(slot);
    if (record == nullptr)
        return;
    record->State = TouchClaim::Free;
    // The new hold detection's first step raises a press, whose handler may
    // restart the finger again: that would recurse without end, so a restart
    // inside a restart only frees the finger.
    if (restarting)
        return;
    restarting = true;
    // The destructor clears the flag on every way out of the function, after both starts have run
    // their first steps.
    struct EndRestart
    {
        bool& flag;
        ~EndRestart() { flag = false; }
    } const endRestart{restarting};
    // Hold and swipe detection begin anew here; the drag, tap and pinch routines are not started
    // again.
    if (StartWhileAlive(DetectHold(slot)))
        StartWhileAlive(DetectSwipe(slot));
}
} // namespace Game
