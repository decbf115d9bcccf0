/*
 * Declares the functions behind the script Event class. They take the managed object as `self`,
 * except Event_Internal_SetNativeEvent, which takes a raw pointer to a native event. Event_Init
 * has to come before the accessors, since it creates the record they work on.
 */
#pragma once

// The native side of the script Event's internal calls. An Event object
// without its native record raises NullReferenceException "GetRef".

#include "Runtime/Math/Vector2.h"
#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace IMGUIInternalCalls
{
void Event_Cleanup(brisol::Object* self);
int32_t Event_GetTypeForControl(brisol::Object* self, int32_t controlID);
// May be called again: the earlier record is freed and replaced by a fresh one.
void Event_Init(brisol::Object* self, int32_t displayIndex);
void Event_Internal_GetMouseDelta(brisol::Object* self, Vector2f* delta);
void Event_Internal_GetMousePosition(brisol::Object* self, Vector2f* position);
void Event_Internal_SetNativeEvent(brisol::IntPtr nativeEvent);
void Event_Use(brisol::Object* self);
char16_t Event_get_character(brisol::Object* self);
int32_t Event_get_clickCount(brisol::Object* self);
ScriptingStringRef Event_get_commandName(brisol::Object* self);
int32_t Event_get_keyCode(brisol::Object* self);
int32_t Event_get_modifiers(brisol::Object* self);
// The type as stored, where Event_get_type passes it through the display's GUI state first.
int32_t Event_get_rawType(brisol::Object* self);
int32_t Event_get_type(brisol::Object* self);
void Event_set_character(brisol::Object* self, char16_t character);
void Event_set_displayIndex(brisol::Object* self, int32_t displayIndex);
void Event_set_keyCode(brisol::Object* self, int32_t keyCode);
void Event_set_modifiers(brisol::Object* self, int32_t modifiers);
void Event_set_type(brisol::Object* self, int32_t type);
} // namespace IMGUIInternalCalls
