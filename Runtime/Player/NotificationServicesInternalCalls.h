#pragma once

// The native side of the script class NotificationServices: what the shell
// stored of the push registration.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace NotificationServicesInternalCalls
{
// The device token's bytes the shell received, or null before any (or when
// what it stored is no data).
ScriptingArrayRef get_deviceToken();

// What arrived so far: the lists only grow, so a reader keeps its own place.
int32_t get_receivedRemoteTotal();
int32_t get_receivedLocalTotal();
// A new record of the received payload at `index` (0 first) for the script
// side to own in a RemoteNotification's handle, or null past the end.
void* ReceivedRemoteRecordAt(int32_t index);
} // namespace NotificationServicesInternalCalls
