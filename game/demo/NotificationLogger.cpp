/*
 * Polls the notification services once per Update and logs what arrived since the last poll. Two
 * counters, one for remote and one for local notifications, hold the next index to read, so
 * nothing is logged twice.
 */
#include "game/demo/NotificationLogger.h"

#include "scriptapi/Debug.h"
#include "scriptapi/NotificationServices.h"
#include "scriptapi/Time.h"

#include <string>

namespace Game
{
namespace
{
void Log(const char* kind, const brisol::Ref<brisol::String>& body)
{
    const std::string text = body.IsNull() ? std::string() : body->ToUTF8();
    // Each notification gives two lines, body first and frame number second, both written in the
    // same call.
    OrvexEngine::Debug::Log(
        brisol::NewStringFromUTF8(("NotificationLogger " + std::string(kind) + ": " + text).c_str()));
    OrvexEngine::Debug::Log(
        brisol::NewStringFromUTF8(("NotificationLogger " + std::string(kind) +
                                   " frame: " + std::to_string(OrvexEngine::Time::get_frameCount()))
                                      .c_str()));
}
} // namespace

BRISOL_REGISTER(NotificationLogger, "Bilm", "Game")
void NotificationLogger::Bind(brisol::ClassBuilder<NotificationLogger>&) {}

void NotificationLogger::Update()
{
    using OrvexEngine::iOS::NotificationServices;
    // With 2 logged and a total of 5, this reads indexes 2, 3 and 4 and leaves the counter at 5.
    // The counter also moves past an index that yields no notification, so that one is not tried
    // again.
    for (; m_RemoteLogged < NotificationServices::get_receivedRemoteTotal(); ++m_RemoteLogged)
        if (brisol::Ref<OrvexEngine::iOS::RemoteNotification> remote =
                NotificationServices::ReceivedRemoteAt(m_RemoteLogged))
            Log("remote", remote->get_alertBody());
    for (; m_LocalLogged < NotificationServices::get_receivedLocalTotal(); ++m_LocalLogged)
        if (brisol::Ref<OrvexEngine::iOS::LocalNotification> local =
                NotificationServices::ReceivedLocalAt(m_LocalLogged))
            Log("local", local->get_alertBody());
}
} // namespace Game
