/*
 * Sends the application-open report and records its success in the user defaults, which later
 * calls read to skip the report. A call clears the previous answer and starts a connection, whose
 * events gather the status and body in the tracker until loading finishes. Events are matched
 * against the current connection, so an earlier one that has been replaced cannot add to or
 * complete the newer report.
 */
#include "publisher/AdnexaSDK/Internal/MPAdConversionTracker.h"

#include "platform/foundation/InfoDictionary.h"
#include "platform/foundation/UserDefaults.h"
#include "publisher/AdnexaSDK/Internal/MPAPIEndpoints.h"
#include "publisher/AdnexaSDK/Internal/MPCoreInstanceProvider.h"
#include "publisher/AdnexaSDK/Internal/MPFormat.h"
#include "publisher/AdnexaSDK/Internal/MPIdentityProvider.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPURLAdditions.h"

namespace adnexa
{
// Hands the answer to the tracker; the tracker lives for the process.
class MPAdConversionTracker::ConnectionEvents : public net::LoopConnectionDelegate
{
public:
    explicit ConnectionEvents(MPAdConversionTracker& tracker) : m_Tracker(tracker) {}
    void DidReceiveResponse(net::LoopConnection& connection, const net::Response& response) override
    {
        // Compares identity, not content: a second call replaces m_Connection, and late events
        // from the first must not mix into the fresh status and body.
        if (&connection == m_Tracker.m_Connection.get())
            m_Tracker.m_StatusCode = response.statusCode;
    }
    void DidReceiveData(net::LoopConnection& connection, const uint8_t* bytes, size_t length) override
    {
        if (&connection == m_Tracker.m_Connection.get())
            m_Tracker.m_ResponseData.insert(m_Tracker.m_ResponseData.end(), bytes, bytes + length);
    }
    // Nothing is recorded on failure, so the defaults stay unset and the next call reports again,
    // clearing any partial body first.
    void DidFailWithError(net::LoopConnection&, const net::Error&) override {}
    void DidFinishLoading(net::LoopConnection& connection) override
    {
        if (&connection == m_Tracker.m_Connection.get())
            m_Tracker.connectionDidFinishLoading();
    }

private:
    MPAdConversionTracker& m_Tracker;
};

MPAdConversionTracker& MPAdConversionTracker::sharedConversionTracker()
{
    // Allocated once and never deleted, so the plain reference held by ConnectionEvents cannot
    // dangle, even during shutdown.
    static MPAdConversionTracker* tracker = new MPAdConversionTracker();
    return *tracker;
}

void MPAdConversionTracker::reportApplicationOpenForApplicationID(const std::string& applicationID)
{
    const std::optional<foundation::Value> recorded =
        foundation::UserDefaults::Standard().ObjectForKey(kMPConversionDefaultsKey);
    // A missing value, one that is not a number, and a number equal to 0 all count as not yet
    // reported.
    const foundation::Number* flag = recorded ? recorded->As<foundation::Number>() : nullptr;
    if (flag != nullptr && flag->AsInteger() != 0)
        return;
    MPLogInfoFormat("Tracking conversion");
    // Reset before the start: a body left from an earlier attempt could otherwise satisfy the
    // non-empty test for this one.
    m_ResponseData.clear();
    m_StatusCode = 0;
    m_Connection = net::LoopConnection::Start(
        MPCoreInstanceProvider::sharedProvider().buildConfiguredURLRequestWithURL(URLForAppID(applicationID)),
        std::make_shared<ConnectionEvents>(*this));
}

std::string MPAdConversionTracker::URLForAppID(const std::string& applicationID)
{
    const std::string version =
        foundation::GetInfoString(foundation::GetMainBundleInfo(), "CFBundleShortVersionString", "(null)");
    // The version is free text from the bundle and is escaped to fit the query; a space in it, for
    // instance, could not stand there raw. The other values go in as they are.
    return MPFormat("%@?v=%@&udid=%@&id=%@&av=%@", MPAPIEndpoints::baseURLStringWithPath("/m/open", false), "8",
                    MPIdentityProvider::identifier(), applicationID, mp_URLEscapedForUTF8String(version));
}

void MPAdConversionTracker::connectionDidFinishLoading()
{
    // Released on failure and success alike. The status and body live in the tracker, so they can
    // still be read below.
    m_Connection.reset();
    if (m_StatusCode != 200 || m_ResponseData.empty())
        return;
    foundation::UserDefaults& defaults = foundation::UserDefaults::Standard();
    defaults.SetObject(kMPConversionDefaultsKey, foundation::Value(foundation::Number::Bool(true)));
    // Written out at once, so the record does not depend on a later save before the process ends.
    defaults.Synchronize();
}
} // namespace adnexa
