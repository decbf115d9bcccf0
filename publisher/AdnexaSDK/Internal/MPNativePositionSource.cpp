/*
 * Downloads the positions of an ad unit and hands the parsed result to one completion handler,
 * retrying with growing delays. A load resets the retry state and starts a transfer; the
 * connection events gather the body in m_Data, and the finish event parses it. Transport errors,
 * oversized answers and text that is not JSON go to retryOrFailWithError, while an empty body or a
 * broken format rule ends the load at once. A null m_CompletionHandler means nobody is waiting, so
 * late events start no retry.
 */
#include "publisher/AdnexaSDK/Internal/MPNativePositionSource.h"

#include "platform/foundation/RunLoop.h"
#include "platform/net/LoopConnection.h"
#include "platform/net/UrlLoadingTexts.h"
#include "publisher/AdnexaSDK/Internal/MPAPIEndpoints.h"
#include "publisher/AdnexaSDK/Internal/MPFormat.h"
#include "publisher/AdnexaSDK/Internal/MPIdentityProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPNativePositionResponseDeserializer.h"
#include "publisher/AdnexaSDK/Internal/MPOwnerConnectionEvents.h"
#include "publisher/AdnexaSDK/Internal/MPResponseHelpers.h"

#include <algorithm>
#include <utility>

