#include "Runtime/BaseClasses/DelayedCallManager.h"

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/BaseClasses/Object.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{
DelayedCallClockReader g_ClockReader = nullptr;

double StartTime(const DelayedCallClock& clock, int32_t mode)
{
    const bool fixed = (mode & kRunFixedFrameRate) != 0;
    const bool dynamic = (mode & kRunDynamicFrameRate) != 0;
    if (fixed && dynamic)
        return std::min(clock.fixedTime, clock.dynamicTime);
    if (fixed)
        return clock.fixedTime;
    if (dynamic)
        return clock.dynamicTime;
    return clock.activeTime;
}
} // namespace

void SetDelayedCallClockReader(DelayedCallClockReader reader)
{
    g_ClockReader = reader;
}

DelayedCallClock ReadDelayedCallClock()
{
    return g_ClockReader != nullptr ? g_ClockReader() : DelayedCallClock();
}

DelayedCallManager::DelayedCallManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Calls(EarlierDue(), MemoryPoolAllocator<Call>(&m_Pool))
{
}

DelayedCallManager::~DelayedCallManager()
{
    ClearAll();
}

void DelayedCallManager::Cleanup()
{
    ClearAll();
    GlobalGameManager::Cleanup();
}

void DelayedCallManager::CallDelayed(DelayedCallFunction callback, int32_t instanceID, float delay, void* userData,
                                     float repeatRate, DelayedCallCleanup cleanup, int32_t mode)
{
    // A repeating call with a negative rate would stay due for ever and run
    // without end inside one pass; once per frame is the only sane reading.
    if (repeatRate < 0.0f)
        mode |= kWaitForNextFrame;
    // A due time that is not a number compares neither earlier nor later
    // than any other and breaks the ordering every later call relies on.
    if (std::isnan(delay))
        delay = 0.0f;
    const DelayedCallClock clock = ReadDelayedCallClock();
    Call call;
    call.time = StartTime(clock, mode) + static_cast<double>(delay);
    call.frame = (mode & kWaitForNextFrame) != 0 ? clock.frameCount + 1 : -1;
    call.repeatRate = repeatRate;
    call.repeat = repeatRate != 0.0f;
    call.userData = userData;
    call.callback = callback;
    call.cleanup = cleanup;
    call.instanceID = instanceID;
    call.mode = mode;
    call.passStamp = m_PassCounter;
    m_Calls.insert(call);
}

DelayedCallManager::Iterator DelayedCallManager::Remove(Iterator call)
{
    Iterator next = std::next(call);
    for (Iterator* cursor : m_Cursors)
    {
        if (*cursor == call)
            *cursor = next;
    }
    m_Calls.erase(call);
    return next;
}

template <class Matches>
void DelayedCallManager::CancelWhere(Matches matches)
{
    for (Iterator call = m_Calls.begin(); call != m_Calls.end();)
    {
        if (!matches(*call))
        {
            ++call;
            continue;
        }
        const DelayedCallCleanup cleanup = call->cleanup;
        void* userData = call->userData;
        // The cleanup may cancel or register calls of its own: the walk goes
        // on from the record after the removed one, which stays valid.
        Iterator next = Remove(call);
        m_Cursors.push_back(&next);
        if (cleanup != nullptr)
            cleanup(userData);
        m_Cursors.erase(std::find(m_Cursors.begin(), m_Cursors.end(), &next));
        call = next;
    }
}

void DelayedCallManager::CancelCallDelayed(int32_t instanceID, DelayedCallFunction callback,
                                           DelayedCallPredicate predicate, void* predicateData)
{
    CancelWhere([&](const Call& call) {
        return call.instanceID == instanceID && call.callback == callback &&
               (predicate == nullptr || predicate(call.userData, predicateData));
    });
}

void DelayedCallManager::CancelCallDelayedEither(int32_t instanceID, DelayedCallFunction callbackA,
                                                 DelayedCallFunction callbackB)
{
    CancelWhere([&](const Call& call) {
        return call.instanceID == instanceID && (call.callback == callbackA || call.callback == callbackB);
    });
}

