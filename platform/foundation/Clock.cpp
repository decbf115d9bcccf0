#include "platform/foundation/Clock.h"

#include <chrono>
#include <cmath>
#include <mutex>

namespace foundation
{
namespace
{
using SteadyClock = std::chrono::steady_clock;

struct ClockState
{
    std::mutex mutex;
    bool isVirtual = false;
    SteadyClock::time_point realStart = SteadyClock::now();
    // Added to the real reading, so switching modes keeps the time continuous.
    double realOffset = 0.0;
    double virtualTime = 0.0;
    // While virtual the calendar reads wallStart + (virtualTime - wallAnchor).
    double wallStart = kDefaultVirtualWallClockStart;
    double wallAnchor = 0.0;
};

ClockState& State()
{
    static ClockState state;
    return state;
}

double RealReading(const ClockState& state)
{
    return std::chrono::duration<double>(SteadyClock::now() - state.realStart).count() + state.realOffset;
}
} // namespace

double GetClockTime()
{
    ClockState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.isVirtual ? state.virtualTime : RealReading(state);
}

void SetClockVirtual(bool isVirtual)
{
    ClockState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.isVirtual == isVirtual)
        return;
    if (isVirtual)
    {
        state.virtualTime = RealReading(state);
        state.wallAnchor = state.virtualTime;
    }
    else
    {
        state.realStart = SteadyClock::now();
        state.realOffset = state.virtualTime;
    }
    state.isVirtual = isVirtual;
}

bool IsClockVirtual()
{
    ClockState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.isVirtual;
}

bool AdvanceVirtualClock(double seconds)
{
    ClockState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.isVirtual)
        return false;
    if (std::isfinite(seconds) && seconds > 0.0)
        state.virtualTime += seconds;
    return true;
}
double GetWallClockTime()
{
    ClockState& state = State();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.isVirtual)
            return state.wallStart + (state.virtualTime - state.wallAnchor);
    }
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void SetVirtualWallClockStart(double secondsSinceEpoch)
{
    ClockState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.wallStart = secondsSinceEpoch;
    state.wallAnchor = state.virtualTime;
}
} // namespace foundation
