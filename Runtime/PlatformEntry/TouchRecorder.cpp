/*
 * Turns the shell's touch events into a list that stays fixed for a frame. RecordTouchEvents
 * merges events into a table of slots, possibly several times between updates.
 * UpdateTouchesPerFrame then ages the untouched slots, copies those in use to the published list,
 * advances the frame counter and frees finished ones; the getters read only the published copy.
 * InitTouches has to run first, because it numbers the slots and starts the counter above the
 * frame stored in fresh slots.
 */
#include "Runtime/PlatformEntry/TouchRecorder.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/PlatformEntry/MotionBridge.h"
#include "Runtime/PlatformEntry/MouseFromTouches.h"
#include "Runtime/PlatformEntry/ScreenManager.h"

#include "Classes/Orvex/DeviceSettings.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/ViewTree.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <set>

namespace
{
// Relaxed access is enough, as no other data is handed over through this flag.
std::atomic<bool> g_StylusTouchSwitch{false};

// The switch and what the device can do; the system version is read as the
// shell reads it for its own 9.1 flag.
bool TakesPreciseStylusLocations()
{
    return g_StylusTouchSwitch.load(std::memory_order_relaxed) &&
           foundation::SystemVersionAtLeast(foundation::GetDeviceProfile().systemVersion, "9.1") &&
           IsStylusCapableDevice();
}

// One slot of the table. The platform's touch object serves as an identity: its address is
// compared, but not followed through this pointer.
struct TouchRecord
{
    Touch touch;
    const PlatformTouch* object = nullptr; // null: the slot is free
    // Compared with the frame counter to tell the first event of a frame from later ones.
    uint32_t lastUpdateFrame = 0;
    double lastEventTime = 0.0;
    // An end that arrived in the frame the touch began: published a frame later.
    int32_t pendingEndPhase = 0;
};

struct TouchTables
{
    std::array<TouchRecord, kMaxTouchCount> records;
    // One past the highest slot in use; slots below it may be free, those from it on are free.
    uint32_t highWater = 0;
    std::array<TouchRecord, kMaxTouchCount> published;
    uint32_t publishedCount = 0;
    // Read by the motion thread, which files its samples by frame.
    std::atomic<uint32_t> frame{0};
    // Views are known by address alone, so an entry stays in force until it is unregistered, even
    // if the view is gone.
    std::set<const void*> ignoredViews;
    std::set<const void*> engineCoordinateViews;
    // Not owned, and followed when points are converted, so it must stay valid until it is
    // replaced or set to null.
    const foundation::View* engineView = nullptr;
};

TouchTables& Tables()
{
    static TouchTables tables;
    return tables;
}

bool IsFinished(int32_t phase)
{
    return phase == kTouchEnded || phase == kTouchCanceled;
}

// Where a point of `view` lies in the coordinates of the outermost view.
Vector2f ToRootCoordinates(const foundation::View* view, Vector2f point)
{
    // Each step moves the point into the superview by adding the frame's origin and taking off the
    // bounds' origin, which is the scroll offset. The point (5, 5) in a view at (20, 30), whose
    // superview lies at (0, 100) with bounds starting at (0, 50), becomes (25, 35) and then (25,
    // 85).
    for (; view != nullptr; view = view->GetSuperview())
    {
        point.x += view->GetFrame().x - view->GetBounds().x;
        point.y += view->GetFrame().y - view->GetBounds().y;
    }
    return point;
}

// Goes through the outermost view, so the result is meaningful only when both views share one.
// Only offsets are taken into account, not scaling or rotation.
Vector2f ConvertPoint(Vector2f point, const foundation::View* from, const foundation::View* to)
{
    if (from == to)
        return point;
    const Vector2f root = ToRootCoordinates(from, point);
    const Vector2f origin = ToRootCoordinates(to, Vector2f(0.0f, 0.0f));
    return Vector2f(root.x - origin.x, root.y - origin.y);
}

// Pixels of the screen with the origin at the bottom-left.
Vector2f ConvertTouchPointToPixels(Vector2f point, const foundation::View* view)
{
    const ScreenManager* screen = GetScreenManager();
    const float screenWidth = screen != nullptr ? static_cast<float>(screen->GetWidth()) : 0.0f;
    const float screenHeight = screen != nullptr ? static_cast<float>(screen->GetHeight()) : 0.0f;
    const float width = view != nullptr ? view->GetBounds().width : 0.0f;
    const float height = view != nullptr ? view->GetBounds().height : 0.0f;
    // Scales by the view's size and flips the vertical axis. In a 320 by 480 view on a 640 by 960
    // screen, (80, 120) gives x 160 and y 960 * 0.75 = 720. A view without a width or height gives
    // x 0 or the top edge instead of dividing by zero.
    const float x = width != 0.0f ? point.x / width * screenWidth : 0.0f;
    const float y = height != 0.0f ? screenHeight * (1.0f - point.y / height) : screenHeight;
    return Vector2f(x, y);
}

// Starts a slot's account for a new frame, since RecordTouch adds to the deltas. The pressure of 1
// stands for touches that report no force. The finger id, the object and the last event time are
// kept.
void ResetRecord(TouchRecord& record, int32_t phase)
{
    record.touch.deltaPosition = Vector2f(0.0f, 0.0f);
    record.touch.deltaTime = 0.0f;
    record.touch.tapCount = 0;
    record.touch.phase = phase;
    record.pendingEndPhase = 0;
    record.touch.pressure = 1.0f;
    record.touch.maximumPossiblePressure = 1.0f;
    record.touch.altitudeAngle = 0.0f;
    record.touch.azimuthAngle = 0.0f;
}

// Finds the slot following this touch object, passing over one whose touch already ended in the
// current frame. The platform may reuse the object for a new touch at once, and that touch needs a
// slot of its own so that the end is still published.
TouchRecord* FindRecord(TouchTables& tables, const PlatformTouch* object)
{
    for (uint32_t i = 0; i < tables.highWater; ++i)
    {
        TouchRecord& record = tables.records[i];
        if (record.object != object || IsFinished(record.pendingEndPhase))
            continue;
        if (record.lastUpdateFrame >= tables.frame && IsFinished(record.touch.phase))
            continue;
        return &record;
    }
    return nullptr;
}

// Takes the lowest free slot, so finger ids, which are slot indices, stay small and are reused.
// Old contents are not cleared here: a freed slot was last updated in an earlier frame, which
// makes UpdatePhase reset it.
TouchRecord* ClaimRecord(TouchTables& tables, const PlatformTouch* object)
{
    for (uint32_t i = 0; i < kMaxTouchCount; ++i)
    {
        TouchRecord& record = tables.records[i];
        if (record.object != nullptr)
            continue;
        record.object = object;
        tables.highWater = std::max(tables.highWater, i + 1);
        return &record;
    }
    return nullptr;
}

// Folds several events of one frame into a single phase. The first event of a frame resets the
// slot and sets the phase. After that an end replaces the phase, except after a begin, where it
// waits so that the begin is seen first; a move only lifts a stationary touch, so a touch that
// begins and moves in one frame stays "began".
void UpdatePhase(TouchRecord& record, const PlatformTouch& touch, uint32_t frame)
{
    const int32_t phase = touch.phase;
    if (phase == kTouchBegan)
    {
        // Makes the time since the last event come out as 0 for the begin itself.
        record.lastEventTime = touch.timestamp;
        ResetRecord(record, kTouchBegan);
    }
    else if (record.lastUpdateFrame < frame)
        ResetRecord(record, phase);
    else if (IsFinished(phase))
    {
        if (record.touch.phase == kTouchBegan)
            record.pendingEndPhase = phase;
        else
            record.touch.phase = phase;
    }
    else if (phase == kTouchMoved && record.touch.phase == kTouchStationary)
        record.touch.phase = kTouchMoved;
}

void RecordTouch(TouchTables& tables, const PlatformTouch& touch)
{
    if (tables.ignoredViews.count(touch.view) != 0)
        return;
    TouchRecord* record = FindRecord(tables, &touch);
    if (record == nullptr)
        record = ClaimRecord(tables, &touch);
    if (record == nullptr)
    {
        // With all slots taken the event is dropped, and existing touches are unaffected.
        ReportLogMessage("Out of free touches!", 0, "", 0, kLogModeError);
        return;
    }
    // Has to come before lastUpdateFrame is set below, because it compares the old value with the
    // current frame.
    UpdatePhase(*record, touch, tables.frame);

    const bool engineCoordinates =
        tables.engineView != nullptr && tables.engineCoordinateViews.count(touch.view) != 0;
    const foundation::View* reference = engineCoordinates ? tables.engineView : touch.view;
    // Both precise points are required, so the movement is never the difference between a precise
    // and an ordinary location.
    const bool precise = touch.type == kTouchStylus && touch.preciseLocation && touch.precisePreviousLocation &&
                         TakesPreciseStylusLocations();
    const foundation::Point& at = precise ? *touch.preciseLocation : touch.location;
    const foundation::Point& before = precise ? *touch.precisePreviousLocation : touch.previousLocation;
    const Vector2f location = ConvertPoint(Vector2f(at.x, at.y), touch.view, reference);
    const Vector2f previous = ConvertPoint(Vector2f(before.x, before.y), touch.view, reference);
    record->touch.type = touch.type;
    record->touch.rawPosition = location;
    record->touch.position = ConvertTouchPointToPixels(location, reference);
    const Vector2f previousPixels = ConvertTouchPointToPixels(previous, reference);
    // Adds up over the frame: two events moving 3 and 4 pixels give 7.
    record->touch.deltaPosition.x += record->touch.position.x - previousPixels.x;
    record->touch.deltaPosition.y += record->touch.position.y - previousPixels.y;
    record->touch.radius = touch.majorRadius;
    record->touch.radiusVariance = touch.majorRadiusTolerance;
    record->touch.tapCount = touch.tapCount;
    // A timestamp earlier than the last one counts as no time passed.
    record->touch.deltaTime += static_cast<float>(std::max(0.0, touch.timestamp - record->lastEventTime));
    record->lastEventTime = touch.timestamp;
    record->lastUpdateFrame = tables.frame;
    // Only a stylus reports force here: the platform's screens have no
    // force-touch capability.
    if (touch.type == kTouchStylus)
    {
        record->touch.pressure = touch.force;
        record->touch.maximumPossiblePressure = touch.maximumPossibleForce;
    }
    if (record->touch.deltaTime < 0.0f)
        record->touch.deltaTime = 0.0f;
    if (record->lastEventTime < 0.0)
        record->lastEventTime = 0.0;
}

// Cancels touches that the platform no longer lists and whose end never arrived; otherwise they
// would hold their slots for good. An empty list cancels all that are unfinished. The canceled
// phase is published once, then the slot is freed.
void CancelStaleTouches(TouchTables& tables, const PlatformTouch* const* all, size_t allCount)
{
    for (uint32_t i = 0; i < tables.highWater; ++i)
    {
        TouchRecord& record = tables.records[i];
        if (record.object == nullptr || IsFinished(record.touch.phase) || IsFinished(record.pendingEndPhase))
            continue;
        if (std::find(all, all + allCount, record.object) != all + allCount)
            continue;
        record.touch.phase = kTouchCanceled;
        ReportLogMessage("Stale touch detected!", 0, "", 0, kLogModeError);
    }
}
} // namespace

