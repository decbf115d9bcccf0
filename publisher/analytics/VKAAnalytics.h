#pragma once
// The publisher's analytics client: reports named events of the game, each
// as one signed multipart POST to the service (VKABackendConnection.h),
// through a queue that keeps them until confirmed and a backlog that keeps
// them across launches (VKAPersistentAnalyticsConnection.h). It also reports
// "app_start", "app_background", "app_foreground" and "app_end" itself,
// from the application's notifications while it observes them.
//
// The first client made is the shared one until it is destroyed; making
// another while it lives answers it unchanged. Main thread only; nothing is
// raised to callers: failures are log lines.

#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

namespace analytics
{
class VKABackendConnection;
class VKAPersistentAnalyticsConnection;

class VKAAnalyticsDelegate
{
public:
    virtual ~VKAAnalyticsDelegate() = default;
    // Nothing: the delegate leaves the answer to the client's own flag.
    virtual std::optional<bool> analyticsCanUseNetwork() { return std::nullopt; }
};

class VKAAnalytics : public std::enable_shared_from_this<VKAAnalytics>
{
public:
    // The shared client; without one, logs the initialisation error and answers null.
    static std::shared_ptr<VKAAnalytics> sharedAnalyticsManager();
    // The shared client or null, without the error line.
    static std::shared_ptr<VKAAnalytics> existingAnalyticsManager();
    // "https://<PublisherApiHost>/pelta/bi/v1"; "" without a host (nothing is sent).
    static std::string endpoint();

    static std::shared_ptr<VKAAnalytics> initWithAppKey(const std::string& key, const std::string& secret,
                                                        bool useNotifications = true);
    static std::shared_ptr<VKAAnalytics> initWithURL(const std::string& url, const std::string& key,
                                                     const std::string& secret, bool useNotifications = true);
    ~VKAAnalytics();
    VKAAnalytics(const VKAAnalytics&) = delete;
    VKAAnalytics& operator=(const VKAAnalytics&) = delete;

    bool canUseNetwork() const;
    void setCanUseNetwork(bool canUseNetwork);
    void setDIIDA();

    void logAnalyticsEvent(const std::string& name);
    // A missing name is sent as "nil_scope"; a context that is no dictionary
    // is written as "".
    void logAnalyticsEvent(const std::optional<std::string>& name, const foundation::Value& context,
                           const foundation::Dictionary* fields = nullptr);
    void flushAnalyticsQueue();

    void logAppStart() { logAnalyticsEventAppStart(); }
    void logAnalyticsEventAppStart();
    void logAnalyticsEventAppBackground();
    void logAnalyticsEventAppForeground();
    void logAnalyticsEventAppQuit();

    void setUseNotificationsForStandardEvents(bool use);
    bool useNotificationsForStandardEvents() const { return m_UseNotificationsForStandardEvents; }
    void logToConsole(const std::string& text) const;
    void sendDeviceToken(const foundation::Data& token, const std::string& key, const std::string& secret);

    bool debugLogging = false;
    bool restrictedTracking = false;
    std::weak_ptr<VKAAnalyticsDelegate> delegate;

    const std::shared_ptr<VKABackendConnection>& backend() const { return m_Backend; }
    const std::shared_ptr<VKAPersistentAnalyticsConnection>& connection() const { return m_Connection; }
    const std::shared_ptr<VKABackendConnection>& tokenConnection() const { return m_TokenConnection; }

private:
    VKAAnalytics() = default;
    void registerForNotifications();
    void deregisterForNotifications();

    std::shared_ptr<VKABackendConnection> m_Backend;
    std::shared_ptr<VKAPersistentAnalyticsConnection> m_Connection;
    std::shared_ptr<VKABackendConnection> m_TokenConnection;
    bool m_CanUseNetwork = false;
    bool m_UseNotificationsForStandardEvents = false;
    bool m_NetworkUseConfigured = false;
    bool m_AppStartLogged = false;
};
} // namespace analytics
