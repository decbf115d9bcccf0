#include "platform/foundation/Touch.h"

#include "platform/foundation/GestureArena.h"
#include "platform/foundation/ViewTree.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>

namespace foundation
{
namespace
{
// How close in time and place a press must follow a release to continue a
// run of taps.
constexpr double kMultiTapSeconds = 0.35;
constexpr float kMultiTapPoints = 10.0f;

void Deliver(View& view, int32_t phase, const std::vector<Touch*>& touches, const TouchEvent& event)
{
    switch (phase)
    {
    case kTouchPhaseBegan:
        view.TouchesBegan(touches, event);
        break;
    case kTouchPhaseMoved:
        view.TouchesMoved(touches, event);
        break;
    case kTouchPhaseEnded:
        view.TouchesEnded(touches, event);
        break;
    case kTouchPhaseCancelled:
        view.TouchesCancelled(touches, event);
        break;
    default:
        break;
    }
}
} // namespace

void SendTouchEvent(const TouchEvent& event)
{
    GestureArena::Deliver(event);
    // The deliveries to views are all worked out first: a handler may change
    // the view tree or the touches, but this event goes where its touches
    // were when it came. One pass over the touches, however many views they
    // are on.
    static constexpr int32_t kDeliveredPhases[] = {kTouchPhaseBegan, kTouchPhaseMoved, kTouchPhaseEnded,
                                                   kTouchPhaseCancelled};
    struct ViewTouches
    {
        View* view;
        std::vector<Touch*> byPhase[std::size(kDeliveredPhases)];
    };
    std::vector<ViewTouches> deliveries;
    std::unordered_map<const View*, size_t> indexOfView;
    for (Touch* touch : event.changedTouches)
    {
        if (touch == nullptr || touch->view == nullptr || touch->withheldFromView)
            continue;
        const int32_t* phase =
            std::find(std::begin(kDeliveredPhases), std::end(kDeliveredPhases), touch->phase);
        if (phase == std::end(kDeliveredPhases))
            continue;
        const auto [entry, added] = indexOfView.emplace(touch->view, deliveries.size());
        if (added)
            deliveries.push_back({touch->view, {}});
        deliveries[entry->second].byPhase[phase - std::begin(kDeliveredPhases)].push_back(touch);
    }
    for (const ViewTouches& delivery : deliveries)
    {
        for (size_t i = 0; i < std::size(kDeliveredPhases); ++i)
        {
            if (!delivery.byPhase[i].empty())
                Deliver(*delivery.view, kDeliveredPhases[i], delivery.byPhase[i], event);
        }
    }
}

void PointerFinger::Press(View* view, Point location, double timestamp)
{
    if (m_Down || view == nullptr)
        return;
    const bool sameTap = m_LastReleaseTime >= 0.0 && timestamp - m_LastReleaseTime <= kMultiTapSeconds &&
                         std::fabs(location.x - m_LastRelease.x) <= kMultiTapPoints &&
                         std::fabs(location.y - m_LastRelease.y) <= kMultiTapPoints;
    m_Touch.view = view;
    m_Touch.tapCount = sameTap ? m_Touch.tapCount + 1 : 1;
    m_Touch.previousLocation = location;
    m_Down = true;
    Send(kTouchPhaseBegan, location, timestamp);
}

void PointerFinger::Move(Point location, double timestamp)
{
    if (!m_Down || location == m_Touch.location)
        return;
    Send(kTouchPhaseMoved, location, timestamp);
}

void PointerFinger::Release(Point location, double timestamp)
{
    if (!m_Down)
        return;
    m_Down = false;
    m_LastRelease = location;
    m_LastReleaseTime = timestamp;
    Send(kTouchPhaseEnded, location, timestamp);
}

void PointerFinger::Cancel(double timestamp)
{
    if (!m_Down)
        return;
    m_Down = false;
    m_LastReleaseTime = -1.0;
    Send(kTouchPhaseCancelled, m_Touch.location, timestamp);
}

void PointerFinger::Send(int32_t phase, Point location, double timestamp)
{
    if (phase != kTouchPhaseBegan)
        m_Touch.previousLocation = m_Touch.location;
    m_Touch.location = location;
    m_Touch.phase = phase;
    m_Touch.timestamp = timestamp;
    TouchEvent event;
    event.changedTouches.push_back(&m_Touch);
    // An ending touch is still among the event's touches, as the platform reports it.
    event.allTouches.push_back(&m_Touch);
    SendTouchEvent(event);
}
} // namespace foundation