void SetStylusTouchSwitch(bool enabled)
{
    g_StylusTouchSwitch.store(enabled, std::memory_order_relaxed);
}

void SetTouchEngineView(const foundation::View* view)
{
    Tables().engineView = view;
}

void RegisterTouchView(const void* view, int mode)
{
    // Removes the view from both sets first, so it is in one at most; a mode other than the two
    // below leaves it in neither.
    UnregisterTouchView(view);
    if (mode == kTouchViewIgnored)
        Tables().ignoredViews.insert(view);
    else if (mode == kTouchViewEngineCoordinates)
        Tables().engineCoordinateViews.insert(view);
}

void UnregisterTouchView(const void* view)
{
    Tables().ignoredViews.erase(view);
    Tables().engineCoordinateViews.erase(view);
}

void RecordTouchEvents(const PlatformTouch* const* changed, size_t changedCount,
                       const PlatformTouch* const* all, size_t allCount)
{
    TouchTables& tables = Tables();
    // The changed touches go first: one that ends here may already be absent from `all`, and must
    // be marked finished before the stale check looks at it.
    for (size_t i = 0; i < changedCount; ++i)
        if (changed[i] != nullptr)
            RecordTouch(tables, *changed[i]);
    CancelStaleTouches(tables, all, allCount);
}

