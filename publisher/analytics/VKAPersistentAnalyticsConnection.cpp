/*
 * Sends analytics events and holds them until an answer confirms them or they are saved to disk.
 * New events go into the outbound queue, requests read back from disk into a separate backlog
 * queue, and handleReturnResponse removes a confirmed request from whichever holds it. When the
 * last backlog request is confirmed, the next stored file is loaded, so files are replayed one
 * after another. In the background, saveQueue writes the outbound queue out and ends the
 * background task. Each queue has its own lock, to be released before calling a method that takes
 * it.
 */
#include "publisher/analytics/VKAPersistentAnalyticsConnection.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "publisher/analytics/VKABackendConnection.h"
#include "publisher/analytics/VKABackendResponse.h"
#include "publisher/analytics/VKABacklogManager.h"
#include "publisher/analytics/VKAJSON.h"

#include <algorithm>

namespace analytics
{
namespace
{
std::weak_ptr<VKAPersistentAnalyticsConnection>& SharedConnection()
{
    // A weak pointer, so the shared access does not keep the connection alive; its owner does.
    static std::weak_ptr<VKAPersistentAnalyticsConnection> shared;
    return shared;
}

const foundation::Value* Field(const VKABackendResponse& request, const char* name)
{
    // The pointer leads into the request's own fields and is valid only as long as they are.
    const auto found = request.params().find(name);
    return found == request.params().end() ? nullptr : &found->second;
}

bool IsDuplicate(const VKABackendResponse& queued, const VKABackendResponse& added)
{
    const auto same = [&](const char* name) {
        const foundation::Value* a = Field(queued, name);
        const foundation::Value* b = Field(added, name);
        // A field missing from both counts as equal; missing from one, as different.
        return (a == nullptr) == (b == nullptr) && (a == nullptr || *a == *b);
    };
    // data is compared only when the added request has it: one without data matches a queued
    // request of the same method and timestamp, whatever data that carries.
    return same("method") && same("timestamp") && (Field(added, "data") == nullptr || same("data"));
}

// The first start on a device reports 1, every later one 0.
foundation::Value NewUserFlag()
{
    foundation::UserDefaults& defaults = foundation::UserDefaults::Standard();
    if (std::optional<foundation::Value> stored = defaults.ObjectForKey("VKAFirstTimeUser"))
        return *stored;
    // Stored before returning, so the next call already finds the 0.
    defaults.SetObject("VKAFirstTimeUser", foundation::Number::Integer(0));
    defaults.Synchronize();
    return foundation::Number::Integer(1);
}
} // namespace

// m_SessionID is read before the pointer is moved away. Members are initialised in the order of
// their declaration, so it must stay declared ahead of m_BackendConnection.
VKAPersistentAnalyticsConnection::VKAPersistentAnalyticsConnection(std::shared_ptr<VKABackendConnection> backendConnection)
    : m_SessionID(backendConnection->sessionID()), m_BackendConnection(std::move(backendConnection))
{
}

std::shared_ptr<VKAPersistentAnalyticsConnection>
VKAPersistentAnalyticsConnection::initWithBackendConnection(std::shared_ptr<VKABackendConnection> backendConnection)
{
    if (!backendConnection)
        return nullptr;
    std::shared_ptr<VKAPersistentAnalyticsConnection> connection(
        new VKAPersistentAnalyticsConnection(std::move(backendConnection)));
    SharedConnection() = connection;
    return connection;
}

std::shared_ptr<VKAPersistentAnalyticsConnection> VKAPersistentAnalyticsConnection::sharedAnalyticsConnection()
{
    return SharedConnection().lock();
}

std::string VKAPersistentAnalyticsConnection::isJailBroken()
{
    // This platform has no sealed system image that could have been modified.
    return "0";
}

std::shared_ptr<VKABackendResponse>
VKAPersistentAnalyticsConnection::queueEvent(const std::shared_ptr<VKABackendResponse>& request)
{
    // Sending does not replace queueing: the request stays in the outbound queue until it is
    // confirmed or saved, and while posting is off it waits there for flushQueue.
    if (m_CanPost)
        send(request);
    addResponseToOutboundQueue(request);
    return request;
}

std::shared_ptr<VKABackendResponse> VKAPersistentAnalyticsConnection::analyticsStart(const std::string& name)
{
    const foundation::Dictionary parameters{
        {"tag", "clicked_link"}, {"is_new_user", NewUserFlag()}, {"is_jailbroken", isJailBroken()}};
    return queueEvent(m_BackendConnection->callInitialAnalyticsRemoteMethod(name, parameters));
}

std::shared_ptr<VKABackendResponse> VKAPersistentAnalyticsConnection::analyticsEvent(const std::string& name)
{
    return queueEvent(m_BackendConnection->callAnalyticsRemoteMethod(name, std::nullopt));
}

std::shared_ptr<VKABackendResponse> VKAPersistentAnalyticsConnection::analyticsEvent(const std::string& name,
                                                                                     const foundation::Value& context,
                                                                                     const foundation::Dictionary* fields)
{
    // A context that is not a dictionary is passed on as empty text, while the form without a
    // context passes nullopt.
    return queueEvent(m_BackendConnection->callAnalyticsRemoteMethod(name, VKAJSON::JSONStringFromDictionary(context), fields));
}

std::shared_ptr<VKABackendResponse> VKAPersistentAnalyticsConnection::analyticsEnd(const std::string& name)
{
    // A repeated end queues nothing and returns null, so callers must be ready for that.
    if (m_EndLogged)
        return nullptr;
    m_EndLogged = true;
    return queueEvent(m_BackendConnection->callAnalyticsRemoteMethod(name, std::nullopt));
}

void VKAPersistentAnalyticsConnection::send(const std::shared_ptr<VKABackendResponse>& request)
{
    // The callback holds only a weak pointer, so a late answer does nothing once the connection is
    // gone.
    std::weak_ptr<VKAPersistentAnalyticsConnection> weak = weak_from_this();
    request->returnTarget(shared_from_this(), [weak](VKABackendResponse& answered) {
        if (const std::shared_ptr<VKAPersistentAnalyticsConnection> self = weak.lock())
            self->handleReturnResponse(answered);
    });
}

void VKAPersistentAnalyticsConnection::addResponseToOutboundQueue(const std::shared_ptr<VKABackendResponse>& request)
{
    {
        // The inner block frees the lock before saveQueue, which takes the same one.
        std::lock_guard<std::mutex> lock(m_OutboundLock);
        const bool duplicate = std::any_of(m_OutboundQueue.begin(), m_OutboundQueue.end(),
                                           [&](const auto& queued) { return IsDuplicate(*queued, *request); });
        if (!duplicate)
            m_OutboundQueue.push_back(request);
    }
    if (backgroundTaskInProgress() && !m_CanPost)
        saveQueue();
}

void VKAPersistentAnalyticsConnection::handleReturnResponse(VKABackendResponse& request)
{
    // Any other answer leaves the request in its queue.
    if (request.ok())
    {
        {
            std::lock_guard<std::mutex> lock(m_OutboundLock);
            std::erase_if(m_OutboundQueue, [&](const auto& queued) { return queued.get() == &request; });
        }
        bool backlogEmptied = false;
        {
            std::lock_guard<std::mutex> lock(m_BacklogLock);
            const size_t before = m_BacklogOutboundQueue.size();
            std::erase_if(m_BacklogOutboundQueue, [&](const auto& queued) { return queued.get() == &request; });
            // Both conditions are needed: an answer to an outbound request must not load another
            // file just because the backlog queue is empty.
            backlogEmptied = before != m_BacklogOutboundQueue.size() && m_BacklogOutboundQueue.empty();
        }
        if (backlogEmptied)
            restoreBacklogQueue();
    }
    if (backgroundTaskInProgress())
        saveQueue();
}

void VKAPersistentAnalyticsConnection::flushQueue()
{
    if (!m_CanPost)
        return;
    std::lock_guard<std::mutex> lock(m_OutboundLock);
    for (const std::shared_ptr<VKABackendResponse>& request : m_OutboundQueue)
        send(request);
}

void VKAPersistentAnalyticsConnection::saveQueue()
{
    foundation::UserDefaults& defaults = foundation::UserDefaults::Standard();
    // restoreBacklogQueue compares this with its own identifier to tell whether the same session
    // goes on.
    defaults.SetString("SessionIdentifer", m_SessionID);
    defaults.Synchronize();
    std::lock_guard<std::mutex> lock(m_OutboundLock);
    if (m_OutboundQueue.empty())
    {
        checkForBackgroundTask();
        return;
    }
    const bool saved = VKABacklogManager::sharedBacklogManager().saveQueueToBacklog(m_OutboundQueue);
    checkForBackgroundTask();
    // After a failed save the requests stay in memory and can be saved or sent again.
    if (saved)
        m_OutboundQueue.clear();
}

void VKAPersistentAnalyticsConnection::restoreBacklogQueue()
{
    if (foundation::UserDefaults::Standard().GetString("SessionIdentifer", "") == m_SessionID)
    {
        std::weak_ptr<VKAPersistentAnalyticsConnection> weak = weak_from_this();
        foundation::RunLoop::Main().AddTimer(kForegroundFlushDelay, 0.0, [weak] {
            if (const std::shared_ptr<VKAPersistentAnalyticsConnection> self = weak.lock())
                self->flushQueue();
        });
    }
    // Leaves before reading, because the backlog manager deletes each file it hands out.
    if (!m_CanPost)
        return;
    std::vector<std::shared_ptr<VKABackendResponse>> replay;
    {
        const std::optional<std::vector<foundation::Dictionary>> stored =
            VKABacklogManager::sharedBacklogManager().restoreQueueFromBacklog();
        std::lock_guard<std::mutex> lock(m_BacklogLock);
        if (stored)
        {
            for (const foundation::Dictionary& fields : *stored)
                m_BacklogOutboundQueue.push_back(m_BackendConnection->callAnalyticsRemoteMethodWithPOSTData(fields));
        }
        // A copy of the whole queue, so requests still unconfirmed from before are sent again too,
        // and the sending runs without the lock that handleReturnResponse needs.
        replay = m_BacklogOutboundQueue;
    }
    for (const std::shared_ptr<VKABackendResponse>& request : replay)
        send(request);
}

void VKAPersistentAnalyticsConnection::checkForBackgroundTask()
{
    if (!backgroundTaskInProgress())
        return;
    foundation::EndBackgroundTask(m_BackgroundTaskIdentifier);
    // Reset so that the same task is not ended twice.
    m_BackgroundTaskIdentifier = foundation::kInvalidBackgroundTask;
}

size_t VKAPersistentAnalyticsConnection::outboundQueueCount()
{
    // The count includes requests that were sent but not yet confirmed.
    std::lock_guard<std::mutex> lock(m_OutboundLock);
    return m_OutboundQueue.size();
}

size_t VKAPersistentAnalyticsConnection::backlogOutboundQueueCount()
{
    std::lock_guard<std::mutex> lock(m_BacklogLock);
    return m_BacklogOutboundQueue.size();
}
} // namespace analytics
