#pragma once
// Fetches the positions the ad server has for a native ad unit ("/m/pos")
// and reads them into a client positioning. Failed transfers (an answer
// longer than the page bound fails as it arrives, with
// kUrlErrorDataLengthExceedsMaximum) and bodies that are not JSON are tried
// again after 1, 2, 4, 8, 16 and 32 seconds; the
// seventh failure in a row hands the last error on. An empty body or a
// document that breaks a rule is not tried again: the callback hears
// kMPPositioningSourceErrorDomain code 1 at once. The answer's status is not
// looked at.
//
// One load at a time: a new load, `cancel` and the source's end each drop
// the running transfer and any retry scheduled, so nothing of an earlier
// load reaches a later callback. The callback is called at most once per
// load. A scheduled retry keeps the source alive until it fires or is
// cancelled. Runs on the run loop of the thread that starts the load.

#include "publisher/AdnexaSDK/Internal/MPErrorValue.h"
#include "publisher/AdnexaSDK/MPAdPositioning.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace foundation
{
class RunLoop;
}

namespace net
{
class LoopConnection;
struct Error;
struct Response;
} // namespace net

namespace adnexa
{
template <typename Owner>
class MPOwnerConnectionEvents;

inline constexpr const char* kMPPositioningSourceErrorDomain = "com.adnexa.iossdk.positioningsource";

class MPNativePositionSource : public std::enable_shared_from_this<MPNativePositionSource>
{
public:
    // A positioning and no error, or no positioning and an error.
    using CompletionHandler =
        std::function<void(std::shared_ptr<MPClientAdPositioning> positioning, std::optional<ErrorValue> error)>;

    static constexpr double kMinimumRetryInterval = 1.0;
    static constexpr double kMaximumRetryInterval = 60.0;

    static std::shared_ptr<MPNativePositionSource> source();
    ~MPNativePositionSource();
    MPNativePositionSource(const MPNativePositionSource&) = delete;
    MPNativePositionSource& operator=(const MPNativePositionSource&) = delete;

    // An empty identifier calls back at once with code 0 and loads nothing.
    void loadPositionsWithAdUnitIdentifierCompletionHandler(const std::string& adUnitIdentifier,
                                                            CompletionHandler completionHandler);
    // Ends the load without a call.
    void cancel();

    // "<ad server>/m/pos?id=<unit>&v=8&nsv=<base client version>&udid=<device identifier>".
    static std::string serverURLWithAdUnitIdentifier(const std::string& adUnitIdentifier);
    uint64_t retryCount() const { return m_RetryCount; }

private:
    friend class MPOwnerConnectionEvents<MPNativePositionSource>;

    MPNativePositionSource() = default;
    void startTransfer();
    void stopTransferAndRetry();
    void retryLoadingPositions();
    // Schedules the next try, or, with the tries used up, hands `error` on.
    void retryOrFailWithError(const ErrorValue& error);
    void connectionDidReceiveResponse(const net::Response& response);
    void connectionDidReceiveData(const uint8_t* bytes, size_t length);
    void failTooLong();
    void connectionDidFailWithError(const net::Error& error);
    void connectionDidFinishLoading();
    void completeWith(std::shared_ptr<MPClientAdPositioning> positioning, std::optional<ErrorValue> error);

    std::string m_AdUnitIdentifier;
    CompletionHandler m_CompletionHandler;
    std::shared_ptr<net::LoopConnection> m_Connection;
    std::string m_Data;
    double m_RetryInterval = kMinimumRetryInterval;
    uint64_t m_RetryCount = 0;
    foundation::RunLoop* m_Loop = nullptr;
    uint64_t m_RetryTimer = 0;
};
} // namespace adnexa