void UpdateTouchesPerFrame()
{
    TouchTables& tables = Tables();
    // Fixed for the whole update, so all passes cover the same slots although highWater shrinks at
    // the end.
    const uint32_t count = tables.highWater;
    for (uint32_t i = 0; i < count; ++i)
    {
        TouchRecord& record = tables.records[i];
        // Slots that had an event this frame keep their phase and movement; the others are aged
        // below.
        if (record.object == nullptr || record.lastUpdateFrame >= tables.frame ||
            IsFinished(record.touch.phase))
            continue;
        // The begin was published by the previous update, so the postponed end can now be shown.
        if (IsFinished(record.pendingEndPhase))
        {
            record.touch.phase = record.pendingEndPhase;
            record.pendingEndPhase = 0;
        }
        else
            record.touch.phase = kTouchStationary;
        record.touch.deltaPosition = Vector2f(0.0f, 0.0f);
        record.lastUpdateFrame = tables.frame;
    }

    // The copy closes the gaps between slots, so an index into it is not a finger id: with slot 0
    // free and slot 1 in use, index 0 holds finger 1.
    tables.publishedCount = 0;
    for (uint32_t i = 0; i < count; ++i)
        if (tables.records[i].object != nullptr)
            tables.published[tables.publishedCount++] = tables.records[i];

    // Advanced after publishing and before freeing: the touches just published now count as past,
    // so finished ones can go, having been shown once.
    ++tables.frame;

    for (uint32_t i = 0; i < count; ++i)
    {
        TouchRecord& record = tables.records[i];
        if (record.lastUpdateFrame < tables.frame &&
            (record.object == nullptr || IsFinished(record.touch.phase)))
            record.object = nullptr;
    }
    // Drops free slots at the top only. With slots 0 and 3 in use and 3 now freed, highWater goes
    // from 4 to 1.
    while (tables.highWater > 0 && tables.records[tables.highWater - 1].object == nullptr)
        --tables.highWater;

    // Called last, when the getters already answer with the new list.
    SimulateMouseFromTouches(0);
}

