#pragma once
// Uploads batches of ad events to the analytics host's
// "/i/jot/exchange_client_event" as a "log=" form body holding the events'
// JSON array, strict-encoded, through a retrying operation on the network
// manager. The outcome is not reported: a failed batch is lost. Batches are
// built on a serial queue of the communicator's own.

#include "platform/foundation/OperationQueue.h"
#include "platform/net/Messages.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPLogEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace adnexa
{
class MPLogEventCommunicator
{
public:
    // From any thread; an empty list is ignored.
    void sendEvents(std::vector<std::shared_ptr<const MPLogEvent>> events);
    // An upload is queued or under way (also while it waits to retry).
    static bool isOverLimit();

    static net::Request buildRequestWithEvents(const std::vector<std::shared_ptr<const MPLogEvent>>& events);
    // "log=" and the events' JSON array, strict-encoded; a number JSON cannot
    // hold goes as 0, with a warning.
    static std::string makeParamStringForEvents(const std::vector<std::shared_ptr<const MPLogEvent>>& events);

    // "com.adnexa.eventProcessingQueue".
    foundation::OperationQueue& eventProcessingQueue() { return m_EventProcessingQueue; }

private:
    foundation::OperationQueue m_EventProcessingQueue;
};
} // namespace adnexa
