// The library's account, comment and start/stop calls: each names its method
// and fills its parameters, then goes out through the generic remote call.
// The game itself makes none of them.

#include "publisher/analytics/VKABackendConnection.h"
#include "publisher/analytics/VKABackendResponse.h"

namespace analytics
{
namespace
{
constexpr int64_t kCommentsPage = 0;
constexpr int64_t kCommentsPerPage = 20;

// The fields of the core set that the start, stop and event calls repeat.
foundation::Dictionary Pick(const foundation::Dictionary& core, std::initializer_list<const char*> names)
{
    foundation::Dictionary picked;
    for (const char* name : names)
    {
        if (const auto found = core.find(name); found != core.end())
            picked[name] = found->second;
    }
    return picked;
}

foundation::Dictionary StartStopParameters(const VKABackendConnection& connection)
{
    return Pick(connection.coreTrackingInfo(), {"app_version", "model", "os_version", "session_hash"});
}
} // namespace

std::shared_ptr<VKABackendResponse> VKABackendConnection::loginUsername(const std::string& username,
                                                                        const std::string& password)
{
    return callRemoteMethod("bronvale.auth.login", {{"username", username}, {"password", password}});
}

std::shared_ptr<VKABackendResponse> VKABackendConnection::logout()
{
    m_AuthenticatedUsername.clear();
    m_AuthenticatedID.clear();
    return callRemoteMethod("bronvale.auth.logout", {});
}

std::shared_ptr<VKABackendResponse>
VKABackendConnection::createUsername(const std::string& username, const std::string& password,
                                     const std::string& email, const std::optional<std::string>& avatar)
{
    return callRemoteMethod(
        "bronvale.auth.create",
        {{"username", username}, {"password", password}, {"email", email}, {"avatar", avatar.value_or("")}});
}

std::shared_ptr<VKABackendResponse>
VKABackendConnection::getCommentsForApp(const std::string& app, const std::string& entityID, int64_t type)
{
    return callRemoteMethod("bronvale_comments_get",
                            {{"app", app},
                             {"type", foundation::Number::Integer(type)},
                             {"entity_id", entityID},
                             {"page", foundation::Number::Integer(kCommentsPage)},
                             {"per_page", foundation::Number::Integer(kCommentsPerPage)}});
}

std::shared_ptr<VKABackendResponse> VKABackendConnection::addComment(const std::string& comment,
                                                                     const std::string& entityID,
                                                                     const std::string& app, int64_t type)
{
    return callRemoteMethod("bronvale_comments_add", {{"comment", comment},
                                                      {"app", app},
                                                      {"entity_id", entityID},
                                                      {"type", foundation::Number::Integer(type)}});
}

std::shared_ptr<VKABackendResponse> VKABackendConnection::analyticsStart()
{
    return callRemoteMethod("app_start", StartStopParameters(*this));
}

std::shared_ptr<VKABackendResponse> VKABackendConnection::analyticsEnd()
{
    return callRemoteMethod("app_stop", StartStopParameters(*this));
}

std::shared_ptr<VKABackendResponse> VKABackendConnection::analyticsLogEventID(int64_t eventID,
                                                                              const std::string& message)
{
    foundation::Dictionary parameters = Pick(coreTrackingInfo(), {"app_version", "model", "os_version"});
    parameters["event_id"] = foundation::Number::Integer(eventID);
    parameters["value"] = message;
    return callRemoteMethod("save_event", parameters);
}
} // namespace analytics
