#pragma once
// Stands in for the main run loop (NSRunLoop / CFRunLoop with its timers), the
// main dispatch queue and CADisplayLink.
//
// Each turn of the loop runs, in this order: the timers that are due, the work
// queued on the main queue before the turn began, then the display-link tick
// when a screen refresh happened. The screen refreshes 60 times a second of
// the clock (Clock.h). In stepped mode the clock is virtual and every turn is
// exactly one refresh, so runs are repeatable; otherwise a turn sleeps until
// the next refresh, the next timer, queued work or a signal.
//
// Signal handlers must not call into the rest of the program: they hand the
// signal number to NotifySignal, which only writes to a pipe the loop reads;
// the handler set with SetSignalHandler then runs on the main thread.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace foundation
{
// Calls its target once every `frame interval` screen refreshes while it is
// added to a run loop and not paused.
class DisplayLink
{
public:
    explicit DisplayLink(std::function<void()> target) : m_Target(std::move(target)) {}

    // Values below 1 are taken as 1, as the platform does.
    void SetFrameInterval(int interval) { m_FrameInterval = interval < 1 ? 1 : interval; }
    int GetFrameInterval() const { return m_FrameInterval; }
    void SetPaused(bool paused) { m_Paused = paused; }
    bool IsPaused() const { return m_Paused; }

private:
    friend class RunLoop;
    void Refresh();

    std::function<void()> m_Target;
    int m_FrameInterval = 1;
    int m_RefreshesSinceCall = 0;
    bool m_Paused = false;
    // The loop turn in which the link was added: that turn's refresh came before it.
    uint64_t m_TurnAdded = 0;
};

class RunLoop
{
public:
    static constexpr double kRefreshPeriod = 1.0 / 60.0;
    using TimerId = uint64_t;

    RunLoop();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // The loop of the main thread.
    static RunLoop& Main();

    // Runs `callback` `delay` seconds of the clock from now, then every
    // `repeatInterval` seconds when that is above 0. A delay of 0 runs it on the
    // next turn, never inside the current one.
    TimerId AddTimer(double delay, double repeatInterval, std::function<void()> callback);
    void CancelTimer(TimerId timer);

    // Queues work for a later turn; safe from any thread.
    void PerformOnMainQueue(std::function<void()> work);

    void AddDisplayLink(const std::shared_ptr<DisplayLink>& link);
    void RemoveDisplayLink(const DisplayLink* link);

    // Stepped mode switches the clock to virtual time.
    void SetStepped(bool stepped);
    bool IsStepped() const { return m_Stepped; }

    void RunTurn();
    // Turns until Stop is called (from a callback of this loop).
    void Run();
    void Stop() { m_StopRequested = true; }

    // Screen refreshes seen since the loop was made.
    uint64_t GetRefreshCount() const { return m_RefreshCount; }

    void SetSignalHandler(std::function<void(int signalNumber)> handler)
    {
        m_SignalHandler = std::move(handler);
    }
    // Async-signal-safe: only writes the number to the loop's pipe.
    void NotifySignal(int signalNumber);

private:
    struct Timer
    {
        double fireTime;
        double repeatInterval;
        uint64_t turnAdded;
        std::function<void()> callback;
    };

    bool WaitForWork();
    void DrainSignals();
    void RunDueTimers();
    void RunMainQueue();
    void TickDisplayLinks();
    bool HasQueuedWork();

    int m_WakePipe[2] = {-1, -1};
    bool m_Stepped = false;
    bool m_StopRequested = false;
    uint64_t m_Turn = 0;
    uint64_t m_RefreshCount = 0;
    double m_NextRefreshTime = 0.0;
    TimerId m_NextTimerId = 1;
    std::map<TimerId, Timer> m_Timers;
    std::mutex m_QueueMutex;
    std::deque<std::function<void()>> m_MainQueue;
    std::vector<std::shared_ptr<DisplayLink>> m_DisplayLinks;
    std::function<void(int)> m_SignalHandler;
};
} // namespace foundation
