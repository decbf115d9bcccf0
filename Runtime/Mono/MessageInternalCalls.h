#pragma once

// The native side of the SendMessage family of OrvexEngine.Component and
// OrvexEngine.GameObject: a method called by name on the script components
// of a game object, its ancestors or its subtree. The options argument is
// taken and not used: a message nobody receives is never reported.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace MessageInternalCalls
{

// On the component's game object; nothing for a component without one.
void Component_SendMessage(brisol::Object* self, brisol::String* methodName, brisol::Object* value,
                           int32_t options);
void Component_SendMessageUpwards(brisol::Object* self, brisol::String* methodName, brisol::Object* value,
                                  int32_t options);
void Component_BroadcastMessage(brisol::Object* self, brisol::String* methodName, brisol::Object* value,
                                int32_t options);
void GameObject_SendMessage(brisol::Object* self, brisol::String* methodName, brisol::Object* value,
                            int32_t options);
void GameObject_BroadcastMessage(brisol::Object* self, brisol::String* methodName, brisol::Object* value,
                                 int32_t options);

} // namespace MessageInternalCalls
