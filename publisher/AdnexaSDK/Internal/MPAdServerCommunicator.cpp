#include "publisher/AdnexaSDK/Internal/MPAdServerCommunicator.h"

#include "platform/foundation/RunLoop.h"
#include "platform/net/UrlLoadingTexts.h"
#include "publisher/AdnexaSDK/Internal/EventLogging/MPLogEventRecorder.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPFormat.h"
#include "publisher/AdnexaSDK/Internal/MPLibrarySettings.h"
#include "publisher/AdnexaSDK/Internal/MPOwnerConnectionEvents.h"

namespace adnexa
{
namespace
{
// Whether the URL names no server: nothing between its "//" and the path,
// as an ad URL built while the bundle names no ad server has.
bool NamesNoServer(const std::string& url)
{
    const size_t slashes = url.find("://");
    if (slashes == std::string::npos)
        return true;
    const size_t authority = slashes + 3;
    const size_t end = url.find_first_of("/?#", authority);
    return (end == std::string::npos ? url.size() : end) == authority;
}
} // namespace

std::shared_ptr<MPAdServerCommunicator>
MPAdServerCommunicator::initWithDelegate(std::weak_ptr<MPAdServerCommunicatorDelegate> delegate)
{
    return std::shared_ptr<MPAdServerCommunicator>(new MPAdServerCommunicator(std::move(delegate)));
}

MPAdServerCommunicator::~MPAdServerCommunicator()
{
    foundation::RunLoop::Main().CancelPerformRequests(this);
    if (m_Connection)
        m_Connection->Cancel();
}

void MPAdServerCommunicator::loadURL(const std::string& url)
{
    cancel();
    m_URL = url;
    m_AdRequestLatencyEvent = std::make_shared<MPLogEvent>(kMPLogEventCategoryRequests, kMPLogEventNameAdRequest);
    m_AdRequestLatencyEvent->setRequestURI(url);
    m_Loading = true;
    // A request with no server to go to (the bundle names no ad server) is
    // never sent: it fails on the loop's next turn, the same frame every
    // time, rather than whenever a transfer thread gets round to refusing it.
    if (NamesNoServer(url))
    {
        foundation::RunLoop::Main().PerformAfterDelay(
            this, 0,
            [weak = weak_from_this()]
            {
                if (const auto self = weak.lock())
                    self->endWithError(ErrorValue{"NSURLErrorDomain", net::kUrlErrorBadURL,
                                                  net::LocalizedDescriptionForUrlError(net::kUrlErrorBadURL),
                                                  nullptr, "", ""});
            });
        return;
    }
    m_Connection =
        net::LoopConnection::Start(adRequestForURL(url), std::make_shared<MPOwnerConnectionEvents<MPAdServerCommunicator>>(weak_from_this()));
}

void MPAdServerCommunicator::cancel()
{
    foundation::RunLoop::Main().CancelPerformRequests(this);
    m_AdRequestLatencyEvent.reset();
    m_Loading = false;
    if (m_Connection)
        m_Connection->Cancel();
    m_Connection.reset();
    m_ResponseData = {};
    m_ResponseHeaders = net::HeaderFields();
}

ErrorValue MPAdServerCommunicator::errorForStatusCode(long statusCode)
{
    return ErrorValue{MPLibrarySettings::Current().statusErrorDomain,
                      statusCode,
                      MPFormat("Adnexa returned status code %d.", statusCode),
                      nullptr,
                      "",
                      ""};
}

net::Request MPAdServerCommunicator::adRequestForURL(const std::string& url)
{
    net::Request request = MPCoreInstanceProvider::sharedProvider().buildConfiguredURLRequestWithURL(url);
    request.method = "GET";
    request.timeoutInterval = kRequestTimeoutInterval;
    return request;
}

void MPAdServerCommunicator::connectionDidReceiveResponse(const net::Response& response)
{
    if (response.statusCode >= 400)
        return endWithError(errorForStatusCode(response.statusCode));
    if (response.expectedContentLength > static_cast<int64_t>(kMaximumResponseLength))
        return endWithError(responseTooLongError());
    m_ResponseData.clear();
    m_ResponseHeaders = response.headers;
}

void MPAdServerCommunicator::connectionDidReceiveData(const uint8_t* bytes, size_t length)
{
    if (length > kMaximumResponseLength - m_ResponseData.size())
        return endWithError(responseTooLongError());
    m_ResponseData.insert(m_ResponseData.end(), bytes, bytes + length);
}

ErrorValue MPAdServerCommunicator::responseTooLongError()
{
    return ErrorValue{"NSURLErrorDomain", net::kUrlErrorDataLengthExceedsMaximum,
                      net::LocalizedDescriptionForUrlError(net::kUrlErrorDataLengthExceedsMaximum), nullptr, "", ""};
}

void MPAdServerCommunicator::endWithError(const ErrorValue& error)
{
    m_AdRequestLatencyEvent.reset();
    if (m_Connection)
        m_Connection->Cancel();
    m_Connection.reset();
    m_ResponseData = {};
    m_Loading = false;
    if (const auto delegate = m_Delegate.lock())
        delegate->communicatorDidFailWithError(error);
}

void MPAdServerCommunicator::connectionDidFailWithError(const net::Error& error)
{
    endWithError(ErrorValue{"NSURLErrorDomain", error.code, error.description, nullptr, "", ""});
}

void MPAdServerCommunicator::connectionDidFinishLoading()
{
    // Whatever the delegate does with this communicator, it stays whole until
    // the call returns.
    const std::shared_ptr<MPAdServerCommunicator> self = shared_from_this();
    std::shared_ptr<MPLogEvent> latency = std::move(m_AdRequestLatencyEvent);
    m_Connection.reset();
    const auto configuration =
        std::make_shared<const MPAdConfiguration>(m_ResponseHeaders, std::exchange(m_ResponseData, {}));
    if (latency && !configuration->adUnitWarmingUp)
    {
        latency->recordEndTime();
        latency->setRequestStatusCode(200);
        latency->setLogEventProperties(MPAdConfigurationLogEventPropertiesFor(*configuration));
        MPRecordLogEvent(latency);
    }
    m_Loading = false;
    if (const auto delegate = m_Delegate.lock())
        delegate->communicatorDidReceiveAdConfiguration(configuration);
}

MPAdConfigurationLogEventProperties MPAdConfigurationLogEventPropertiesFor(const MPAdConfiguration& configuration)
{
    MPAdConfigurationLogEventProperties properties;
    properties.adType = configuration.headerAdType;
    properties.adCreativeId = configuration.creativeId;
    properties.dspCreativeId = configuration.dspCreativeId;
    properties.adNetworkType = configuration.networkType;
    properties.adSize = configuration.preferredSize;
    if (configuration.failoverURL)
    {
        const size_t question = configuration.failoverURL->find('?');
        const std::map<std::string, std::string> query =
            question == std::string::npos ? std::map<std::string, std::string>()
                                          : MPParseQueryString(configuration.failoverURL->substr(question + 1));
        if (const auto found = query.find("request_id"); found != query.end())
            properties.requestId = found->second;
        if (const auto found = query.find("id"); found != query.end())
            properties.adUnitId = found->second;
    }
    return properties;
}
} // namespace adnexa
