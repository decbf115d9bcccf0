#pragma once

// The native side of the script class NotificationServices: what the shell
// stored of the push registration.

#include "Runtime/Mono/ScriptingAPI.h"

namespace NotificationServicesInternalCalls
{
// The device token's bytes the shell received, or null before any (or when
// what it stored is no data).
ScriptingArrayRef get_deviceToken();
} // namespace NotificationServicesInternalCalls
