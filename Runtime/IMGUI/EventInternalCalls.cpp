/*
 * Gives script code access to the native InputEvent that a script Event object holds in its
 * handle. Plain accessors read or write one field through Record, while Event_get_type and
 * Event_GetTypeForControl first look up the GUI state of the record's own display. Event_Init
 * attaches the record and Event_Cleanup deletes it.
 */
#include "Runtime/IMGUI/EventInternalCalls.h"

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Mono/InternalCallConventions.h"

namespace
{
InputEvent& Record(brisol::Object* self)
{
    return *ScriptingObjectToNativeHandle<InputEvent>(self);
}

// The state of the record's display; null before the module started.
const GUIState* StateOfDisplay(const InputEvent& event)
{
    // Script can store any number through Event_set_displayIndex, so the range is tested here at
    // each use and not when the index is set.
    if (!GUIStatesExist() || event.displayIndex < 0 || event.displayIndex >= kGUIDisplayCount)
        return nullptr;
    return &GetGUIState(event.displayIndex);
}
} // namespace

namespace IMGUIInternalCalls
{
void Event_Cleanup(brisol::Object* self)
{
    delete ScriptingObjectTakeNativeHandle<InputEvent>(self);
}

int32_t Event_GetTypeForControl(brisol::Object* self, int32_t controlID)
{
    const InputEvent& event = Record(self);
    const GUIState* state = StateOfDisplay(event);
    // Without a state for the display the stored type is the answer, whatever the control.
    return state != nullptr ? GetTypeForControl(*state, event, controlID) : event.type;
}

void Event_Init(brisol::Object* self, int32_t displayIndex)
{
    ScriptingHandleObject& object = ScriptingObjectToHandleObject(self);
    auto* event = new InputEvent();
    event->displayIndex = displayIndex;
    // Init may run on an object that already has a record: the old one is freed before the handle
    // is overwritten, and deleting a null handle does nothing.
    delete static_cast<InputEvent*>(object.m_NativeHandle);
    object.m_NativeHandle = event;
}

void Event_Internal_GetMouseDelta(brisol::Object* self, Vector2f* delta)
{
    *delta = Record(self).delta;
}

void Event_Internal_GetMousePosition(brisol::Object* self, Vector2f* position)
{
    *position = Record(self).mousePosition;
}

void Event_Internal_SetNativeEvent(brisol::IntPtr nativeEvent)
{
    auto* event = static_cast<InputEvent*>(nativeEvent.value);
    // The event's own displayIndex picks the state that receives it, so the null test has to come
    // first.
    if (event == nullptr || !GUIStatesExist() || event->displayIndex < 0 ||
        event->displayIndex >= kGUIDisplayCount)
        return;
    GetGUIState(event->displayIndex).SetNativeEvent(event);
}

void Event_Use(brisol::Object* self)
{
    Record(self).type = kGUIUsed;
}

char16_t Event_get_character(brisol::Object* self)
{
    return static_cast<char16_t>(Record(self).character);
}

int32_t Event_get_clickCount(brisol::Object* self)
{
    return Record(self).clickCount;
}

ScriptingStringRef Event_get_commandName(brisol::Object* self)
{
    const char* name = Record(self).GetCommandName();
    return ScriptingStringFromCString(name != nullptr ? name : "");
}

int32_t Event_get_keyCode(brisol::Object* self)
{
    // Only the low 16 bits reach script: a stored 0x10041 reads back as 0x41.
    return Record(self).keycode & 0xFFFF;
}

int32_t Event_get_modifiers(brisol::Object* self)
{
    return Record(self).modifiers;
}

int32_t Event_get_rawType(brisol::Object* self)
{
    return Record(self).type;
}

int32_t Event_get_type(brisol::Object* self)
{
    const InputEvent& event = Record(self);
    const GUIState* state = StateOfDisplay(event);
    return state != nullptr ? GetEventType(*state, event) : event.type;
}

void Event_set_character(brisol::Object* self, char16_t character)
{
    Record(self).character = static_cast<uint16_t>(character);
}

void Event_set_displayIndex(brisol::Object* self, int32_t displayIndex)
{
    Record(self).displayIndex = displayIndex;
}

void Event_set_keyCode(brisol::Object* self, int32_t keyCode)
{
    // Replaces the whole field, so bits above the low 16 end up cleared.
    Record(self).keycode = keyCode & 0xFFFF;
}

void Event_set_modifiers(brisol::Object* self, int32_t modifiers)
{
    Record(self).modifiers = modifiers;
}

void Event_set_type(brisol::Object* self, int32_t type)
{
    Record(self).type = type;
}
} // namespace IMGUIInternalCalls
