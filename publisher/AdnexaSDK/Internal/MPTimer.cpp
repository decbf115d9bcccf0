/*
 * Wraps a platform timer so that it can be paused, resumed and dropped while a run loop still
 * refers to it. Make creates the inner timer, scheduleNow puts it on the current run loop, and
 * each firing comes back through timerDidFire to the stored action. Pausing leaves the timer where
 * it is and only moves its fire time. After invalidate the inner timer is gone, and scheduling,
 * pausing and resuming all return false.
 */
#include "publisher/AdnexaSDK/Internal/MPTimer.h"

#include "platform/foundation/Clock.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"

namespace adnexa
{
std::shared_ptr<MPTimer> MPTimer::Make(double seconds, bool repeats, std::function<void()> action)
{
    std::shared_ptr<MPTimer> timer(new MPTimer(seconds, std::move(action)));
    // The inner timer's callback must not own the wrapper, which owns the inner timer: a strong
    // pointer would form a cycle and the destructor would never run. While a firing is under way,
    // the locked pointer keeps the wrapper alive.
    std::weak_ptr<MPTimer> weakTimer = timer;
    timer->m_Timer = foundation::Timer::Make(seconds, repeats,
                                             [weakTimer]
                                             {
                                                 if (const std::shared_ptr<MPTimer> alive = weakTimer.lock())
                                                     alive->timerDidFire();
                                             });
    return timer;
}

MPTimer::MPTimer(double seconds, std::function<void()> action) : m_Action(std::move(action)), m_TimeInterval(seconds)
{
}

MPTimer::~MPTimer()
{
    if (m_Timer)
        m_Timer->Invalidate();
}

bool MPTimer::scheduleNow()
{
    if (!isValid())
    {
        MPLogDebugFormat("Could not schedule invalidated MPTimer (%p).", static_cast<const void*>(this));
        return false;
    }
    foundation::RunLoop::Current().Schedule(m_Timer, runLoopMode);
    return true;
}

bool MPTimer::isValid() const
{
    return m_Timer && m_Timer->IsValid();
}

// Looks only at the calling thread's run loop, so a timer scheduled on another thread reads as
// unscheduled here, and pause refuses it.
bool MPTimer::isScheduled() const
{
    return m_Timer && foundation::RunLoop::Current().Contains(*m_Timer);
}

// Releases the action along with everything it captured. May be called again, or from within the
// action itself.
void MPTimer::invalidate()
{
    m_Action = nullptr;
    if (m_Timer)
        m_Timer->Invalidate();
    m_Timer.reset();
}

bool MPTimer::pause()
{
    const void* self = this;
    if (m_IsPaused)
    {
        MPLogDebugFormat("No-op: tried to pause an MPTimer (%p) that was already paused.", self);
        return false;
    }
    if (!isValid())
    {
        MPLogDebugFormat("Cannot pause invalidated MPTimer (%p).", self);
        return false;
    }
    if (!isScheduled())
    {
        MPLogDebugFormat("No-op: tried to pause an MPTimer (%p) that was never scheduled.", self);
        return false;
    }
    m_PauseDate = foundation::GetClockTime();
    const double secondsLeft = m_Timer->GetFireTime() - m_PauseDate;
    // An overdue timer is still paused; only the log line differs.
    if (secondsLeft <= 0.0)
        MPLogWarnFormat("An MPTimer was somehow paused after it was supposed to fire.");
    else
        MPLogDebugFormat("Paused MPTimer (%p) %.1f seconds left before firing.", self, secondsLeft);
    m_Timer->SetFireTime(foundation::kDistantFuture);
    m_IsPaused = true;
    return true;
}

bool MPTimer::resume()
{
    const void* self = this;
    if (!isValid())
    {
        MPLogDebugFormat("Cannot resume invalidated MPTimer (%p).", self);
        return false;
    }
    if (!m_IsPaused)
    {
        MPLogDebugFormat("No-op: tried to resume an MPTimer (%p) that was never paused.", self);
        return false;
    }
    MPLogDebugFormat("Resumed MPTimer (%p), should fire in %.1f seconds.", self, m_TimeInterval);
    // The time left at the pause is not used: a 30-second timer paused with 5 seconds to go fires
    // 30 seconds after this call.
    m_Timer->SetFireTime(foundation::GetClockTime() + m_TimeInterval);
    if (!isScheduled())
        foundation::RunLoop::Current().Schedule(m_Timer, runLoopMode);
    m_IsPaused = false;
    return true;
}

void MPTimer::timerDidFire()
{
    // The action may invalidate or release this timer.
    const std::function<void()> action = m_Action;
    // Empty once invalidate has run, in which case a firing does nothing.
    if (action)
        action();
}
} // namespace adnexa
