#pragma once

// The native side of the script class RemoteNotification: each script object
// owns a parsed push payload in its handle word. Without one (destroyed) the
// texts read empty, the action flag true, the badge 0 and the user info as an
// empty table.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace RemoteNotificationInternalCalls
{
ScriptingStringRef get_alertBody(brisol::Object* self);
int32_t get_hasAction(brisol::Object* self);
int32_t get_applicationIconBadgeNumber(brisol::Object* self);
ScriptingStringRef get_soundName(brisol::Object* self);
// A new Hashtable each call; "Invalid key/value type." for info scripts
// cannot hold.
ScriptingObjectRef get_userInfo(brisol::Object* self);
// Frees the record and zeroes the handle; nothing without one.
void Destroy(brisol::Object* self);
} // namespace RemoteNotificationInternalCalls
