/*
 * Bridges script calls to message delivery on a game object. Each entry point picks one delivery
 * function and passes it, with the script arguments, to a helper that finds the native game object
 * and converts the method name to UTF-8. The component and game object entry points differ in how
 * they find that object; the delivery functions are shared. The delivery's bool result is dropped,
 * so a script cannot tell from the call whether anything received the message.
 */
#include "Runtime/Mono/MessageInternalCalls.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/SendMessageToScripts.h"

#include <string>

namespace
{
using Delivery = bool (*)(GameObject&, const char*, brisol::Object*);

void DeliverFromComponent(Delivery deliver, brisol::Object* self, brisol::String* methodName,
                          brisol::Object* value)
{
    GameObject* gameObject = ScriptingObjectToNative<Component>(self)->GetGameObjectPtr();
    // A local string owns the UTF-8 text because the delivery takes a plain pointer, which must
    // stay valid while the called scripts run.
    const std::string name = ICallString(methodName).ToUTF8();
    if (gameObject != nullptr)
        deliver(*gameObject, name.c_str(), value);
}

void DeliverFromGameObject(Delivery deliver, brisol::Object* self, brisol::String* methodName,
                           brisol::Object* value)
{
    GameObject& gameObject = *ScriptingGetNativeGameObject(self);
    const std::string name = ICallString(methodName).ToUTF8();
    deliver(gameObject, name.c_str(), value);
}
} // namespace

namespace MessageInternalCalls
{

void Component_SendMessage(brisol::Object* self, brisol::String* methodName, brisol::Object* value, int32_t)
{
    DeliverFromComponent(&SendMessageToScripts, self, methodName, value);
}

void Component_SendMessageUpwards(brisol::Object* self, brisol::String* methodName, brisol::Object* value,
                                  int32_t)
{
    DeliverFromComponent(&SendMessageUpwardsToScripts, self, methodName, value);
}

void Component_BroadcastMessage(brisol::Object* self, brisol::String* methodName, brisol::Object* value,
                                int32_t)
{
    DeliverFromComponent(&BroadcastMessageToScripts, self, methodName, value);
}

void GameObject_SendMessage(brisol::Object* self, brisol::String* methodName, brisol::Object* value, int32_t)
{
    DeliverFromGameObject(&SendMessageToScripts, self, methodName, value);
}

void GameObject_BroadcastMessage(brisol::Object* self, brisol::String* methodName, brisol::Object* value,
                                 int32_t)
{
    DeliverFromGameObject(&BroadcastMessageToScripts, self, methodName, value);
}

} // namespace MessageInternalCalls
