#pragma once

// The text editor's key bindings: key events, made from key descriptions by
// the GUI event class, each bound to an editing operation. Eleven bindings
// hold on every platform; then desktop platforms get one set and every other
// platform, this device's included, the other.

#include "platform/brisol/Ref.h"
#include "scriptapi/GUITextEditor.h"

#include <cstdint>

namespace OrvexEngine
{

class Event;

// A state bit that never selects a binding.
constexpr int32_t kCapsLockModifier = 0x20;

namespace TextEditorKeyBindings
{

// Whether the set of the desktop platforms applies to the platform code and
// the operating system's text.
bool UsesDesktopSet(int32_t platform, const brisol::String* operatingSystem);

// The operation bound to a key event equal to the event (type, key code and
// modifiers but the state bit); the table is made on the first look-up for
// the application's platform.
bool Find(brisol::Ref<Event> event, TextEditOperation& operation);

} // namespace TextEditorKeyBindings

} // namespace OrvexEngine
