/*
 * Builds the shared analytics client and passes named events, from callers or from application
 * notifications, to its persistent connection. The backend connection is made first because the
 * persistent one is built on it. SharedClient() holds only a weak reference and so do the
 * notification handlers, so the caller of an init method must keep the result; once it is gone,
 * the next init builds a fresh client. Start and foreground restore the backlog, and quit saves
 * the queue. Device tokens travel over a separate backend connection, made on first use.
 */
#include "publisher/analytics/VKAAnalytics.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/BackgroundTasks.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemLog.h"
#include "publisher/analytics/AnalyticsSettings.h"
#include "publisher/analytics/VKABackendConnection.h"
#include "publisher/analytics/VKABackendResponse.h"
#include "publisher/analytics/VKADevice.h"
#include "publisher/analytics/VKAJSON.h"
#include "publisher/analytics/VKAPersistentAnalyticsConnection.h"

#include <cstdio>

namespace analytics
{
namespace
{
// A function-local static is built on first use, so the order in which other globals are
// initialised does not matter.
std::weak_ptr<VKAAnalytics>& SharedClient()
{
    static std::weak_ptr<VKAAnalytics> shared;
    return shared;
}

// Two upper-case digits a byte, with the leading zero kept: 0x0A gives "0A". The buffer holds both
// digits and the terminator.
std::string HexadecimalText(const foundation::Data& bytes)
{
    std::string text;
    char digits[3];
    for (const uint8_t byte : bytes)
    {
        std::snprintf(digits, sizeof(digits), "%02lX", static_cast<unsigned long>(byte));
        text += digits;
    }
    return text;
}
} // namespace

std::shared_ptr<VKAAnalytics> VKAAnalytics::sharedAnalyticsManager()
{
    std::shared_ptr<VKAAnalytics> shared = SharedClient().lock();
    if (!shared)
        foundation::SystemLog("ERROR: VKAAnalytics needs to be initialized with one of its designated initializers, "
                              "e.g. initWithURL:appKey:secret:");
    return shared;
}

std::shared_ptr<VKAAnalytics> VKAAnalytics::existingAnalyticsManager()
{
    return SharedClient().lock();
}

std::string VKAAnalytics::endpoint()
{
    const std::string host = GetAnalyticsSettings().apiHost;
    return host.empty() ? std::string() : "https://" + host + "/pelta/bi/v1";
}

std::shared_ptr<VKAAnalytics> VKAAnalytics::initWithAppKey(const std::string& key, const std::string& secret,
                                                           bool useNotifications)
{
    return initWithURL(endpoint(), key, secret, useNotifications);
}

std::shared_ptr<VKAAnalytics> VKAAnalytics::initWithURL(const std::string& url, const std::string& key,
                                                        const std::string& secret, bool useNotifications)
{
    // The arguments of this call are dropped when a client already lives, even if its URL or key
    // differs.
    if (std::shared_ptr<VKAAnalytics> existing = SharedClient().lock())
        return existing;
    // The shared pointer has to exist before notifications are switched on:
    // registerForNotifications calls weak_from_this(), which would be empty inside the constructor
    // and leave handlers that never find the client.
    std::shared_ptr<VKAAnalytics> client(new VKAAnalytics());
    client->setUseNotificationsForStandardEvents(useNotifications);
    client->m_Backend = VKABackendConnection::initWithURL(url, key, secret);
    client->m_Connection = VKAPersistentAnalyticsConnection::initWithBackendConnection(client->m_Backend);
    if (!client->m_Backend)
        foundation::SystemLog("ERROR: No backend connection.");
    if (client->m_Connection)
        client->setCanUseNetwork(true);
    else
        foundation::SystemLog("ERROR: No analytics connection.");
    SharedClient() = client;
    client->setDIIDA();
    return client;
}

VKAAnalytics::~VKAAnalytics()
{
    // The observers are registered under this object's address, so they are removed before that
    // address can belong to something else.
    deregisterForNotifications();
}

bool VKAAnalytics::canUseNetwork() const
{
    // The delegate is asked at each call and its answer wins over the stored flag. The flag counts
    // only when the delegate is gone or returns nothing.
    if (const std::shared_ptr<VKAAnalyticsDelegate> answering = delegate.lock())
    {
        if (const std::optional<bool> answer = answering->analyticsCanUseNetwork())
            return *answer;
    }
    return m_CanUseNetwork;
}

void VKAAnalytics::setCanUseNetwork(bool canUseNetwork)
{
    // The flag starts out false, so a first call with false would look like no change and never
    // reach the connection. The first value is therefore passed on unconditionally; later ones
    // only when they differ from what canUseNetwork() answers.
    if (!m_NetworkUseConfigured)
    {
        m_CanUseNetwork = canUseNetwork;
        m_Connection->setCanPost(canUseNetwork);
        m_NetworkUseConfigured = true;
    }
    if (canUseNetwork == this->canUseNetwork())
        return;
    m_CanUseNetwork = canUseNetwork;
    m_Connection->setCanPost(canUseNetwork);
}

void VKAAnalytics::setDIIDA()
{
    m_Backend->setAdvertisingID(VKADIIDAHelper::getDIIDAFromHelper());
}

void VKAAnalytics::logToConsole(const std::string& text) const
{
    if (debugLogging)
        foundation::SystemLog("VKAAnalytics Event:\n%s", text.c_str());
}

void VKAAnalytics::logAnalyticsEvent(const std::string& name)
{
    logToConsole(name);
    if (restrictedTracking)
        return;
    m_Connection->analyticsEvent(name);
}

void VKAAnalytics::logAnalyticsEvent(const std::optional<std::string>& name, const foundation::Value& context,
                                     const foundation::Dictionary* fields)
{
    const std::string scope = name.value_or("nil_scope");
    // The JSON text is built only when it will be logged. This comes before the restrictedTracking
    // test, so a held-back event still shows on the console, with a note.
    if (debugLogging)
    {
        const std::string note =
            restrictedTracking ? "NOTE: \"restrictedTracking\" is set to ON, so this won't actually get posted!\n" : "";
        std::string text = note + "scope: " + scope + "\ndetails: " + VKAJSON::JSONStringFromDictionary(context);
        if (fields != nullptr)
            text += "\n fields: " + VKAJSON::JSONStringFromDictionary(*fields);
        logToConsole(text);
    }
    if (restrictedTracking)
        return;
    m_Connection->analyticsEvent(scope, context, fields);
}

void VKAAnalytics::flushAnalyticsQueue()
{
    m_Connection->flushQueue();
}

void VKAAnalytics::logAnalyticsEventAppStart()
{
    // The application may call logAppStart() itself and also receive the launch notification; only
    // the first of the two gets past this flag, for the life of the client.
    if (m_AppStartLogged)
        return;
    m_AppStartLogged = true;
    logToConsole("app_start");
    m_Connection->analyticsStart("app_start");
    m_Connection->restoreBacklogQueue();
}

void VKAAnalytics::logAnalyticsEventAppBackground()
{
    logToConsole("app_background");
    std::weak_ptr<VKAPersistentAnalyticsConnection> connection = m_Connection;
    // The task begins before the event is handed over, so the work that follows is already covered
    // by it. The handler is created before the task's id is known and so reads the id from the
    // connection when it runs. It holds the connection weakly, so a pending task does not prolong
    // its life.
    const foundation::BackgroundTaskId task = foundation::BeginBackgroundTask([connection] {
        if (const std::shared_ptr<VKAPersistentAnalyticsConnection> expired = connection.lock())
        {
            foundation::EndBackgroundTask(expired->backgroundTaskIdentifier());
            // Clearing the id after ending the task keeps the connection from referring to a
            // finished one.
            expired->setBackgroundTaskIdentifier(foundation::kInvalidBackgroundTask);
        }
    });
    m_Connection->setBackgroundTaskIdentifier(task);
    m_Connection->analyticsEvent("app_background");
}

void VKAAnalytics::logAnalyticsEventAppForeground()
{
    logToConsole("app_foreground");
    m_Connection->analyticsEvent("app_foreground");
    m_Connection->restoreBacklogQueue();
}

void VKAAnalytics::logAnalyticsEventAppQuit()
{
    logToConsole("app_end");
    // The end event goes to the connection before the save; a queue saved first could not contain
    // it.
    m_Connection->analyticsEnd("app_end");
    m_Connection->saveQueue();
}

void VKAAnalytics::setUseNotificationsForStandardEvents(bool use)
{
    // A repeated value changes nothing, so the observers are neither removed nor added again.
    if (use == m_UseNotificationsForStandardEvents)
        return;
    m_UseNotificationsForStandardEvents = use;
    if (use)
        registerForNotifications();
    else
        deregisterForNotifications();
}

void VKAAnalytics::registerForNotifications()
{
    foundation::NotificationCenter& centre = foundation::NotificationCenter::Default();
    // Removing earlier registrations first keeps an event from being reported twice for one
    // notification.
    centre.RemoveObserver(this);
    // The centre does not keep the client alive: a weak reference finds it.
    const std::weak_ptr<VKAAnalytics> weak = weak_from_this();
    const auto on = [&centre, this, weak](const char* name, void (VKAAnalytics::*event)()) {
        centre.AddObserver(this, name, [weak, event](const foundation::Notification&) {
            // The lock also keeps the client alive until the event method returns.
            if (const std::shared_ptr<VKAAnalytics> client = weak.lock())
                ((*client).*event)();
        });
    };
    on(foundation::kApplicationDidFinishLaunchingNotification, &VKAAnalytics::logAnalyticsEventAppStart);
    on(foundation::kApplicationWillTerminateNotification, &VKAAnalytics::logAnalyticsEventAppQuit);
    on(foundation::kApplicationDidEnterBackgroundNotification, &VKAAnalytics::logAnalyticsEventAppBackground);
    on(foundation::kApplicationWillEnterForegroundNotification, &VKAAnalytics::logAnalyticsEventAppForeground);
}

void VKAAnalytics::deregisterForNotifications()
{
    foundation::NotificationCenter::Default().RemoveObserver(this);
}

void VKAAnalytics::sendDeviceToken(const foundation::Data& token, const std::string& key, const std::string& secret)
{
    std::string language = foundation::GetDeviceProfile().locale;
    // Keeps the part before the first separator: "en_US" and "en-GB" both give "en". Without a
    // separator find_first_of returns npos and the whole text stays.
    language = language.substr(0, language.find_first_of("_-"));
    const foundation::Dictionary parameters{
        {"device_token", HexadecimalText(token)}, {"locale", language}, {"locale_language", language}};
    // Later calls reuse this connection, so the host, key and secret are those of the first call.
    if (!m_TokenConnection)
    {
        const std::string host = GetAnalyticsSettings().notificationHost;
        m_TokenConnection = VKABackendConnection::initWithURL(
            host.empty() ? std::string() : "http://" + host + "/misc/notifications/save_notification", key, secret);
    }
    m_TokenConnection->callRemoteMethod("save_notification", parameters)->ignoreReturn();
}
} // namespace analytics
