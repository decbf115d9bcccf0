#include "publisher/AdnexaSDK/Internal/EventLogging/MPLogEventCommunicator.h"

#include "platform/foundation/Json.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPNetworkManager.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPRetryingHTTPOperation.h"
#include "publisher/AdnexaSDK/Internal/MPLibrarySettings.h"
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"

namespace adnexa
{
void MPLogEventCommunicator::sendEvents(std::vector<std::shared_ptr<const MPLogEvent>> events)
{
    if (events.empty())
        return;
    m_EventProcessingQueue.AddOperation(
        [events = std::move(events)]
        {
            MPNetworkManager::sharedNetworkManager().addNetworkTransferOperation(
                MPRetryingHTTPOperation::initWithRequest(buildRequestWithEvents(events)));
        });
}

bool MPLogEventCommunicator::isOverLimit()
{
    return MPNetworkManager::sharedNetworkManager().networkTransferOperationCount() > 0;
}

net::Request
MPLogEventCommunicator::buildRequestWithEvents(const std::vector<std::shared_ptr<const MPLogEvent>>& events)
{
    net::Request request;
    request.url = "https://" + MPLibrarySettings::Current().analyticsHost + "/i/jot/exchange_client_event";
    request.method = "POST";
    const std::string body = makeParamStringForEvents(events);
    request.body.assign(body.begin(), body.end());
    return request;
}

std::string
MPLogEventCommunicator::makeParamStringForEvents(const std::vector<std::shared_ptr<const MPLogEvent>>& events)
{
    foundation::Array array;
    for (const std::shared_ptr<const MPLogEvent>& event : events)
        array.emplace_back(event->asDictionary());
    // Every field is text or a finite number, which JSON can always hold.
    return "log=" + mp_URLEncodedString(foundation::WriteJson(foundation::Value(std::move(array))).value_or("[]"));
}
} // namespace adnexa
