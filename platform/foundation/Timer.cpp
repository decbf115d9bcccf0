#include "platform/foundation/Timer.h"

#include "platform/foundation/Clock.h"

#include <algorithm>
#include <cmath>

namespace foundation
{
namespace
{
constexpr double kShortestRepeat = 0.001;
}

std::shared_ptr<Timer> Timer::Make(double interval, bool repeats, std::function<void()> action)
{
    return std::make_shared<Timer>(interval, repeats, std::move(action));
}

Timer::Timer(double interval, bool repeats, std::function<void()> action)
    : m_Interval(std::isfinite(interval) && interval > 0.0 ? interval : 0.0),
      m_Repeats(repeats),
      m_FireTime(GetClockTime() + m_Interval),
      m_Action(std::move(action))
{
    if (m_Repeats)
        m_Interval = std::max(m_Interval, kShortestRepeat);
}

void Timer::Invalidate()
{
    m_Valid = false;
    m_Action = nullptr;
}

void Timer::Fire(double now)
{
    if (!m_Valid)
        return;
    // The action may invalidate or drop the timer: it runs from a copy.
    std::function<void()> action = m_Action;
    if (m_Repeats)
    {
        // Missed repeats are dropped, not run in a burst; the phase is kept.
        const double behind = now - m_FireTime;
        m_FireTime += m_Interval * (std::floor(std::max(behind, 0.0) / m_Interval) + 1.0);
    }
    else
    {
        Invalidate();
    }
    if (action)
        action();
}
} // namespace foundation
