/*
 * Wraps a native push-notification record in a script object. Adopt puts the record into the
 * handle of a new object, the getters pass that object to the engine to read the payload, and
 * Finalize gives the record up through Destroy. The wrapper owns the record from Adopt on, so one
 * record must not be adopted twice: both objects would call Destroy for it.
 */
#include "scriptapi/RemoteNotification.h"

#include "scriptapi/InternalCall.h"

namespace OrvexEngine::iOS
{
BRISOL_REGISTER(RemoteNotification, "OrvexEngine", "OrvexEngine.iOS")
void RemoteNotification::Bind(brisol::ClassBuilder<RemoteNotification>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Field("m_NativeHandle", &RemoteNotification::m_NativeHandle, brisol::kFieldPrivate);
    c.Method<&RemoteNotification::get_alertBody>("get_alertBody");
    c.Method<&RemoteNotification::get_hasAction>("get_hasAction");
    c.Method<&RemoteNotification::get_applicationIconBadgeNumber>("get_applicationIconBadgeNumber");
    c.Method<&RemoteNotification::get_soundName>("get_soundName");
    c.Method<&RemoteNotification::get_userInfo>("get_userInfo");
}

brisol::Ref<RemoteNotification> RemoteNotification::Adopt(void* record)
{
    // Tested before New, so a null record makes no wrapper and leads to no later Finalize with an
    // empty handle.
    if (record == nullptr)
        return nullptr;
    brisol::Ref<RemoteNotification> notification = brisol::New<RemoteNotification>();
    notification->m_NativeHandle = record;
    return notification;
}

void RemoteNotification::Finalize()
{
    Destroy();
}

brisol::Ref<brisol::String> RemoteNotification::get_alertBody()
{
    static InternalCall<brisol::Ref<brisol::String>(brisol::Object*)> icall{
        "OrvexEngine.iOS.RemoteNotification::get_alertBody()"};
    return icall(this);
}

bool RemoteNotification::get_hasAction()
{
    static InternalCall<int32_t(brisol::Object*)> icall{
        "OrvexEngine.iOS.RemoteNotification::get_hasAction()"};
    // The answer arrives as a 32-bit integer; any nonzero value counts as true.
    return icall(this) != 0;
}

int32_t RemoteNotification::get_applicationIconBadgeNumber()
{
    static InternalCall<int32_t(brisol::Object*)> icall{
        "OrvexEngine.iOS.RemoteNotification::get_applicationIconBadgeNumber()"};
    return icall(this);
}

brisol::Ref<brisol::String> RemoteNotification::get_soundName()
{
    static InternalCall<brisol::Ref<brisol::String>(brisol::Object*)> icall{
        "OrvexEngine.iOS.RemoteNotification::get_soundName()"};
    return icall(this);
}

brisol::Ref<brisol::Hashtable> RemoteNotification::get_userInfo()
{
    static InternalCall<brisol::Ref<brisol::Object>(brisol::Object*)> icall{
        "OrvexEngine.iOS.RemoteNotification::get_userInfo()"};
    // info holds the object until the typed reference exists. static_cast does not check the type,
    // so the engine's result must be a Hashtable or null; null stays null.
    brisol::Ref<brisol::Object> info = icall(this);
    return brisol::Ref<brisol::Hashtable>(static_cast<brisol::Hashtable*>(info.Get()));
}

void RemoteNotification::Destroy()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.iOS.RemoteNotification::Destroy()"};
    icall(this);
}
} // namespace OrvexEngine::iOS
