#include "platform/foundation/RunLoop.h"

#include "platform/foundation/Clock.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <iterator>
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
} // namespace

void DisplayLink::Refresh()
{
    if (m_Paused)
        return;
    if (++m_RefreshesSinceCall < m_FrameInterval)
        return;
    m_RefreshesSinceCall = 0;
    if (m_Target)
        m_Target();
}

RunLoop::RunLoop()
{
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

RunLoop::TimerId RunLoop::AddTimer(double delay, double repeatInterval, std::function<void()> callback)
{
    if (!std::isfinite(delay) || delay < 0.0)
        delay = 0.0;
    if (!std::isfinite(repeatInterval) || repeatInterval < 0.0)
        repeatInterval = 0.0;
    const TimerId id = m_NextTimerId++;
    m_Timers.emplace(id, Timer{GetClockTime() + delay, repeatInterval, m_Turn, std::move(callback)});
    return id;
}

void RunLoop::CancelTimer(TimerId timer)
{
    m_Timers.erase(timer);
}

void RunLoop::PerformOnMainQueue(std::function<void()> work)
{
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
        m_MainQueue.push_back(std::move(work));
    }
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
    m_NextRefreshTime = GetClockTime() + kRefreshPeriod;
}

void RunLoop::NotifySignal(int signalNumber)
{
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
bool RunLoop::WaitForWork()
{
    if (m_Stepped)
    {
        AdvanceVirtualClock(kRefreshPeriod);
        m_NextRefreshTime = GetClockTime() + kRefreshPeriod;
        return true;
    }
    double deadline = m_NextRefreshTime;
    for (const auto& [id, timer] : m_Timers)
        deadline = std::min(deadline, timer.fireTime);
    const double now = GetClockTime();
    int timeoutMs = 0;
    if (!HasQueuedWork() && deadline > now)
        timeoutMs = static_cast<int>(std::ceil((deadline - now) * 1000.0));
    if (m_WakePipe[0] >= 0)
    {
        pollfd wake{m_WakePipe[0], POLLIN, 0};
        poll(&wake, 1, timeoutMs);
    }
    else if (timeoutMs > 0)
    {
        usleep(static_cast<useconds_t>(timeoutMs) * 1000);
    }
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
    while ((count = read(m_WakePipe[0], bytes, sizeof(bytes))) > 0)
    {
        for (ssize_t i = 0; i < count; ++i)
        {
            if (bytes[i] != kWakeUpByte && m_SignalHandler)
                m_SignalHandler(bytes[i]);
        }
    }
}

void RunLoop::RunDueTimers()
{
    const double now = GetClockTime() + kTimerTolerance;
    std::vector<std::pair<double, TimerId>> due;
    for (const auto& [id, timer] : m_Timers)
    {
        if (timer.fireTime <= now && timer.turnAdded < m_Turn)
            due.emplace_back(timer.fireTime, id);
    }
    std::sort(due.begin(), due.end());
    for (const auto& [fireTime, id] : due)
    {
        if (m_StopRequested)
            return;
        auto found = m_Timers.find(id);
        if (found == m_Timers.end())
            continue; // cancelled by an earlier timer of this turn
        std::function<void()> callback = found->second.callback;
        if (found->second.repeatInterval > 0.0)
        {
            // Repeats keep their phase; missed repeats are dropped, not run in a burst.
            double next = found->second.fireTime + found->second.repeatInterval;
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
}

void RunLoop::RunMainQueue()
{
    std::deque<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(m_QueueMutex);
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

void RunLoop::RunTurn()
{
    ++m_Turn;
    const bool refresh = WaitForWork();
    // Once stopped (termination), nothing more of the turn runs.
    DrainSignals();
    if (!m_StopRequested)
        RunDueTimers();
    if (!m_StopRequested)
        RunMainQueue();
    if (!m_StopRequested && refresh)
        TickDisplayLinks();
}

void RunLoop::Run()
{
    m_StopRequested = false;
    while (!m_StopRequested)
        RunTurn();
    m_StopRequested = false;
}
} // namespace foundation
