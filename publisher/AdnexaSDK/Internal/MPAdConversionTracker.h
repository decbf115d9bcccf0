#pragma once
// Reports the application's first open to the ad server's "/m/open", once per
// installation: the report counts only when answered with status 200 and a
// body, which sets "com.adnexa.conversion" in the user defaults; until then
// every call reports again. Failures are silent. Main thread only.

#include "platform/net/LoopConnection.h"

#include <memory>
#include <string>
#include <vector>

namespace adnexa
{
inline constexpr const char* kMPConversionDefaultsKey = "com.adnexa.conversion";

class MPAdConversionTracker : public std::enable_shared_from_this<MPAdConversionTracker>
{
public:
    static MPAdConversionTracker& sharedConversionTracker();

    // `applicationID` is the application's store identifier.
    void reportApplicationOpenForApplicationID(const std::string& applicationID);
    static std::string URLForAppID(const std::string& applicationID);

private:
    class ConnectionEvents;
    MPAdConversionTracker() = default;
    void connectionDidFinishLoading();

    std::vector<uint8_t> m_ResponseData;
    int m_StatusCode = 0;
    std::shared_ptr<net::LoopConnection> m_Connection;
};
} // namespace adnexa
