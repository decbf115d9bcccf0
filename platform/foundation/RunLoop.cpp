/*
 * Drives timers, queued work, display links and signal delivery from one turn function.
 * RunTurnInMode numbers the turn, waits for the nearest deadline or a byte in the wake pipe, then
 * drains signals, fires due timers, runs the main queue and ticks display links. Timers and links
 * are stamped with the turn that added them and pass over that turn, which keeps callbacks from
 * feeding the loop they run in. Other threads and signal handlers reach the loop through the pipe
 * and the main queue; only that queue has a mutex, while timers and links have no lock.
 */
#include "platform/foundation/RunLoop.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <iterator>
#include <tuple>
#include <poll.h>
#include <unistd.h>

namespace foundation
{
namespace
{
// Signals carry their number in the byte; wake-ups for queued work use 0.
constexpr unsigned char kWakeUpByte = 0;
// Timers due within this much of now count as due: a timer set to a whole
// number of refreshes must not slip a turn to floating-point rounding.
constexpr double kTimerTolerance = 1e-6;
// A loop that does not step may still run on a virtual clock that another
// loop moves; its poll waits real time, so it looks at the clock this often.
constexpr int kVirtualClockPollMs = 5;

// Set per thread through SetCurrent; a thread that never set it gets the main loop from Current().
thread_local RunLoop* t_CurrentLoop = nullptr;
} // namespace

void DisplayLink::Refresh()
{
    if (m_Paused)
        return;
    // With an interval of 3, two refreshes only count and the third calls the target. A pause
    // returns before this, so the count resumes where it stood.
    if (++m_RefreshesSinceCall < m_FrameInterval)
        return;
    m_RefreshesSinceCall = 0;
    if (m_Target)
        m_Target();
}

RunLoop::RunLoop()
{
    // Non-blocking at both ends: a write into a full pipe must not hang a signal handler, and
    // DrainSignals reads until the pipe is empty. If the pipe cannot be made, both ends stay -1
    // and WaitForWork sleeps instead.
    if (pipe2(m_WakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        m_WakePipe[0] = m_WakePipe[1] = -1;
    m_NextRefreshTime = GetClockTime() + kRefreshPeriod;
}

RunLoop::~RunLoop()
{
    for (int fd : m_WakePipe)
    {
        if (fd >= 0)
            close(fd);
    }
}

RunLoop& RunLoop::Main()
{
    // Never destroyed: objects torn down at exit may still remove themselves.
    static RunLoop* loop = new RunLoop();
    return *loop;
}

RunLoop& RunLoop::Current()
{
    return t_CurrentLoop != nullptr ? *t_CurrentLoop : Main();
}

void RunLoop::SetCurrent(RunLoop* loop)
{
    t_CurrentLoop = loop;
}

RunLoop::TimerId RunLoop::AddTimer(double delay, double repeatInterval, std::function<void()> callback)
{
    if (!std::isfinite(delay) || delay < 0.0)
        delay = 0.0;
    if (!std::isfinite(repeatInterval) || repeatInterval < 0.0)
        repeatInterval = 0.0;
    const TimerId id = m_NextTimerId++;
    // RunDueTimers takes only timers whose turn is below the current one, so a zero-delay timer
    // added from a callback waits for the next turn.
    m_Timers.emplace(id, CallbackTimer{GetClockTime() + delay, repeatInterval, m_Turn, std::move(callback)});
    return id;
}

void RunLoop::CancelTimer(TimerId timer)
{
    m_Timers.erase(timer);
}

void RunLoop::Schedule(const std::shared_ptr<Timer>& timer, const std::string& mode)
{
    if (!timer || !timer->IsValid())
        return;
    for (ScheduledTimer& scheduled : m_ScheduledTimers)
    {
        if (scheduled.timer == timer)
        {
            // One entry per Timer, however many modes it has; a second entry could make it due
            // twice in a turn.
            scheduled.modes.insert(mode);
            return;
        }
    }
    m_ScheduledTimers.push_back(ScheduledTimer{timer, {mode}, m_Turn});
}

bool RunLoop::Contains(const Timer& timer) const
{
    return timer.IsValid() && std::any_of(m_ScheduledTimers.begin(), m_ScheduledTimers.end(),
                                          [&timer](const ScheduledTimer& scheduled)
                                          { return scheduled.timer.get() == &timer; });
}

bool RunLoop::RunsIn(const ScheduledTimer& scheduled, const std::string& mode)
{
    if (scheduled.modes.count(mode) != 0)
        return true;
    // A Timer under the common modes fires in default and tracking turns, but not in turns of some
    // other mode name.
    const bool common = mode == kDefaultRunLoopMode || mode == kTrackingRunLoopMode;
    return common && scheduled.modes.count(kCommonRunLoopModes) != 0;
}

void RunLoop::DropInvalidTimers()
{
    std::erase_if(m_ScheduledTimers, [](const ScheduledTimer& scheduled) { return !scheduled.timer->IsValid(); });
}

RunLoop::TimerId RunLoop::PerformAfterDelay(const void* target, double delay, std::function<void()> work)
{
    // This reads the id AddTimer is about to hand out, so no other timer may be added between here
    // and that call, or a cancel would erase the wrong one.
    const TimerId id = m_NextTimerId;
    m_PerformRequests.emplace(target, id);
    return AddTimer(delay, 0.0,
                    [this, target, id, work = std::move(work)]
                    {
                        auto [first, last] = m_PerformRequests.equal_range(target);
                        for (auto request = first; request != last; ++request)
                        {
                            if (request->second == id)
                            {
                                // Forgotten before the work runs, so the work can cancel or add
                                // requests for the same target without meeting its own entry.
                                m_PerformRequests.erase(request);
                                break;
                            }
                        }
                        work();
                    });
}

void RunLoop::CancelPerformRequests(const void* target)
{
    auto [first, last] = m_PerformRequests.equal_range(target);
    for (auto request = first; request != last; ++request)
        m_Timers.erase(request->second);
    m_PerformRequests.erase(first, last);
}

void RunLoop::PerformOnMainQueue(std::function<void()> work)
{
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        m_MainQueue.push_back(std::move(work));
    }
    // The work is queued before the byte is written, so a woken loop finds it. If the pipe is full
    // the lost byte does no harm: the unread ones already wake the poll.
    if (m_WakePipe[1] >= 0)
    {
        const ssize_t ignored = write(m_WakePipe[1], &kWakeUpByte, 1);
        (void)ignored;
    }
}

void RunLoop::AddDisplayLink(const std::shared_ptr<DisplayLink>& link)
{
    if (link && std::find(m_DisplayLinks.begin(), m_DisplayLinks.end(), link) == m_DisplayLinks.end())
    {
        link->m_TurnAdded = m_Turn;
        m_DisplayLinks.push_back(link);
    }
}

void RunLoop::RemoveDisplayLink(const DisplayLink* link)
{
    std::erase_if(m_DisplayLinks,
                  [link](const std::shared_ptr<DisplayLink>& added) { return added.get() == link; });
}

void RunLoop::SetStepped(bool stepped)
{
    m_Stepped = stepped;
    SetClockVirtual(stepped);
    // The switch changes which clock GetClockTime reads, so the old refresh time would no longer
    // compare with it.
    m_NextRefreshTime = GetClockTime() + kRefreshPeriod;
}

void RunLoop::NotifySignal(int signalNumber)
{
    // A handler can interrupt code that has yet to look at errno, and write may change it.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (m_WakePipe[1] >= 0 && byte != kWakeUpByte)
    {
        const ssize_t ignored = write(m_WakePipe[1], &byte, 1);
        (void)ignored;
    }
    errno = savedErrno;
}

bool RunLoop::HasQueuedWork()
{
    std::lock_guard<std::mutex> lock(m_QueueMutex);
    return !m_MainQueue.empty();
}

// Returns whether a screen refresh is due in this turn.
bool RunLoop::WaitForWork(const std::string& mode)
{
    if (m_Stepped)
    {
        // A stepped turn never sleeps: it moves the clock one period and always reports a refresh.
        AdvanceVirtualClock(kRefreshPeriod);
        m_NextRefreshTime = GetClockTime() + kRefreshPeriod;
        return true;
    }
    double deadline = m_NextRefreshTime;
    for (const auto& [id, timer] : m_Timers)
        deadline = std::min(deadline, timer.fireTime);
    for (const ScheduledTimer& scheduled : m_ScheduledTimers)
    {
        if (RunsIn(scheduled, mode))
            deadline = std::min(deadline, scheduled.timer->GetFireTime());
    }
    const double now = GetClockTime();
    int timeoutMs = 0;
    // Rounded up so the poll does not end just short of the deadline and spin: 16.2 ms left
    // becomes 17. Work already queued leaves the timeout at 0.
    if (!HasQueuedWork() && deadline > now)
        timeoutMs = static_cast<int>(std::ceil((deadline - now) * 1000.0));
    if (IsClockVirtual())
        timeoutMs = std::min(timeoutMs, kVirtualClockPollMs);
    if (m_WakePipe[0] >= 0)
    {
        pollfd wake{m_WakePipe[0], POLLIN, 0};
        poll(&wake, 1, timeoutMs);
    }
    else if (timeoutMs > 0)
    {
        usleep(static_cast<useconds_t>(timeoutMs) * 1000);
    }
    // Read again because a byte may have ended the wait early. If the refresh was due at 10.00 s
    // and it is now 10.05, the next is set to 10.05 rather than 10.017.
    const double after = GetClockTime();
    if (after < m_NextRefreshTime)
        return false;
    // A late turn does not catch up refreshes it missed: one tick, then on.
    m_NextRefreshTime = std::max(m_NextRefreshTime + kRefreshPeriod, after);
    return true;
}

void RunLoop::DrainSignals()
{
    if (m_WakePipe[0] < 0)
        return;
    unsigned char bytes[64];
    ssize_t count;
    // On an empty pipe the non-blocking read returns -1, which ends the loop. Signals that arrive
    // with no handler set are read and dropped.
    while ((count = read(m_WakePipe[0], bytes, sizeof(bytes))) > 0)
    {
        for (ssize_t i = 0; i < count; ++i)
        {
            if (bytes[i] != kWakeUpByte && m_SignalHandler)
                m_SignalHandler(bytes[i]);
        }
    }
}

void RunLoop::RunDueTimers(const std::string& mode)
{
    DropInvalidTimers();
    const double now = GetClockTime() + kTimerTolerance;
    // Both kinds of timer fire in the order of their fire times; a Timer
    // object sorts with id 0 and is found by its pointer.
    std::vector<std::tuple<double, TimerId, std::shared_ptr<Timer>>> due;
    // The due timers are gathered before any fires, since callbacks may add or cancel timers and
    // upset a walk over the containers. The shared pointers also keep each Timer alive until its
    // place in the list is reached.
    for (const auto& [id, timer] : m_Timers)
    {
        if (timer.fireTime <= now && timer.turnAdded < m_Turn)
            due.emplace_back(timer.fireTime, id, nullptr);
    }
    for (const ScheduledTimer& scheduled : m_ScheduledTimers)
    {
        if (scheduled.timer->GetFireTime() <= now && scheduled.turnAdded < m_Turn && RunsIn(scheduled, mode))
            due.emplace_back(scheduled.timer->GetFireTime(), 0, scheduled.timer);
    }
    // Being stable, the sort leaves equal fire times as gathered: callback timers by id, then
    // Timer objects in the order they were scheduled.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    for (const auto& [fireTime, id, object] : due)
    {
        if (m_StopRequested)
            break;
        if (object)
        {
            // An earlier timer of this turn may have invalidated or moved it.
            if (object->IsValid() && object->GetFireTime() <= now)
                object->Fire(now);
            continue;
        }
        auto found = m_Timers.find(id);
        if (found == m_Timers.end())
            continue; // cancelled by an earlier timer of this turn
        // A copy, because the entry may be erased below or by the callback itself, which would
        // destroy the function while it runs.
        std::function<void()> callback = found->second.callback;
        if (found->second.repeatInterval > 0.0)
        {
            // Repeats keep their phase; missed repeats are dropped, not run in a burst.
            double next = found->second.fireTime + found->second.repeatInterval;
            // Due at 10 with an interval of 1, a turn at 10.2 sets 11. A turn at 12.5 finds 11
            // already past and sets 13.5, counted from that turn.
            if (next <= now)
                next = now + found->second.repeatInterval;
            found->second.fireTime = next;
        }
        else
        {
            m_Timers.erase(found);
        }
        callback();
    }
    DropInvalidTimers();
}

void RunLoop::RunMainQueue()
{
    std::deque<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        // Taking the whole queue at once leaves the mutex free while items run, so an item may
        // queue more work without deadlock; that work waits for the next turn.
        work.swap(m_MainQueue);
    }
    while (!work.empty() && !m_StopRequested)
    {
        std::function<void()> item = std::move(work.front());
        work.pop_front();
        item();
    }
    if (work.empty())
        return;
    // Stopped part-way: what was not run stays queued, ahead of later work.
    std::lock_guard<std::mutex> lock(m_QueueMutex);
    m_MainQueue.insert(m_MainQueue.begin(), std::make_move_iterator(work.begin()),
                       std::make_move_iterator(work.end()));
}

void RunLoop::TickDisplayLinks()
{
    ++m_RefreshCount;
    // A copy, so callbacks may add or remove links during the tick and a removed link outlives its
    // own callback.
    const std::vector<std::shared_ptr<DisplayLink>> links = m_DisplayLinks;
    for (const auto& link : links)
    {
        if (m_StopRequested)
            return;
        // A callback earlier in the tick may have removed a later link.
        const bool stillAdded =
            std::find(m_DisplayLinks.begin(), m_DisplayLinks.end(), link) != m_DisplayLinks.end();
        if (stillAdded && link->m_TurnAdded != m_Turn)
            link->Refresh();
    }
}

void RunLoop::RunTurnInMode(const std::string& mode)
{
    // Raised before anything runs: what was added between turns now counts as older and may run,
    // while additions from this turn's callbacks must wait.
    ++m_Turn;
    const bool refresh = WaitForWork(mode);
    // Once stopped (termination), nothing more of the turn runs.
    DrainSignals();
    if (!m_StopRequested)
        RunDueTimers(mode);
    if (!m_StopRequested)
        RunMainQueue();
    if (!m_StopRequested && refresh)
        TickDisplayLinks();
}

void RunLoop::Run()
{
    // A Stop made before Run is forgotten here. Clearing the flag again at the end lets single
    // turns run after the loop has stopped.
    m_StopRequested = false;
    while (!m_StopRequested)
        RunTurn();
    m_StopRequested = false;
}
} // namespace foundation