uint32_t GetTouchCount()
{
    return Tables().publishedCount;
}

bool GetTouch(uint32_t index, Touch& touch)
{
    const TouchTables& tables = Tables();
    // An index out of range leaves the caller's `touch` as it was.
    if (index >= tables.publishedCount)
        return false;
    touch = tables.published[index].touch;
    return true;
}

// Counts from the published list, so the number matches what GetTouch returns during the frame.
// Touches in their final frame and indirect ones are left out.
int GetActiveDirectTouchCount()
{
    const TouchTables& tables = Tables();
    int count = 0;
    for (uint32_t i = 0; i < tables.publishedCount; ++i)
    {
        const TouchRecord& record = tables.published[i];
        if (record.object != nullptr && !IsFinished(record.touch.phase) &&
            record.touch.type != kTouchIndirect)
            ++count;
    }
    return count;
}

uint32_t GetTouchFrameCounter()
{
    // The reader needs only the number, not the tables behind it, so relaxed order is enough.
    return Tables().frame.load(std::memory_order_relaxed);
}

void InitTouches()
{
    // Fresh slots hold frame 0, so with the counter at 1 the first event in each counts as the
    // first of its frame and resets the slot.
    Tables().frame = 1;
    ResetTouches();
    ResetAcceleration();
}

// Empties the slots and the published list at once, without publishing ends for touches still
// down. The frame counter, the registered views and the engine view are kept.
void ResetTouches()
{
    TouchTables& tables = Tables();
    tables.highWater = 0;
    tables.publishedCount = 0;
    for (uint32_t i = 0; i < kMaxTouchCount; ++i)
    {
        TouchRecord& record = tables.records[i];
        record = TouchRecord();
        // Assigning a blank record wipes the id, and claiming a slot does not set it, so it has to
        // be restored here.
        record.touch.fingerId = static_cast<int32_t>(i);
        record.touch.phase = kTouchCanceled;
    }
}

// Unlike InitTouches, leaves the frame counter running.
void ShutdownTouches()
{
    ResetTouches();
    ResetAcceleration();
}
