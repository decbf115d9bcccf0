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
// Timers are of two kinds: the callback timers of AddTimer, and Timer objects
// (Timer.h) scheduled in run-loop modes. A turn runs in one mode (the default
// mode unless RunTurnInMode says otherwise) and fires only the Timer objects
// scheduled in it; the common modes are the default and the tracking mode.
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
#include <set>
#include <string>
#include <vector>

namespace foundation
{
class Timer;

inline const std::string kDefaultRunLoopMode = "default";
inline const std::string kTrackingRunLoopMode = "tracking";
inline const std::string kCommonRunLoopModes = "common";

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
    // The loop of the calling thread: its RunLoopThread's, else the main loop.
    static RunLoop& Current();

    // Runs `callback` `delay` seconds of the clock from now, then every
    // `repeatInterval` seconds when that is above 0. A delay of 0 runs it on the
    // next turn, never inside the current one.
    TimerId AddTimer(double delay, double repeatInterval, std::function<void()> callback);
    void CancelTimer(TimerId timer);

    // Fires `timer` in turns of `mode` (kCommonRunLoopModes: default and
    // tracking) until it is invalid; scheduling it again adds a mode.
    void Schedule(const std::shared_ptr<Timer>& timer, const std::string& mode = kDefaultRunLoopMode);
    // Whether the loop holds the valid timer in at least one mode.
    bool Contains(const Timer& timer) const;

    // Runs `work` after `delay` seconds like AddTimer, remembered under
    // `target` so that CancelPerformRequests(target) drops every call of it
    // not yet run. The loop does not keep the target alive.
    TimerId PerformAfterDelay(const void* target, double delay, std::function<void()> work);
    void CancelPerformRequests(const void* target);

    // Queues work for a later turn; safe from any thread.
    void PerformOnMainQueue(std::function<void()> work);
    // Whether work handed to the queue, from any thread, waits for a turn.
    bool HasQueuedWork();

    void AddDisplayLink(const std::shared_ptr<DisplayLink>& link);
    void RemoveDisplayLink(const DisplayLink* link);

    // Stepped mode switches the clock to virtual time.
    void SetStepped(bool stepped);
    bool IsStepped() const { return m_Stepped; }

    void RunTurn() { RunTurnInMode(kDefaultRunLoopMode); }
    void RunTurnInMode(const std::string& mode);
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
    friend class RunLoopThread;
    // The loop Current() gives on the calling thread (nullptr: the main loop).
    static void SetCurrent(RunLoop* loop);

    struct CallbackTimer
    {
        double fireTime;
        double repeatInterval;
        uint64_t turnAdded;
        std::function<void()> callback;
    };

    struct ScheduledTimer
    {
        std::shared_ptr<Timer> timer;
        std::set<std::string> modes;
        uint64_t turnAdded;
    };

    bool WaitForWork(const std::string& mode);
    void DrainSignals();
    void RunDueTimers(const std::string& mode);
    void DropInvalidTimers();
    static bool RunsIn(const ScheduledTimer& scheduled, const std::string& mode);
    void RunMainQueue();
    void TickDisplayLinks();

    int m_WakePipe[2] = {-1, -1};
    bool m_Stepped = false;
    bool m_StopRequested = false;
    uint64_t m_Turn = 0;
    uint64_t m_RefreshCount = 0;
    double m_NextRefreshTime = 0.0;
    TimerId m_NextTimerId = 1;
    std::map<TimerId, CallbackTimer> m_Timers;
    std::vector<ScheduledTimer> m_ScheduledTimers;
    std::multimap<const void*, TimerId> m_PerformRequests;
    std::mutex m_QueueMutex;
    std::deque<std::function<void()>> m_MainQueue;
    std::vector<std::shared_ptr<DisplayLink>> m_DisplayLinks;
    std::function<void(int)> m_SignalHandler;
};
} // namespace foundation
