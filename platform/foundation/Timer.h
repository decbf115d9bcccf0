#pragma once
// Stands in for NSTimer: a timer object made before it is scheduled, which a
// run loop (RunLoop::Schedule) fires at its fire time while it is valid.
// The owner may read and move the fire time, and invalidates it to stop it
// for good; a one-shot timer is invalid once it fired. Fire times are
// readings of the clock service (Clock.h).
//
// Like the platform's timers it is not locked: it belongs to the loop of the
// thread that scheduled it.

#include <functional>
#include <memory>

namespace foundation
{
// A fire time no run of the program reaches: a timer parked there waits.
inline constexpr double kDistantFuture = 63113904000.0;

class Timer
{
public:
    // The first fire time is `interval` seconds from now; a repeating timer
    // then fires every `interval` seconds (at least a millisecond apart).
    static std::shared_ptr<Timer> Make(double interval, bool repeats, std::function<void()> action);

    Timer(double interval, bool repeats, std::function<void()> action);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool IsValid() const { return m_Valid; }
    // Drops the action; the loops holding the timer let it go on their next turn.
    void Invalidate();

    double GetInterval() const { return m_Interval; }
    bool Repeats() const { return m_Repeats; }
    double GetFireTime() const { return m_FireTime; }
    void SetFireTime(double clockTime) { m_FireTime = clockTime; }

private:
    friend class RunLoop;
    // Runs the action; a one-shot timer becomes invalid first, a repeating one
    // moves on by whole intervals past `now`.
    void Fire(double now);

    double m_Interval;
    bool m_Repeats;
    double m_FireTime;
    bool m_Valid = true;
    std::function<void()> m_Action;
};
} // namespace foundation
