#pragma once
// Keeps a sample of the ad events and hands them to the communicator: ten
// percent of the ad requests are logged (every event of one request id shares
// one decision while the id is among the last 100 remembered), at most 1000
// events wait, and every 120 seconds at most the 25 oldest leave, unless an
// upload is still pending. The events wait on the serial queue
// "com.adnexa.MPLogEventRecorder"; adding and sending are safe from any
// thread. The send timer runs on the run loop of the thread that made the
// recorder.

#include "platform/foundation/CountLimitedCache.h"
#include "platform/foundation/OperationQueue.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPLogEvent.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPLogEventCommunicator.h"
#include "publisher/AdnexaSDK/Internal/MPTimer.h"

#include <deque>
#include <memory>

namespace adnexa
{
class MPLogEventRecorder : public std::enable_shared_from_this<MPLogEventRecorder>
{
public:
    static constexpr size_t kMaximumQueueSize = 1000;
    static constexpr size_t kMaximumEventsPerUpload = 25;
    static constexpr double kSendInterval = 120.0;
    static constexpr float kSampleRate = 0.1f;

    // Schedules the send timer on the current run loop.
    static std::shared_ptr<MPLogEventRecorder> make();
    ~MPLogEventRecorder();
    MPLogEventRecorder(const MPLogEventRecorder&) = delete;
    MPLogEventRecorder& operator=(const MPLogEventRecorder&) = delete;

    // A null event is ignored.
    void addEvent(std::shared_ptr<const MPLogEvent> event);
    void sendEvents();

    static bool shouldSampleForRate(float rate, uint32_t diceRoll);
    // A roll of 0 to 99 from the library's random source.
    static bool sample();

    foundation::OperationQueue& dispatchQueue() { return m_DispatchQueue; }
    MPLogEventCommunicator& communicator() { return m_Communicator; }

private:
    MPLogEventRecorder() = default;
    // On the dispatch queue.
    bool sampleWithLogEvent(const MPLogEvent& event);
    bool overQueueLimit() const { return m_Events.size() >= kMaximumQueueSize; }
    void sendQueuedEvents();

    std::deque<std::shared_ptr<const MPLogEvent>> m_Events;
    MPLogEventCommunicator m_Communicator;
    std::shared_ptr<MPTimer> m_SendTimer;
    foundation::CountLimitedCache<std::string, bool> m_RequestIDLoggingCache{100};
    // Last, so that it is joined before the events go.
    foundation::OperationQueue m_DispatchQueue;
};

// Hands the event to the shared recorder.
void MPRecordLogEvent(std::shared_ptr<const MPLogEvent> event);
} // namespace adnexa
