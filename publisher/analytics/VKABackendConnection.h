#pragma once
// Builds the analytics service's requests: the core tracking fields of the
// device and application, the method and its tag fields, extra fields and
// the JSON context, signed with "api_sig" (VKASignature.h) and carrying the
// library's credentials ("Authorization: FD <client id>:<client secret>").
// One connection per client, so one session identifier per launch.

#include "platform/foundation/Value.h"
#include "publisher/analytics/VKAReachabilityHandler.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace analytics
{
class VKABackendResponse;

inline constexpr const char* kVKALibVersion = "3.1.12";

class VKABackendConnection : public std::enable_shared_from_this<VKABackendConnection>
{
public:
    static std::shared_ptr<VKABackendConnection> initWithURL(const std::string& url, const std::string& key,
                                                             const std::string& secret);
    // The most recently created connection that still lives.
    static std::shared_ptr<VKABackendConnection> sharedBackendConnection();
    ~VKABackendConnection();
    VKABackendConnection(const VKABackendConnection&) = delete;
    VKABackendConnection& operator=(const VKABackendConnection&) = delete;

    const std::string& URL() const { return m_ApiURL; }
    void setURL(const std::string& url) { m_ApiURL = url; }
    const std::string& appKey() const { return m_AppKey; }
    const std::string& appSecret() const { return m_AppSecret; }
    const std::string& sessionID() const { return m_SessionID; }
    const std::optional<std::string>& macInfo() const { return m_MacInfo; }
    const std::optional<std::string>& vendorID() const { return m_VendorID; }
    const std::optional<std::string>& advertisingID() const { return m_AdvertisingID; }
    // Enciphers the text (DataChangeHelper.h); nothing clears it.
    void setAdvertisingID(const std::optional<std::string>& identifier);
    void setClientIdentifier(const std::string& identifier) { m_ClientIdentifier = identifier; }

    foundation::Dictionary coreTrackingInfo() const;
    // A context (also an empty one) becomes the "data" field; fields given
    // replace fields of the same name before signing.
    std::shared_ptr<VKABackendResponse> callAnalyticsRemoteMethod(const std::string& method,
                                                                  const std::optional<std::string>& context,
                                                                  const foundation::Dictionary* fields = nullptr);
    std::shared_ptr<VKABackendResponse> callInitialAnalyticsRemoteMethod(const std::string& method,
                                                                         const foundation::Dictionary& parameters);
    // A request of exactly the stored fields (a replayed backlog entry).
    std::shared_ptr<VKABackendResponse> callAnalyticsRemoteMethodWithPOSTData(const foundation::Dictionary& fields);
    // The generic call, signed with the generic signature, without credentials.
    std::shared_ptr<VKABackendResponse> callRemoteMethod(const std::string& method,
                                                         const foundation::Dictionary& parameters);

    // Account, comment and start/stop calls over the generic call
    // (VKABackendRemoteCalls.cpp); each answers its request, not yet sent.
    std::shared_ptr<VKABackendResponse> loginUsername(const std::string& username,
                                                      const std::string& password);
    // Forgets the authenticated user name and id first.
    std::shared_ptr<VKABackendResponse> logout();
    std::shared_ptr<VKABackendResponse> createUsername(const std::string& username,
                                                       const std::string& password, const std::string& email,
                                                       const std::optional<std::string>& avatar);
    std::shared_ptr<VKABackendResponse> getCommentsForApp(const std::string& app, const std::string& entityID,
                                                          int64_t type);
    std::shared_ptr<VKABackendResponse> addComment(const std::string& comment, const std::string& entityID,
                                                   const std::string& app, int64_t type);
    std::shared_ptr<VKABackendResponse> analyticsStart();
    std::shared_ptr<VKABackendResponse> analyticsEnd();
    std::shared_ptr<VKABackendResponse> analyticsLogEventID(int64_t eventID, const std::string& message);

    // {"Authorization", "FD <client id>:<client secret>"}.
    std::pair<std::string, std::string> getKestrovaneCredentials() const;
    void processStandardResponseFields(const foundation::Value& answer);
    bool authenticated() const { return !m_AuthenticatedUsername.empty(); }
    const std::string& authenticatedID() const { return m_AuthenticatedID; }

    // Seconds since 1970 of the clock service, rounded, as "%.0f" writes them.
    static std::string unixTimestamp();
    // "2016-06-01 14:05:09 07200 (GMT+0200)": local time despite the field's name.
    static std::string localTimeText();

private:
    VKABackendConnection(std::string url, std::string key, std::string secret);
    std::shared_ptr<VKABackendResponse> makeSignedResponse(foundation::Dictionary fields);

    std::string m_ApiURL;
    std::string m_AppKey;
    std::string m_AppSecret;
    std::string m_ClientIdentifier;
    std::string m_SessionID;
    std::optional<std::string> m_MacInfo;
    std::optional<std::string> m_VendorID;
    std::optional<std::string> m_AdvertisingID;
    std::string m_AuthenticatedUsername;
    std::string m_AuthenticatedEmailAddress;
    std::string m_AuthenticatedAvatar;
    std::string m_AuthenticatedID;
    std::unique_ptr<VKAReachabilityHandler> m_Reachability;
};

// A new random UUID text, upper-case hexadecimal with hyphens.
std::string NewUUIDText();
} // namespace analytics
