#pragma once

// The native side of the script class LocalNotification: each script object
// owns a platform local notification in its handle word. Without one
// (destroyed) getters answer null, 0 or false and setters do nothing.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace LocalNotificationInternalCalls
{
void InitWrapper(brisol::Object* self);
void Destroy(brisol::Object* self);
// Seconds since 2001-01-01 00:00 UTC; 0 without a date.
double GetFireDate(brisol::Object* self);
void SetFireDate(brisol::Object* self, double secondsSinceReferenceDate);
// A name the zone database does not hold, or null, clears the zone.
ScriptingStringRef get_timeZone(brisol::Object* self);
void set_timeZone(brisol::Object* self, brisol::String* name);
int32_t get_repeatInterval(brisol::Object* self);
void set_repeatInterval(brisol::Object* self, int32_t units);
// The scripts' calendar number; the current calendar's without one.
int32_t get_repeatCalendar(brisol::Object* self);
// Numbers the device has no calendar for are ignored.
void set_repeatCalendar(brisol::Object* self, int32_t calendar);
ScriptingStringRef get_alertBody(brisol::Object* self);
void set_alertBody(brisol::Object* self, brisol::String* text);
ScriptingStringRef get_alertAction(brisol::Object* self);
void set_alertAction(brisol::Object* self, brisol::String* text);
ScriptingStringRef get_alertLaunchImage(brisol::Object* self);
void set_alertLaunchImage(brisol::Object* self, brisol::String* text);
ScriptingStringRef get_soundName(brisol::Object* self);
void set_soundName(brisol::Object* self, brisol::String* text);
int32_t get_hasAction(brisol::Object* self);
void set_hasAction(brisol::Object* self, int32_t hasAction);
int32_t get_applicationIconBadgeNumber(brisol::Object* self);
void set_applicationIconBadgeNumber(brisol::Object* self, int32_t number);
ScriptingStringRef get_defaultSoundName();
// A new Hashtable (empty without info); "Invalid key/value type." both ways
// for what the other side cannot hold, and then nothing is stored.
ScriptingObjectRef get_userInfo(brisol::Object* self);
void set_userInfo(brisol::Object* self, brisol::Object* dictionary);
// A new native notification copied from the one received `index`-th (0
// first), for a script object to own, or null past the end.
void* ReceivedLocalRecordAt(int32_t index);
} // namespace LocalNotificationInternalCalls
