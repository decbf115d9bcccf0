/*
 * Samples incoming ad events into a bounded deque and drains it in batches through the
 * communicator. MPRecordLogEvent leads to addEvent, and the repeating timer to sendEvents; both
 * only post work to m_DispatchQueue. The deque and the decision cache are touched solely by that
 * work, which is why neither has a lock. New code that reads or changes them must be posted there
 * too.
 */
#include "publisher/AdnexaSDK/Internal/EventLogging/MPLogEventRecorder.h"

#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPRandom.h"

namespace adnexa
{
std::shared_ptr<MPLogEventRecorder> MPLogEventRecorder::make()
{
    // The constructor is private, so std::make_shared cannot be used, and the timer needs the
    // finished shared pointer, so it cannot be made inside the constructor.
    std::shared_ptr<MPLogEventRecorder> recorder(new MPLogEventRecorder());
    recorder->m_SendTimer =
        MPTimer::timerWithTimeInterval(kSendInterval, recorder, &MPLogEventRecorder::sendEvents, true);
    recorder->m_SendTimer->scheduleNow();
    return recorder;
}

MPLogEventRecorder::~MPLogEventRecorder()
{
    // The timer stops before the queue is joined, so that its ticks add no work behind the wait.
    m_SendTimer->invalidate();
    m_DispatchQueue.WaitUntilAllOperationsAreFinished();
}

void MPLogEventRecorder::addEvent(std::shared_ptr<const MPLogEvent> event)
{
    if (!event)
        return;
    // The queue is joined before the recorder goes, so the work may use it.
    m_DispatchQueue.AddOperation(
        [this, event = std::move(event)]
        {
            // Sampling comes before the size check, so an event turned away by a full queue still
            // leaves its request's decision in the cache.
            if (!sampleWithLogEvent(*event))
            {
                MPLogDebugFormat("RECORDER: Skipped adding log event to the queue because it failed the sample test.");
                return;
            }
            if (overQueueLimit())
            {
                MPLogDebugFormat("RECORDER: Skipped adding log event to the queue because the event queue is over "
                                 "its size limit.");
                return;
            }
            m_Events.push_back(event);
            MPLogDebugFormat("RECORDER: Event added. There are now %lu events in the queue.", m_Events.size());
        });
}

void MPLogEventRecorder::sendEvents()
{
    m_DispatchQueue.AddOperation([this] { sendQueuedEvents(); });
}

void MPLogEventRecorder::sendQueuedEvents()
{
    MPLogDebugFormat("RECORDER: -sendEvents dispatched with %lu events in the queue.", m_Events.size());
    // A skipped tick leaves the events in place for a later one; meanwhile new events are added
    // until the limit, after which the newest are dropped and the waiting ones kept.
    if (MPLogEventCommunicator::isOverLimit())
    {
        MPLogDebugFormat("RECORDER: Skipped sending events because the communicator has too many active connections.");
        return;
    }
    if (m_Events.empty())
        return;
    const bool all = m_Events.size() <= kMaximumEventsPerUpload;
    MPLogDebugFormat(all ? "RECORDER: Enqueueing all events to be scribed."
                         : "RECORDER: Enqueueing a portion of events to be scribed.");
    // With 60 events waiting, successive sends take 25, 25 and then 10. The batch is copied out
    // before the erase, which invalidates these iterators.
    const auto end = all ? m_Events.end() : m_Events.begin() + kMaximumEventsPerUpload;
    m_Communicator.sendEvents(std::vector<std::shared_ptr<const MPLogEvent>>(m_Events.begin(), end));
    m_Events.erase(m_Events.begin(), end);
    MPLogDebugFormat("RECORDER: There are now %lu events in the queue.", m_Events.size());
}

bool MPLogEventRecorder::sampleWithLogEvent(const MPLogEvent& event)
{
    const std::optional<std::string>& requestId = event.requestId();
    if (!requestId)
        return sample();
    // The condition asks whether a decision is cached, not whether it is true: a cached "no"
    // returns false here without a new roll.
    if (const std::optional<bool> decided = m_RequestIDLoggingCache.Get(*requestId))
        return *decided;
    const bool decision = sample();
    m_RequestIDLoggingCache.Set(*requestId, decision);
    return decision;
}

bool MPLogEventRecorder::sample()
{
    return shouldSampleForRate(kSampleRate, MPRandomNumber() % 100);
}

bool MPLogEventRecorder::shouldSampleForRate(float rate, uint32_t diceRoll)
{
    // The rate is cut to whole percents: 0.1 gives 10, so rolls 0 to 9 of 0 to 99 pass, while
    // 0.005 gives 0 and nothing passes.
    return diceRoll < static_cast<uint32_t>(rate * 100);
}

void MPRecordLogEvent(std::shared_ptr<const MPLogEvent> event)
{
    MPCoreInstanceProvider::sharedProvider().sharedLogEventRecorder()->addEvent(std::move(event));
}
} // namespace adnexa
