#pragma once
// The analytics client's outbound queue: every event request is queued
// until the service confirms it, sent at once while posting is allowed and
// again at every flush, moved to backlog files (VKABacklogManager.h) when
// the application leaves the foreground or ends, and replayed from them at
// the next start or return. Main thread only; answers arrive there too.

#include "platform/foundation/BackgroundTasks.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace analytics
{
class VKABackendConnection;
class VKABackendResponse;

inline constexpr double kForegroundFlushDelay = 5.0;

class VKAPersistentAnalyticsConnection : public std::enable_shared_from_this<VKAPersistentAnalyticsConnection>
{
public:
    static std::shared_ptr<VKAPersistentAnalyticsConnection>
    initWithBackendConnection(std::shared_ptr<VKABackendConnection> backendConnection);
    // The last one created that still lives.
    static std::shared_ptr<VKAPersistentAnalyticsConnection> sharedAnalyticsConnection();
    VKAPersistentAnalyticsConnection(const VKAPersistentAnalyticsConnection&) = delete;
    VKAPersistentAnalyticsConnection& operator=(const VKAPersistentAnalyticsConnection&) = delete;

    // Each answers the request it queued.
    std::shared_ptr<VKABackendResponse> analyticsStart(const std::string& name);
    std::shared_ptr<VKABackendResponse> analyticsEvent(const std::string& name);
    std::shared_ptr<VKABackendResponse> analyticsEvent(const std::string& name, const foundation::Value& context,
                                                       const foundation::Dictionary* fields = nullptr);
    // Once per connection (one per launch); a repeat answers none. Sent only
    // while posting is allowed: otherwise it waits in the queue, and so in
    // the backlog, like any event.
    std::shared_ptr<VKABackendResponse> analyticsEnd(const std::string& name);

    void flushQueue();
    void saveQueue();
    void restoreBacklogQueue();
    void checkForBackgroundTask();
    static std::string isJailBroken();

    bool canPost() const { return m_CanPost; }
    void setCanPost(bool canPost) { m_CanPost = canPost; }
    foundation::BackgroundTaskId backgroundTaskIdentifier() const { return m_BackgroundTaskIdentifier; }
    void setBackgroundTaskIdentifier(foundation::BackgroundTaskId task) { m_BackgroundTaskIdentifier = task; }
    const std::string& sessionID() const { return m_SessionID; }

    size_t outboundQueueCount();
    size_t backlogOutboundQueueCount();

private:
    explicit VKAPersistentAnalyticsConnection(std::shared_ptr<VKABackendConnection> backendConnection);
    void send(const std::shared_ptr<VKABackendResponse>& request);
    void addResponseToOutboundQueue(const std::shared_ptr<VKABackendResponse>& request);
    void handleReturnResponse(VKABackendResponse& request);
    bool backgroundTaskInProgress() const { return m_BackgroundTaskIdentifier != foundation::kInvalidBackgroundTask; }
    std::shared_ptr<VKABackendResponse> queueEvent(const std::shared_ptr<VKABackendResponse>& request);

    std::mutex m_OutboundLock;
    std::vector<std::shared_ptr<VKABackendResponse>> m_OutboundQueue;
    std::mutex m_BacklogLock;
    std::vector<std::shared_ptr<VKABackendResponse>> m_BacklogOutboundQueue;
    std::string m_SessionID;
    std::shared_ptr<VKABackendConnection> m_BackendConnection;
    bool m_CanPost = false;
    bool m_EndLogged = false;
    foundation::BackgroundTaskId m_BackgroundTaskIdentifier = foundation::kInvalidBackgroundTask;
};
} // namespace analytics
