#pragma once

#include "Runtime/Allocator/MemoryPoolAllocator.h"
#include "Runtime/BaseClasses/GameManager.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class Object;

using DelayedCallFunction = void (*)(Object* object, void* userData);
using DelayedCallCleanup = void (*)(void* userData);
// Answers whether a pending call (by its user data) is the one meant.
using DelayedCallPredicate = bool (*)(void* callUserData, void* predicateData);

// When in the frame a call may run; a call runs in the passes whose mask
// shares a bit with its mode.
enum DelayedCallMode : int32_t
{
    kRunFixedFrameRate = 1,      // after each fixed step; due time on the fixed clock
    kRunDynamicFrameRate = 2,    // after Update and after LateUpdate; due time on the frame clock
    kRunStartupFrame = 4,        // at the start of the frame
    kWaitForNextFrame = 8,       // never in the frame it was registered (or repeated) in
    kAfterLoadingCompleted = 16, // after a scene load
    kEndOfFrame = 32,            // after rendering
    kRunOnClearAll = 64,         // the callback also runs when the manager is cleared
};

// The time manager lives above the object model; it installs the reader of
// its clocks here when its class registers. Without one every clock reads 0.
struct DelayedCallClock
{
    double fixedTime = 0.0;
    double dynamicTime = 0.0;
    double activeTime = 0.0;
    int32_t frameCount = 0;
};
using DelayedCallClockReader = DelayedCallClock (*)();
void SetDelayedCallClockReader(DelayedCallClockReader reader);
DelayedCallClock ReadDelayedCallClock();

// Runs callbacks later on behalf of an engine object: coroutine resumption,
// Invoke, Start, delayed destruction and web polling all go through it. A call
// dies with its object: when the object is gone only its cleanup runs.
class DelayedCallManager : public GlobalGameManager
{
    ORVEX_DECLARE_CLASS(DelayedCallManager, GlobalGameManager, ClassID::DelayedCallManager, false)
public:
    DelayedCallManager(MemLabelId label, ObjectCreationMode mode);
    ~DelayedCallManager() override;

    // Runs ClearAll first: pending calls end before the manager does.
    void Cleanup() override;

    void CallDelayed(DelayedCallFunction callback, int32_t instanceID, float delay, void* userData,
                     float repeatRate, DelayedCallCleanup cleanup, int32_t mode);
    void CancelCallDelayed(int32_t instanceID, DelayedCallFunction callback, DelayedCallPredicate predicate,
                           void* predicateData);
    void CancelCallDelayedEither(int32_t instanceID, DelayedCallFunction callbackA, DelayedCallFunction callbackB);
    bool HasDelayedCall(int32_t instanceID, DelayedCallFunction callback, DelayedCallPredicate predicate,
                        void* predicateData) const;
    // One pass over the due calls with the given mode mask.
    void Update(int32_t mask);
    // Runs the callbacks of live objects' mode-64 calls, then every cleanup
    // once, and forgets every call.
    void ClearAll();

    size_t GetPendingCount() const { return m_Calls.size(); }

private:
    struct Call
    {
        double time;
        int32_t frame;
        float repeatRate;
        bool repeat;
        void* userData;
        DelayedCallFunction callback;
        DelayedCallCleanup cleanup;
        int32_t instanceID;
        int32_t mode;
        int32_t passStamp;
    };
    struct EarlierDue
    {
        bool operator()(const Call& a, const Call& b) const { return a.time < b.time; }
    };
    // Equal due times keep registration order: a multiset inserts after its
    // equal keys.
    using CallSet = std::multiset<Call, EarlierDue, MemoryPoolAllocator<Call>>;
    using Iterator = CallSet::iterator;

    // Moves every running pass's cursor off the call first.
    Iterator Remove(Iterator call);
    template <class Matches>
    void CancelWhere(Matches matches);

    MemoryPoolHolder m_Pool;
    CallSet m_Calls;
    // One cursor per pass under way: a callback may start another pass.
    std::vector<Iterator*> m_Cursors;
    int32_t m_PassCounter = 0;
};

// The manager of slot 8; null before the global managers are loaded.
DelayedCallManager* GetDelayedCallManager();
// Registers with the manager of slot 8 (nothing happens without one).
void CallDelayed(DelayedCallFunction callback, int32_t instanceID, float delay, void* userData, float repeatRate,
                 DelayedCallCleanup cleanup, int32_t mode);
