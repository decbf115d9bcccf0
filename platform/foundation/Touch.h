#pragma once
// Stands in for UIKit's touches: one touch object per finger, kept for the
// finger's whole life and handed again with every event about it; the event
// that carries the touches that changed and every touch active on the screen;
// delivery of an event to the views the touches are on; and a pointing device
// (the desktop's mouse) acting as one finger. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace foundation
{
class GestureRecognizer;
class View;

struct Point
{
    float x = 0, y = 0;
    bool operator==(const Point& other) const = default;
};

// The platform's touch phases and touch types.
enum TouchPhase : int32_t
{
    kTouchPhaseBegan = 0,
    kTouchPhaseMoved = 1,
    kTouchPhaseStationary = 2,
    kTouchPhaseEnded = 3,
    kTouchPhaseCancelled = 4,
};
enum TouchType : int32_t
{
    kTouchTypeDirect = 0,
    kTouchTypeIndirect = 1,
    kTouchTypeStylus = 2,
};

struct Touch
{
    // The view the finger went down on; it keeps the touch until it ends and
    // must live as long as the touch.
    View* view = nullptr;
    // Points in `view`, origin top-left.
    Point location;
    Point previousLocation;
    int32_t phase = kTouchPhaseBegan;
    int32_t type = kTouchTypeDirect;
    int32_t tapCount = 1;
    double timestamp = 0.0;
    float force = 0.0f;
    float maximumPossibleForce = 0.0f;
    float majorRadius = 0.0f;
    float majorRadiusTolerance = 0.0f;
    // The recognisers that took the touch as it began (GestureRecognizer.h),
    // and whether one of them has taken it from the views.
    std::vector<std::weak_ptr<GestureRecognizer>> gestureRecognizers = {};
    bool withheldFromView = false;
    // A stylus's finer reading of its two locations, in the same points;
    // absent for fingers and for sources that only know the plain ones.
    std::optional<Point> preciseLocation = std::nullopt;
    std::optional<Point> precisePreviousLocation = std::nullopt;
};

struct TouchEvent
{
    // The touches this event is about.
    std::vector<Touch*> changedTouches;
    // Every touch active on the screen, the changed ones included.
    std::vector<Touch*> allTouches;
};

// Hands the event to the gesture recognisers of its changed touches, then to
// the views of the touches no recogniser has taken from them: each gets, per
// phase in the order began, moved, ended, cancelled, one call with its touches
// of that phase (stationary touches are not delivered). Recognisers and views
// are served in the order their first touch appears. A touch without a view
// is dropped.
void SendTouchEvent(const TouchEvent& event);

// A pointing device as one finger on a view: a press begins a touch, moves
// while pressed move it, the release ends it. A press within 0.35 s and 10
// points of the last release counts one more tap. Each call sends its event.
class PointerFinger
{
public:
    void Press(View* view, Point location, double timestamp);
    void Move(Point location, double timestamp);
    void Release(Point location, double timestamp);
    // The touch ends as cancelled (the window lost the pointer).
    void Cancel(double timestamp);
    // The touch is dropped without an event (its view is gone).
    void Forget() { m_Down = false; }

    bool IsDown() const { return m_Down; }

private:
    void Send(int32_t phase, Point location, double timestamp);

    Touch m_Touch;
    bool m_Down = false;
    Point m_LastRelease;
    double m_LastReleaseTime = -1.0;
};
} // namespace foundation
