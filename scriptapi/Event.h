#pragma once

// OrvexEngine.Event: the script view of one input event of the
// immediate-mode GUI. The engine makes one master event per display current
// before the scripts' GUI code runs; scripts read it through `current`. The
// fields live in a native record that the object owns or views.

#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/Registration.h"
#include "scriptapi/Input.h"
#include "scriptapi/Vector2.h"

#include <cstdint>

namespace OrvexEngine
{

enum class EventType : int32_t
{
    MouseDown = 0,
    MouseUp = 1,
    MouseMove = 2,
    MouseDrag = 3,
    KeyDown = 4,
    KeyUp = 5,
    ScrollWheel = 6,
    Repaint = 7,
    Layout = 8,
    DragUpdated = 9,
    DragPerform = 10,
    Ignore = 11,
    Used = 12,
    ValidateCommand = 13,
    ExecuteCommand = 14,
    DragExited = 15,
    ContextClick = 16,
};

enum class EventModifiers : int32_t
{
    None = 0,
    Shift = 1,
    Control = 2,
    Alt = 4,
    Command = 8,
    Numeric = 16,
    CapsLock = 32,
    FunctionKey = 64,
};

class Event : public ScriptingHandleObject
{
    BRISOL_CLASS(Event, brisol::Object)

public:
    void ctor(int32_t displayIndex);
    void Finalize();

    Vector2 get_mousePosition();
    Vector2 get_delta();
    EventModifiers get_modifiers();
    void set_modifiers(EventModifiers modifiers);
    void set_displayIndex(int32_t displayIndex);
    // What the GUI lets the scripts see (a disabled GUI and a mouse outside
    // the clip hide events); rawType is the record's own.
    EventType get_type();
    void set_type(EventType type);
    EventType get_rawType();
    EventType GetTypeForControl(int32_t controlID);
    char16_t get_character();
    void set_character(char16_t character);
    KeyCode get_keyCode();
    void set_keyCode(KeyCode keyCode);
    // Empty, not null, without a command.
    brisol::Ref<brisol::String> get_commandName();
    int32_t get_clickCount();
    void Use();

    bool get_shift();
    bool get_alt();
    bool get_isMouse();
    bool get_isKey();

    // Null until the engine first made a master event current.
    static brisol::Ref<Event> get_current();
    // Called by the GUI by name before it runs the scripts' GUI code.
    static void Internal_MakeMasterEventCurrent(int32_t displayIndex);
    static void Internal_SetNativeEvent(void* nativeEvent);
    // A key-down event from modifier prefixes ("#" shift, "^" control, "&"
    // alt, "%" command) and a key name or one character: "#a", "return".
    static brisol::Ref<Event> KeyboardEvent(brisol::Ref<brisol::String> key);

    int32_t GetHashCode();
    bool Equals(brisol::Ref<brisol::Object> other);
    brisol::Ref<brisol::String> ToString();

private:
    void Init(int32_t displayIndex);
    void Cleanup();
};

} // namespace OrvexEngine

BRISOL_ENUM(OrvexEngine::EventType)
BRISOL_ENUM(OrvexEngine::EventModifiers)