namespace adnexa
{
namespace
{
constexpr const char* kPositioningPath = "/m/pos";
constexpr const char* kPositioningApiVersion = "8";
constexpr const char* kBaseClientVersion = "4.6.0";
} // namespace

std::shared_ptr<MPNativePositionSource> MPNativePositionSource::source()
{
    return std::shared_ptr<MPNativePositionSource>(new MPNativePositionSource());
}

MPNativePositionSource::~MPNativePositionSource()
{
    // A scheduled retry holds the source, so none is left by now.
    if (m_Connection)
        m_Connection->Cancel();
}

std::string MPNativePositionSource::serverURLWithAdUnitIdentifier(const std::string& adUnitIdentifier)
{
    return MPFormat("%@?id=%@&v=%@&nsv=%@&udid=%@", MPAPIEndpoints::baseURLStringWithPath(kPositioningPath, false),
                    adUnitIdentifier, kPositioningApiVersion, kBaseClientVersion, MPIdentityProvider::identifier());
}

void MPNativePositionSource::loadPositionsWithAdUnitIdentifierCompletionHandler(const std::string& adUnitIdentifier,
                                                                                CompletionHandler completionHandler)
{
    // Answered before anything is stopped, so an empty identifier does not disturb a load already
    // running.
    if (adUnitIdentifier.empty())
    {
        if (completionHandler)
            completionHandler(nullptr, ErrorValue{kMPPositioningSourceErrorDomain, 0, "", nullptr, "", ""});
        return;
    }
    // An earlier load's retry would restart this load's transfer, and its
    // answer would reach this load's callback.
    stopTransferAndRetry();
    m_AdUnitIdentifier = adUnitIdentifier;
    m_CompletionHandler = std::move(completionHandler);
    m_RetryCount = 0;
    m_RetryInterval = kMinimumRetryInterval;
    m_Loop = &foundation::RunLoop::Current();
    MPLogInfoFormat("Requesting ad positions for native ad unit (%@).", adUnitIdentifier);
    startTransfer();
}

void MPNativePositionSource::cancel()
{
    // Keeps the source alive to the end of the call: dropping the handler, or the retry timer
    // whose callback holds the source, may release the last other reference.
    const std::shared_ptr<MPNativePositionSource> self = shared_from_this();
    m_CompletionHandler = nullptr;
    stopTransferAndRetry();
}

void MPNativePositionSource::stopTransferAndRetry()
{
    if (m_Connection)
        m_Connection->Cancel();
    m_Connection.reset();
    // An id of 0 means no retry is pending. The exchange clears it before the timer is cancelled,
    // so the same id is not cancelled twice.
    if (m_RetryTimer != 0 && m_Loop)
        m_Loop->CancelTimer(std::exchange(m_RetryTimer, 0));
}

void MPNativePositionSource::startTransfer()
{
    if (m_Connection)
        m_Connection->Cancel();
    // Each attempt starts with an empty body; bytes left from a failed one would otherwise run
    // into the new answer.
    m_Data.clear();
    net::Request request;
    request.url = serverURLWithAdUnitIdentifier(m_AdUnitIdentifier);
    // The events object is handed a weak reference, unlike the retry timer's callback, which holds
    // a strong one.
    m_Connection = net::LoopConnection::Start(std::move(request), std::make_shared<MPOwnerConnectionEvents<MPNativePositionSource>>(weak_from_this()));
}

void MPNativePositionSource::retryLoadingPositions()
{
    // The timer has just fired, so its id is forgotten before a later stop could try to cancel it.
    m_RetryTimer = 0;
    ++m_RetryCount;
    MPLogInfoFormat("Retrying positions (retry attempt #%lu).", m_RetryCount);
    startTransfer();
}

void MPNativePositionSource::retryOrFailWithError(const ErrorValue& error)
{
    // Gives up once the next delay would be the maximum, so that longest delay is never waited. If
    // the limits were 1 and 60 seconds, say, the waits would be 1, 2, 4, 8, 16 and 32; doubling
    // then gives 64, capped to 60, and the next failure is final.
    if (m_RetryInterval >= kMaximumRetryInterval)
    {
        completeWith(nullptr, error);
        return;
    }
    std::shared_ptr<MPNativePositionSource> self = shared_from_this();
    m_RetryTimer = m_Loop->AddTimer(m_RetryInterval, 0.0, [self] { self->retryLoadingPositions(); });
    m_RetryInterval = std::min(m_RetryInterval * 2.0, kMaximumRetryInterval);
}

void MPNativePositionSource::connectionDidReceiveResponse(const net::Response& response)
{
    // Stops an answer by its announced length before the body arrives; connectionDidReceiveData
    // still checks the bytes that really come.
    if (kMPPageBound.RefusesAnnounced(response))
        failTooLong();
}

void MPNativePositionSource::connectionDidReceiveData(const uint8_t* bytes, size_t length)
{
    // Checked before appending, so a refused piece is never added to m_Data.
    if (kMPPageBound.RefusesMore(m_Data.size(), length))
        return failTooLong();
    m_Data.append(reinterpret_cast<const char*>(bytes), length);
}

// Cancelling silences the connection, so the failure is handled here.
void MPNativePositionSource::failTooLong()
{
    if (m_Connection)
        m_Connection->Cancel();
    m_Connection.reset();
    m_Data.clear();
    if (!m_CompletionHandler)
        return;
    retryOrFailWithError(ErrorValue{"NSURLErrorDomain", net::kUrlErrorDataLengthExceedsMaximum,
                                    net::LocalizedDescriptionForUrlError(net::kUrlErrorDataLengthExceedsMaximum), nullptr, "", ""});
}

void MPNativePositionSource::connectionDidFailWithError(const net::Error& error)
{
    m_Connection.reset();
    if (!m_CompletionHandler)
        return;
    retryOrFailWithError(ErrorValue{"NSURLErrorDomain", error.code, error.description, nullptr, "", ""});
}

void MPNativePositionSource::connectionDidFinishLoading()
{
    m_Connection.reset();
    if (!m_CompletionHandler)
        return;
    ErrorValue error;
    const std::shared_ptr<MPClientAdPositioning> positioning =
        MPNativePositionResponseDeserializer::deserializer().clientPositioningForData(std::exchange(m_Data, {}), &error);
    // Every error the deserializer assigns has a domain, so one that is still empty means success.
    if (error.domain.empty())
    {
        completeWith(positioning, std::nullopt);
        return;
    }
    MPLogDebugFormat("Position deserialization failed with error: %@", MPErrorDescription(error));
    // Only the JSON failure carries an underlying error, with code 3840, so it is retried. The
    // rest are reported under this source's own domain with code 1.
    if (error.underlyingError && error.underlyingError->code != 0)
        retryOrFailWithError(error);
    else
        completeWith(nullptr, ErrorValue{kMPPositioningSourceErrorDomain, 1, "", nullptr, "", ""});
}

// Taking the handler out also means a load is answered at most once: a second completion finds
// null and does nothing.
void MPNativePositionSource::completeWith(std::shared_ptr<MPClientAdPositioning> positioning,
                                          std::optional<ErrorValue> error)
{
    // Released before the call: the callback may start the next load.
    CompletionHandler handler = std::exchange(m_CompletionHandler, nullptr);
    if (handler)
        handler(std::move(positioning), std::move(error));
}
} // namespace adnexa
