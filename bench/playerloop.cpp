// One pass of the delayed calls with 10,000 pending and 1,000 due, each due
// call repeating ten passes later: the delayed-call manager against the same
// records in a std::multimap keyed by due time, popped, called and put back.

#include "Runtime/BaseClasses/DelayedCallManager.h"
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Object.h"

#include <benchmark/benchmark.h>

#include <map>

namespace
{
// Calls fall due 1/1000 apart, so a pass of length 1.0 covers 1,000 of them.
constexpr int kPending = 10000;
constexpr int kDuePerPass = 1000;
constexpr double kPassLength = 1.0;
// Equals kPending / kDuePerPass passes of length kPassLength. A call that runs goes to the back of
// the 10,000, which keeps the load level; change one of these constants alone and it drifts.
constexpr float kRepeatRate = 10.0f;

DelayedCallClock g_Clock;

DelayedCallClock ReadClock()
{
    return g_Clock;
}

void CountCall(Object*, void* counter)
{
    ++*static_cast<int64_t*>(counter);
}

// The object tables, an owner object and a clock, for the program's length.
struct Engine
{
    Engine()
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        BuildClassDerivationMatrix();
        owner = Object::Produce(ClassID::GameObject, 0, kMemBaseObject, kCreateObjectDefault)->GetInstanceID();
        SetDelayedCallClockReader(&ReadClock);
    }
    int32_t owner;
};

Engine& GetEngine()
{
    // Built on the first call, so whichever benchmark runs first pays for it before its timed
    // loop.
    static Engine engine;
    return engine;
}

double DueTime(int call)
{
    // Call 2500 is due at 1.0 * 2500 / 1000 = 2.5. The product is a double before the division, so
    // no fraction is lost.
    return kPassLength * static_cast<double>(call) / kDuePerPass;
}

void DelayedCallsOurs(benchmark::State& state)
{
    const int32_t owner = GetEngine().owner;
    DelayedCallManager* manager = static_cast<DelayedCallManager*>(
        Object::Produce(ClassID::DelayedCallManager, 0, kMemBaseObject, kCreateObjectDefault));
    int64_t calls = 0;
    // The library may run this function several times, and the clock would otherwise start where
    // the last run left it.
    g_Clock = DelayedCallClock();
    for (int call = 0; call < kPending; ++call)
        manager->CallDelayed(&CountCall, owner, static_cast<float>(DueTime(call)), &calls, kRepeatRate, nullptr,
                             kRunDynamicFrameRate);
    for (auto _ : state)
    {
        manager->Update(kRunDynamicFrameRate);
        // Moved on after the update, so the first pass runs at time zero, as in the baseline.
        g_Clock.activeTime += kPassLength;
    }
    state.counters["calls"] = static_cast<double>(calls);
    DeleteObjectUnderLock(manager);
}

struct Record
{
    float repeatRate;
    void* userData;
    DelayedCallFunction callback;
    int32_t instanceID;
    int32_t mode;
};

void DelayedCallsBaseline(benchmark::State& state)
{
    const int32_t owner = GetEngine().owner;
    std::multimap<double, Record> pending;
    int64_t calls = 0;
    double now = 0.0;
    for (int call = 0; call < kPending; ++call)
        pending.emplace(DueTime(call), Record{kRepeatRate, &calls, &CountCall, owner, kRunDynamicFrameRate});
    for (auto _ : state)
    {
        // The map is ordered by due time, so the first record that is not due ends the pass.
        while (!pending.empty() && pending.begin()->first <= now)
        {
            auto due = pending.begin();
            // Counted from the due time, not from now: a call due at 0.25 and run at 1.0 comes
            // back at 10.25. That is past now, so this loop cannot meet it again.
            const double next = due->first + static_cast<double>(due->second.repeatRate);
            // Copied because the erase below destroys the stored record, which is still needed for
            // putting it back and for the call.
            const Record record = due->second;
            pending.erase(due);
            pending.emplace(next, record);
            record.callback(FindLiveObject(record.instanceID), record.userData);
        }
        now += kPassLength;
    }
    state.counters["calls"] = static_cast<double>(calls);
}
} // namespace

BENCHMARK(DelayedCallsOurs)->Name("DelayedCalls/ours");
BENCHMARK(DelayedCallsBaseline)->Name("DelayedCalls/baseline");
