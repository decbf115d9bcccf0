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
}

brisol::Ref<brisol::Array> NotificationServices::get_deviceToken()
{
    static InternalCall<ScriptingArrayRef()> icall{"OrvexEngine.iOS.NotificationServices::get_deviceToken()"};
    return icall();
}
} // namespace OrvexEngine::iOS
