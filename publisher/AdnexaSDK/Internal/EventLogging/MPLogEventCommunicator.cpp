#include "publisher/AdnexaSDK/Internal/EventLogging/MPLogEventCommunicator.h"

#include "platform/foundation/Json.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPNetworkManager.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPRetryingHTTPOperation.h"
#include "publisher/AdnexaSDK/Internal/MPLibrarySettings.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"

#include <cmath>

namespace adnexa
{
namespace
{
// JSON holds no number that is not finite (a location or a size gone wrong).
// Such a field goes as 0 and the event is reported: one odd value neither
// loses the batch nor passes unseen.
foundation::Value WritableEvent(const MPLogEvent& event)
{
    foundation::Dictionary dictionary = event.asDictionary();
    std::string zeroed;
    for (auto& [key, value] : dictionary)
    {
        const foundation::Number* number = value.As<foundation::Number>();
        if (number == nullptr || !foundation::IsFloatingNumberType(number->type) || std::isfinite(number->real))
            continue;
        value = foundation::Value(foundation::Number::Real(0.0, number->type));
        zeroed += (zeroed.empty() ? "" : ", ") + key;
    }
    if (!zeroed.empty())
        MPLogWarnFormat("Ad event %@ is sent with 0 for the numbers JSON cannot hold: %@",
                        *dictionary["name"].As<std::string>(), zeroed);
    return foundation::Value(std::move(dictionary));
}
} // namespace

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
        array.push_back(WritableEvent(*event));
    // Flat records of texts and finite numbers, which JSON always holds.
    return "log=" + mp_URLEncodedString(foundation::WriteJson(foundation::Value(std::move(array))).value());
}
} // namespace adnexa