bool DelayedCallManager::HasDelayedCall(int32_t instanceID, DelayedCallFunction callback,
                                        DelayedCallPredicate predicate, void* predicateData) const
{
    return std::any_of(m_Calls.begin(), m_Calls.end(), [&](const Call& call) {
        return call.instanceID == instanceID && call.callback == callback &&
               (predicate == nullptr || predicate(call.userData, predicateData));
    });
}

void DelayedCallManager::Update(int32_t mask)
{
    const DelayedCallClock clock = ReadDelayedCallClock();
    const int32_t pass = ++m_PassCounter;
    Iterator cursor = m_Calls.begin();
    m_Cursors.push_back(&cursor);
    while (cursor != m_Calls.end() && cursor->time <= clock.activeTime)
    {
        Iterator call = cursor++;
        if ((call->mode & mask) == 0 || call->passStamp == pass || call->frame > clock.frameCount)
            continue;

        Object* object = FindLiveObject(call->instanceID);
        const DelayedCallFunction callback = call->callback;
        const DelayedCallCleanup cleanup = call->cleanup;
        void* userData = call->userData;
        if (object != nullptr && call->repeat)
        {
            Call again = *call;
            again.time = call->time + static_cast<double>(call->repeatRate);
            // An infinite rate from an infinitely early start: the next run
            // is infinitely far off, not a time that is not a number.
            if (std::isnan(again.time))
                again.time = std::numeric_limits<double>::infinity();
            // A rate too small to move the due time would keep the call due
            // for ever in this pass; it waits for the next frame instead.
            if ((again.mode & kWaitForNextFrame) != 0 || again.time <= call->time)
                again.frame = clock.frameCount + 1;
            Remove(call);
            Iterator placed = m_Calls.insert(again);
            // Placed before the cursor it would be missed; it runs again in
            // this pass when still due, once per elapsed interval.
            if (cursor == m_Calls.end() || EarlierDue()(*placed, *cursor))
                cursor = placed;
            callback(object, userData);
        }
        else
        {
            Remove(call);
            if (object != nullptr)
                callback(object, userData);
            if (cleanup != nullptr)
                cleanup(userData);
        }
    }
    m_Cursors.erase(std::find(m_Cursors.begin(), m_Cursors.end(), &cursor));
}

void DelayedCallManager::ClearAll()
{
    // Taken out first: callbacks and cleanups that cancel or register calls
    // meanwhile cannot disturb the walk, and no cleanup runs twice.
    CallSet calls{EarlierDue(), MemoryPoolAllocator<Call>(&m_Pool)};
    calls.swap(m_Calls);
    for (Iterator* cursor : m_Cursors)
        *cursor = m_Calls.end();
    for (const Call& call : calls)
    {
        if ((call.mode & kRunOnClearAll) == 0)
            continue;
        if (Object* object = FindLiveObject(call.instanceID))
            call.callback(object, call.userData);
    }
    for (const Call& call : calls)
    {
        if (call.cleanup != nullptr)
            call.cleanup(call.userData);
    }
    calls.clear();
    // Calls registered while clearing get their cleanup only.
    while (!m_Calls.empty())
    {
        const Call call = *m_Calls.begin();
        Remove(m_Calls.begin());
        if (call.cleanup != nullptr)
            call.cleanup(call.userData);
    }
}

DelayedCallManager* GetDelayedCallManager()
{
    return static_cast<DelayedCallManager*>(GetManagerByIndex(kDelayedCallManager));
}

void CallDelayed(DelayedCallFunction callback, int32_t instanceID, float delay, void* userData, float repeatRate,
                 DelayedCallCleanup cleanup, int32_t mode)
{
    if (DelayedCallManager* manager = GetDelayedCallManager())
    {
        manager->CallDelayed(callback, instanceID, delay, userData, repeatRate, cleanup, mode);
        return;
    }
    // Nothing will ever run the call: its user data is released now.
    if (cleanup != nullptr)
        cleanup(userData);
}
