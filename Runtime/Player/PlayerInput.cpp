/*
 * Passes the content view's touch callbacks and touch settings on to the touch recorder.
 */
#include "Runtime/PlatformEntry/TouchRecorder.h"
#include "Runtime/Player/PlayerEntryPoints.h"

void SetViewTouchProcessing(const void* view, int mode)
{
    RegisterTouchView(view, mode);
}

namespace
{
// One path serves all four callbacks because the phase travels inside each touch. The recorder
// gets pointers into the vectors' own storage with their sizes, so an empty vector arrives as a
// count of 0.
void RecordPlatformTouches(const std::vector<foundation::Touch*>& touches,
                           const foundation::TouchEvent& event)
{
    RecordTouchEvents(touches.data(), touches.size(), event.allTouches.data(), event.allTouches.size());
}
} // namespace

void TouchesBegan(const std::vector<foundation::Touch*>& touches, const foundation::TouchEvent& event)
{
    RecordPlatformTouches(touches, event);
}

void TouchesMoved(const std::vector<foundation::Touch*>& touches, const foundation::TouchEvent& event)
{
    RecordPlatformTouches(touches, event);
}

void TouchesEnded(const std::vector<foundation::Touch*>& touches, const foundation::TouchEvent& event)
{
    RecordPlatformTouches(touches, event);
}

void TouchesCancelled(const std::vector<foundation::Touch*>& touches, const foundation::TouchEvent& event)
{
    RecordPlatformTouches(touches, event);
}
