#pragma once
// A one-shot or repeating timer on the run loop of the thread that schedules
// it, which can be paused and resumed. It calls an action on its target
// without owning the target: once the target is gone, firing does nothing.

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

#include <functional>
#include <memory>
#include <string>

namespace adnexa
{
class MPTimer : public std::enable_shared_from_this<MPTimer>
{
public:
    // A new timer, not yet scheduled; it fires `seconds` after it was made
    // (and every `seconds` when it repeats).
    template <typename Target>
    static std::shared_ptr<MPTimer> timerWithTimeInterval(double seconds, const std::shared_ptr<Target>& target,
                                                          void (Target::*selector)(), bool repeats)
    {
        std::weak_ptr<Target> weakTarget = target;
        return Make(seconds, repeats,
                    [weakTarget, selector]
                    {
                        if (const std::shared_ptr<Target> alive = weakTarget.lock())
                            ((*alive).*selector)();
                    });
    }

    ~MPTimer();
    MPTimer(const MPTimer&) = delete;
    MPTimer& operator=(const MPTimer&) = delete;

    // Adds the timer to the current thread's run loop in `runLoopMode`; false
    // once it is invalid.
    bool scheduleNow();
    bool isValid() const;
    bool isScheduled() const;
    // Drops target and action and invalidates the timer for good.
    void invalidate();
    // Parks the fire time in the distant future.
    bool pause();
    // A resumed timer waits its whole interval again.
    bool resume();
    bool isPaused() const { return m_IsPaused; }

    double initialTimeInterval() const { return m_TimeInterval; }
    std::string runLoopMode = foundation::kDefaultRunLoopMode;

private:
    MPTimer(double seconds, std::function<void()> action);
    static std::shared_ptr<MPTimer> Make(double seconds, bool repeats, std::function<void()> action);
    void timerDidFire();

    std::shared_ptr<foundation::Timer> m_Timer;
    std::function<void()> m_Action;
    double m_TimeInterval;
    bool m_IsPaused = false;
    double m_PauseDate = 0.0;
};
} // namespace adnexa
