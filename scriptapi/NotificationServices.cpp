/*
 * Exposes the device token and the received notifications to scripts as static methods that hold
 * no state of their own. Each goes to the engine through an InternalCall built on the method's
 * first run. A reader polls a total and then fetches the new entries by index: having handled 3
 * and now seeing a total of 5, it asks for 3 and 4.
 */
#include "scriptapi/NotificationServices.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/InternalCall.h"

namespace OrvexEngine::iOS
{
BRISOL_REGISTER(NotificationServices, "OrvexEngine", "OrvexEngine.iOS")
void NotificationServices::Bind(brisol::ClassBuilder<NotificationServices>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&NotificationServices::get_deviceToken>("get_deviceToken");
    c.Method<&NotificationServices::get_receivedRemoteTotal>("get_receivedRemoteTotal");
    c.Method<&NotificationServices::get_receivedLocalTotal>("get_receivedLocalTotal");
    c.Method<&NotificationServices::ReceivedRemoteAt>("ReceivedRemoteAt");
    c.Method<&NotificationServices::ReceivedLocalAt>("ReceivedLocalAt");
}

brisol::Ref<brisol::Array> NotificationServices::get_deviceToken()
{
    static InternalCall<ScriptingArrayRef()> icall{"OrvexEngine.iOS.NotificationServices::get_deviceToken()"};
    return icall();
}

int32_t NotificationServices::get_receivedRemoteTotal()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.iOS.NotificationServices::get_receivedRemoteTotal()"};
    return icall();
}

int32_t NotificationServices::get_receivedLocalTotal()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.iOS.NotificationServices::get_receivedLocalTotal()"};
    return icall();
}

brisol::Ref<RemoteNotification> NotificationServices::ReceivedRemoteAt(int32_t index)
{
    // The engine entry is named ReceivedRemoteRecordAt, not ReceivedRemoteAt, and answers a raw
    // pointer instead of a script object, so Adopt has to turn it into the typed reference.
    static InternalCall<void*(int32_t)> icall{
        "OrvexEngine.iOS.NotificationServices::ReceivedRemoteRecordAt(System.Int32)"};
    return RemoteNotification::Adopt(icall(index));
}

brisol::Ref<LocalNotification> NotificationServices::ReceivedLocalAt(int32_t index)
{
    // As for remote notifications, the record comes back as a raw pointer that Adopt wraps.
    static InternalCall<void*(int32_t)> icall{
        "OrvexEngine.iOS.NotificationServices::ReceivedLocalRecordAt(System.Int32)"};
    return LocalNotification::Adopt(icall(index));
}
} // namespace OrvexEngine::iOS
