#pragma once
// The control of the notification stand-ins, named "notifications" among the
// stand-in controls (EngineHooks.h), for tests and replay lines:
//   remote JSON            a push payload arrives (JSON text to the line's end)
//   token HEX              the push registration grants this token
//   fail TEXT              the push registration fails with that description
//   local SECONDS BODY     a local notification with that alert body fires
//                          SECONDS on the clock from now
// Each goes through the shared application's delegate, on the main queue.

namespace foundation
{
void RegisterNotificationControl();
} // namespace foundation
